#pragma once

// The building's load per supply class, read from the project in memory:
// rows 0 to count − 1 of each class (the counts of the general data), entered
// or not.  Each shows a failure at its end in a box titled "Modulo auxiliar".

// Sums in W of the powers of common services, car parks, commercial premises
// and industrial premises.
double PotenciaServiciosComunes();
double PotenciaParkings();
double PotenciaLocalesComerciales();
double PotenciaLocalesIndustriales();

// The dwellings' load in W: their average power times the simultaneity
// coefficient of `coeficiente` for their number, or 15.3 + (n − 21) × 0.5
// when the table has no row for it.  No dwellings: 0.
double PotenciaViviendas();
