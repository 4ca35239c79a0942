#include "app/LineaComandos.h"
#include "app/Startup.h"

#include "frame/windows/MessageBox.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  installFailureBoxes();
  QApplication::setApplicationName(QStringLiteral("Velmora"));
  setLineaComandosPrograma(QApplication::arguments().mid(1));
  if (!IniciarAplicacion()) return 0;
  return QApplication::exec();
}
