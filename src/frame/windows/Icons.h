#pragma once

#include <QIcon>
#include <QStyle>

// The pictures of the main window's toolbar, from the program's icon theme:
// 1 clients, 2 create, 3 view, 4 print, 5 remote assistance, 6 update, 7
// exit, 39 technical assistance.  Any other number gives an empty icon.
QIcon toolbarIcon(int number);

// The pictures of the windows' buttons, from the same theme.
enum class ButtonPicture {
  Add,
  Modify,
  Delete,
  Copy,
  Accept,
  Cancel,
  Sign,
  Printer,
  Pdf,
  Previous,
  Next,
  ZoomIn,
  ZoomOut,
  FitPage,
  FitWidth
};
QIcon buttonIcon(ButtonPicture image);

// The pictures of the file and folder choice, from the same theme: its
// places and its tool buttons.
enum class FilePicture {
  Computer,
  Drive,
  Folder,
  Home,
  Desktop,
  Trash,
  Network,
  File,
  Back,
  Forward,
  Up,
  NewFolder,
  DetailView,
  ListView
};
QIcon fileIcon(FilePicture image);

// One of the application style's own pictures (arrows, the bin...), loaded
// once per run and shared: the style reads it from disk at every request.
QIcon styleIcon(QStyle::StandardPixmap which);
