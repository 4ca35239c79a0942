#pragma once

#include "platform/Database.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// The list of stored projects that the project list window and the print
// dialog share: nine columns (number, kind, label, owner, site address),
// several rows selectable, the first column's text the project number.

// Opens one of the two windows: `load` loads it (when it is not loaded yet)
// and sets it up; it is then shown in front.  A failure is shown in the
// standard box under the main window's title.
void openProjectListWindow(const std::function<QWidget&()>& load);

// Makes a tree widget a report-view list of several selectable rows.
void prepararListaProyectos(QTreeWidget* lista);

// The top of both windows: "Buscar un Proyecto" (Label3), the search box
// (txtBusqueda), the list (ListView1, prepared as above) and, under it, the
// legend of the kind letters under the given control name.
struct ProjectListControls {
  QLabel* searchLabel;
  QLineEdit* search;
  QTreeWidget* list;
  QLabel* kindLegend;
};
ProjectListControls addProjectListControls(QWidget* window, const QString& legendName);

// A label of the given font size; place and size in twips.
QLabel* addProjectListLabel(QWidget* window, const QString& name, const QString& text, int left,
                            int top, int width, int height, double points, bool bold = false);

// The box for the number of copies (txtCopias), empty; place in twips.
QLineEdit* addProjectListCopies(QWidget* window, int left, int top);

// One of the large bold buttons on the row under the list.
QPushButton* addProjectListButton(QWidget* window, const QString& name, const QString& text,
                                  int left);

// Fills the list from a query (run after the list is emptied): headers first (fixed texts, widths
// and alignments), then one row per record.  Column 1 is the first field as it stands; a later
// field without a value or blank after trimming shows " "; the second field shows "S" when it is 1
// and "R" otherwise; others show their text as stored.  No row is selected afterwards.  A failing
// query reaches the caller with the headers in place and no row.
void CargarListaProyectos(const std::function<Rows()>& Consulta, QTreeWidget* Lista);

// The projects whose owner name holds the typed text (literally, letters
// compared without regard to case, accented ones too), in ascending project
// number.  An empty text lists every project; an owner without a name
// counts as an empty name.
void buscarProyectos(QTreeWidget* lista, const QString& texto);

// Project numbers of the selected rows, from the first row to the last.  A
// number that does not read as a 16-bit whole number is a failure.
QVector<int16_t> proyectosSeleccionados(const QTreeWidget* lista);
int filasSeleccionadas(const QTreeWidget* lista);
