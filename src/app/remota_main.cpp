// Remota: the remote-assistance program of the program folder.  It starts the
// desktop's screen-sharing tool, or tells the user which one to install.

#include "frame/RemoteAssistance.h"
#include "frame/windows/MessageBox.h"

#include <QApplication>
#include <QProcess>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString title = QStringLiteral("Asistencia Remota");
  if (const auto tool = remoteAssistanceTool(QString::fromLocal8Bit(qgetenv("PATH")))) {
    if (QProcess::startDetached(tool->program, tool->arguments)) return 0;
    MsgBox(QStringLiteral("No se ha podido iniciar %1.").arg(tool->program), Msg::Critical, title);
    return 1;
  }
  MsgBox(remoteAssistanceAdvice(), Msg::Information, title);
  return 1;
}
