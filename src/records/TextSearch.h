#pragma once

#include <QString>

class Connection;

// Literal search of typed text in the records database's columns.
//
// The database's own LIKE treats "%" and "_" as wildcards and folds only the
// ASCII letters, so "muñoz" would not find "MUÑOZ".  This registers on an
// open SQLite connection the function
//     contiene_texto(column, typed)
// which is true when the column's text holds the typed text as it stands,
// letters compared without regard to case (accented ones included); a column
// without a value gives no value, as LIKE does.  Registering again is harmless.
void registerTextSearch(Connection& connection);

// The comparison itself: true when `text` holds `typed`, case folded.
bool containsFolded(const QString& text, const QString& typed);

// A text as the comparison folds it: containsFolded(text, typed) is
// foldedForSearch(text).contains(foldedForSearch(typed)).
QString foldedForSearch(const QString& text);
