#pragma once

#include "platform/Rows.h"

#include <QString>
#include <functional>

class QAbstractItemView;
class QTableWidget;

// Fills a grid with the rows of a named query of a data class, which returns
// the rows and gives the result's column names: a header row of the column
// names, one row per record (values as text, numbers with the decimal comma)
// and a last row whose first cell reads "0"; the last record's row becomes
// the current row.  Failures are shown at the end in one box titled
// "CargarDatos"; a query that cannot run leaves the grid emptied to two rows
// without a box.  The user resizes a column by dragging its right border in
// the header row.
void CargarDatos(const std::function<Rows(QStringList& names)>& Consulta, QTableWidget* Grid);

// Mouse-wheel scrolling of a grid: one line per wheel message, up when the
// wheel turns away from the user, down towards the user.
void ActivarRuedaRaton(QAbstractItemView* Control);
