#include "support/StartedProgram.h"

#include "app/LineaComandos.h"
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"

#include <QApplication>
#include <QStringList>

#include <stdexcept>

StartedProgram::StartedProgram() {
  resetProjectState();
  setRemoteNoticeSource({});
  setProgramCommandLine({});
}

StartedProgram::~StartedProgram() {
  FormInstance<MDIfrmMenu>::unload();
  // The windows closed with the main window are destroyed now, not at the
  // next test's first turn of the event loop: a window on its way out is
  // never handed to the next test as the loaded one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  setRemoteNoticeSource({});
  setProgramCommandLine({});
  resetProjectState();
}

MDIfrmMenu& StartedProgram::start(const RemoteNotice& notice, const QString& line) {
  return startWithRead([notice](RemoteNotice& read) { read = notice; }, line);
}

MDIfrmMenu& StartedProgram::startWithRead(const RemoteNoticeRead& read, const QString& line) {
  setRemoteNoticeSource(read);
  setProgramCommandLine(line.isEmpty() ? QStringList() : QStringList{line});
  if (!IniciarAplicacion()) {
    // A start that failed gives no main window: the test ends here, naming
    // the boxes that said why, instead of going on without one.
    QStringList shown;
    for (const ShownBox& box : boxes.shown) shown << box.title + QStringLiteral(": ") + box.text;
    throw std::runtime_error("the start failed: " +
                             shown.join(QStringLiteral(" | ")).toStdString());
  }
  QApplication::processEvents();
  return FormInstance<MDIfrmMenu>::get();
}

MDIfrmMenu& StartedProgram::openMainWindow() {
  setRemoteNoticeSource([](RemoteNotice&) {});
  appSettings().RutaIni = folder.file(QStringLiteral("vuv.ini"));
  MDIfrmMenu& menu = FormInstance<MDIfrmMenu>::get();
  ConexionLocal().openSqlite(folder.localDatabase());
  ConexionPelmor().openSqlite(folder.recordsDatabase());
  appSettings().RutaBaseDatosLocal = folder.localDatabase();
  appSettings().CadenaConexionLocal =
      QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder.localDatabase();
  menu.setEnabled(true);
  boxes.shown.clear();
  return menu;
}
