#pragma once

#include <QString>

// Where the user sees a stored number of the project: the label of its field
// and the caption of the window that shows it, so that a message about a
// stored value names what the user knows instead of a table's column.
struct ShownField {
  QString label;   // empty for a column no window shows
  QString window;  // the window's caption
};

// The field of column `column` of table `table` (the general-data tables and
// the five supply tables); an empty label for any other.
ShownField shownField(const QString& table, const QString& column);
