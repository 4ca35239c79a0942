#include "sizing/BuildingLoad.h"

#include "platform/AppError.h"
#include "platform/StepRunner.h"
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

double PotenciaServiciosComunes(const DecimalList<kCommonServiceCapacity>& watts, int count) {
  return classSum(watts, count);
}

double PotenciaParkings(const DecimalList<kCarParkCapacity>& watts, int count) {
  return classSum(watts, count);
}

double PotenciaLocalesComerciales(const DecimalList<kCommercialPremisesCapacity>& watts,
                                  int count) {
  return classSum(watts, count);
}

double PotenciaLocalesIndustriales(const DecimalList<kIndustrialPremisesCapacity>& watts,
                                   int count) {
  return classSum(watts, count);
}

double PotenciaViviendas(const DecimalList<kDwellingCapacity>& kw, int count) {
  StepRunner steps(kAuxiliaryTitle);
  const int n = count;

  double coeficiente = coefficientBeyondTable(n);
  steps.run([&] {
    const auto row = simultaneityRow(n);
    if (!row) return;
    coeficiente = 0;
    if (row->isNull(QStringLiteral("coefsimultaneidad"))) throw invalidUseOfNull();
    coeficiente = row->number(QStringLiteral("coefsimultaneidad"));
  });

  const double sum = sumRows(steps, kw, n, 1000);
  if (n == 0) return 0;
  return sum / n * coeficiente;
}

double buildingLoad(const ProjectData& project) {
  // One class after the other, so that their boxes come in this order.
  double load = PotenciaServiciosComunes(project.WattsSC, project.maxserveiscomuns);
  load += PotenciaParkings(project.WattsP, project.maxparkings);
  load += PotenciaLocalesComerciales(project.WattsLC, project.maxlocalscomercials);
  load += PotenciaLocalesIndustriales(project.WattsLI, project.maxlocalsindustrials);
  return load + PotenciaViviendas(project.KwV, project.maxvivendas);
}
