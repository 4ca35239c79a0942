// velmora-startup-probe [--open N]: starts as Velmora does (its main's steps
// and the start-up) and ends once the main window has been drawn; with
// --open N, once project N has then been loaded for editing and its board
// drawn.  The start-up benchmark times it beside velmora-empty-window.
#include "app/LineaComandos.h"
#include "app/MDIfrmMenu.h"
#include "app/Startup.h"
#include "benchmarks/FirstPaint.h"
#include "editor/EditorWindows.h"
#include "editor/frmVuvInicial.h"
#include "frame/windows/MessageBox.h"
#include "platform/FormInstance.h"
#include "platform/SpanishLanguage.h"
#include "store/CargarProyecto.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
  prepareSpanishLocale();
  QApplication app(argc, argv);
  endAfterAMinute();
  installSpanishTranslations();
  installFailureBoxes();
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  const QStringList args = QApplication::arguments().mid(1);
  setProgramCommandLine({});
  if (!IniciarAplicacion()) return 2;
  QWidget* last = FormInstance<MDIfrmMenu>::ifLoaded();
  if (args.size() == 2 && args.at(0) == QLatin1String("--open")) {
    qint16 project = qint16(args.at(1).toInt());
    CargarProyecto(project, nullptr);
    showFrmMain();
    showFrmVuvInicial();
    last = FormInstance<frmVuvInicial>::ifLoaded();
  }
  if (last == nullptr) return 2;
  FirstPaint painted(*last);
  return QApplication::exec();
}
