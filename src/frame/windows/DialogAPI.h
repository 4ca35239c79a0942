#pragma once

#include <QString>

// The file-open dialog.  `Filtro` holds pairs of a description and a
// pattern separated by characters of code 0 ("Adobe PDF (*.pdf)", "\0",
// "*.pdf"); the first pair is selected.  The dialog starts in the current
// folder with `NombreInicial` in its name field.  A name of a file that does
// not exist is returned when the user confirms that it is to be created.
// Returns the chosen full path, or an empty text when cancelled.
QString SeleccionarArchivo(const QString& Titulo, const QString& Filtro,
                           const QString& NombreInicial);

// The folder picker: a dialog titled `Titulo` showing folders, opened at
// `Raiz` when given (else at the user's desktop), with the pictures of the
// program's icon family and wide enough to show its title and the path of
// the folder it is in whole.  Returns the chosen folder's path, or an empty
// text when cancelled.
QString SeleccionarCarpeta(const QString& Titulo, const QString& Raiz = QString());

// The dialog's name filters built from a `Filtro` list (Qt's form, one
// "Description (patterns)" entry per pair).
QStringList fileDialogFilters(const QString& Filtro);
