#pragma once

#include "store/DatosProyecto.h"

// The building's load per supply class, from the powers of its rows: rows 0
// to count − 1 of the list (the counts of the general data), entered or not.
// Each shows a failure at its end in a box titled "Modulo auxiliar".

// Sums in W of the powers of common services, car parks, commercial premises
// and industrial premises (their `Watts…` lists).
double PotenciaServiciosComunes(const DecimalList<kCommonServiceCapacity>& watts, int count);
double PotenciaParkings(const DecimalList<kCarParkCapacity>& watts, int count);
double PotenciaLocalesComerciales(const DecimalList<kCommercialPremisesCapacity>& watts, int count);
double PotenciaLocalesIndustriales(const DecimalList<kIndustrialPremisesCapacity>& watts,
                                   int count);

// The dwellings' load in W from their powers in kW (`KwV`): their average
// power times the simultaneity coefficient of `coeficiente` for their number,
// or 15.3 + (n − 21) × 0.5 when the table has no row for it.  No dwellings: 0.
double PotenciaViviendas(const DecimalList<kDwellingCapacity>& kw, int count);

// The building's load in W: the five sums of a project's rows, by its
// counts, in the order above.
double buildingLoad(const ProjectData& project);
