#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The desktop's remote-assistance tool, which the "Remota" button starts so
// that the maker's technician can see and guide the user's screen.

struct RemoteAssistanceTool {
  QString program;  // the full path of the tool
  QStringList arguments;
};

// The first tool of the known ones that is installed in one of the folders of
// `searchPath` (a PATH text): KDE's desktop sharing, GNOME's sharing settings,
// the older GNOME desktop sharing, or x11vnc.  None when none is installed.
std::optional<RemoteAssistanceTool> remoteAssistanceTool(const QString& searchPath);

// What to tell the user when none is installed: which package to install.
QString remoteAssistanceAdvice();
