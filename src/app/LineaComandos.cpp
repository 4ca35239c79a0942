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
void leerNumero(const QStringList& campos, int indice, qint16& destino) {
  if (indice >= campos.size()) return;
  if (const std::optional<int16_t> numero = NumberText::tryWhole16(campos.at(indice)))
    destino = *numero;
}
}  // namespace

void setProgramCommandLine(const QStringList& argumentos) {
  programLine() = argumentos.join(QLatin1Char(' '));
}

QString programCommandLine() { return programLine(); }

void actOnCommandLine(const QString& linea) {
  // The fields are taken as they stand: no blanks trimmed, words compared
  // with their letter case.
  const QStringList campos = linea.split(QLatin1Char(','));
  const bool nuevo = campos.at(0) == QStringLiteral("Nuevo");

  StepRunner pasos(QStringLiteral("Menu principal"));
  pasos.run([] { runState.DesdePelmor = true; });
  pasos.run([&] { runState.NuevoProyecto = nuevo; });
  pasos.run([&] { leerNumero(campos, 1, runState.IdProyectoPelmor); });
  pasos.run([&] { leerNumero(campos, 2, runState.IdVUV); });
  pasos.run([] { runState.CopiarProyecto = false; });
  pasos.run([] { InicializarProyecto(); });
  if (nuevo) {
    // "Sencillo", or no fourth field at all, makes a simple project.
    pasos.run([&] {
      runState.projecteinterior = campos.size() < 4 || campos.at(3) == QStringLiteral("Sencillo");
    });
    pasos.run([] { CargarEmpresa(); });
    pasos.run([] { showFrmTecnicos(); });
  } else {
    pasos.run([] { CargarProyecto(runState.IdVUV, showFrmTecnicos); });
  }
  pasos.finishSilently();
}
