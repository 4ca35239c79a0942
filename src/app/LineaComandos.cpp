#include "app/LineaComandos.h"

#include "editor/EditorWindows.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "store/CargarProyecto.h"
#include "store/DatosProyecto.h"

namespace {
QString& programLine() {
  static QString line;
  return line;
}

// A field read as a 16-bit number; a missing or unreadable one, or one out of
// range, leaves the value as it was.
void readNumber(const QStringList& fields, int index, qint16& destination) {
  if (index >= fields.size()) return;
  if (const std::optional<int16_t> number = NumberText::tryWhole16(fields.at(index)))
    destination = *number;
}
}  // namespace

void setProgramCommandLine(const QStringList& arguments) {
  programLine() = arguments.join(QLatin1Char(' '));
}

QString programCommandLine() { return programLine(); }

void actOnCommandLine(const QString& commandLine) {
  // The fields are taken as they stand: no blanks trimmed, words compared
  // with their letter case.
  const QStringList fields = commandLine.split(QLatin1Char(','));
  const bool isNew = fields.at(0) == QStringLiteral("Nuevo");

  StepRunner steps(QStringLiteral("Menu principal"));
  steps.run([] { runState.DesdePelmor = true; });
  steps.run([&] { runState.NuevoProyecto = isNew; });
  steps.run([&] { readNumber(fields, 1, runState.IdProyectoPelmor); });
  steps.run([&] { readNumber(fields, 2, runState.IdVUV); });
  steps.run([] { runState.CopiarProyecto = false; });
  steps.run([] { InicializarProyecto(); });
  if (isNew) {
    // "Sencillo", or no fourth field at all, makes a simple project.
    steps.run([&] {
      runState.projecteinterior = fields.size() < 4 || fields.at(3) == QStringLiteral("Sencillo");
    });
    steps.run([] { CargarEmpresa(); });
    steps.run([] { showFrmTecnicos(); });
  } else {
    steps.run([] { CargarProyecto(runState.IdVUV, showFrmTecnicos); });
  }
  steps.finishSilently();
}
