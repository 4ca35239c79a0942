#pragma once

#include "platform/Rows.h"

#include <optional>

// The look-up tables of the local database that the sizing rules read.

// The cables of AmpersSeccio that carry at least `current` A, lowest current
// first (rows of one current in their stored order): intensidad, seccion1,
// seccion2, diametrotubo, fusible.
Rows lineCablesCarrying(double current);

// The row of `coeficiente` for a number of dwellings (coefsimultaneidad), the
// first stored when several carry it; none when no row does.
std::optional<Row> simultaneityRow(int dwellings);

// The conduit diameter (diametrotubo) of the first AmpersSeccio row, in
// current order, that carries at least `current` A; none when no row does.
std::optional<QString> conduitDiameterFor(double current);
