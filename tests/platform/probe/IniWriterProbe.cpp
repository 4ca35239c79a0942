// Writes one setting with the program's own settings writer:
//   ini_writer FILE SECTION KEY VALUE
// 0 when written; 2 and the failure's text on the standard error otherwise.

#include "platform/AppError.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 5) return 1;
  try {
    EscribirIni(args[1], args[2], args[3], args[4]);
  } catch (const AppError& failure) {
    std::fprintf(stderr, "%s\n", failure.description().toUtf8().constData());
    return 2;
  }
  return 0;
}
