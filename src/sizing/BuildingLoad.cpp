#include "sizing/BuildingLoad.h"

#include "platform/AppError.h"
#include "platform/StepRunner.h"
#include "store/DatosProyecto.h"
#include "store/LookupTables.h"

namespace {

const QString kAuxiliaryTitle = QStringLiteral("Modulo auxiliar");

// Adds rows 0 to count − 1 of a list in row order, each row one step: a row
// beyond the list's capacity fails and the sum goes on without it.
template <class List>
double sumRows(StepRunner& steps, const List& list, int count, double scale = 1) {
  double sum = 0;
  for (int row = 0; row < count; ++row) steps.run([&] { sum += list[row] * scale; });
  return sum;
}

template <class List>
double classSum(const List& list, int count) {
  StepRunner steps(kAuxiliaryTitle);
  return sumRows(steps, list, count);
}

// The simultaneity coefficient of n dwellings where the table has no row:
// 15.3 for 21 dwellings and 0.5 more for each further one.
double coefficientBeyondTable(int dwellings) { return 15.3 + (dwellings - 21) * 0.5; }

}  // namespace

double PotenciaServiciosComunes() {
  return classSum(DatosProyecto.WattsSC, DatosProyecto.maxserveiscomuns);
}

double PotenciaParkings() { return classSum(DatosProyecto.WattsP, DatosProyecto.maxparkings); }

double PotenciaLocalesComerciales() {
  return classSum(DatosProyecto.WattsLC, DatosProyecto.maxlocalscomercials);
}

double PotenciaLocalesIndustriales() {
  return classSum(DatosProyecto.WattsLI, DatosProyecto.maxlocalsindustrials);
}

double PotenciaViviendas() {
  StepRunner steps(kAuxiliaryTitle);
  const int n = DatosProyecto.maxvivendas;

  double coeficiente = coefficientBeyondTable(n);
  steps.run([&] {
    const auto row = simultaneityRow(n);
    if (!row) return;
    coeficiente = 0;
    if (row->isNull(QStringLiteral("coefsimultaneidad"))) throw invalidUseOfNull();
    coeficiente = row->number(QStringLiteral("coefsimultaneidad"));
  });

  const double sum = sumRows(steps, DatosProyecto.KwV, n, 1000);
  if (n == 0) return 0;
  return sum / n * coeficiente;
}
