// Compiled as a file of the sizing library by the Layering.compile test,
// which passes only when the compile stops on the build's header: a widget
// header spelt with Qt's module folder, under the windows.
#include <QtWidgets/QTableView>

void showTable() {
  QTableView view;
  view.show();
}
