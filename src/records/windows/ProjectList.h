#pragma once

#include "platform/Rows.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

// The list of stored projects that the project list window and the print
// dialog share: nine columns (number, kind, label, owner, site address),
// several rows selectable, the first column's text the project number.

// Opens one of the two windows: `load` loads it (when it is not loaded yet)
// and sets it up; it is then shown in front.  A failure is shown in the
// standard box under the main window's title.
void openProjectListWindow(const std::function<QWidget&()>& load);

// Makes a tree view a report-view list of several selectable rows, its rows
// held by a ProjectListModel.
void prepareProjectList(QTreeView* listView);

// The top of both windows: "Buscar un Proyecto" (Label3), the search box
// (txtBusqueda), the list (ListView1, prepared as above) and, under it, the
// legend of the kind letters under the given control name.
struct ProjectListControls {
  QLabel* searchLabel;
  QLineEdit* search;
  QTreeView* list;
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

// Fills the list from a query (run after the list is emptied; it hands each
// row it reads to the handler it is given): headers (fixed texts, widths and
// alignments) and one row per record, every one shown.  Column 1 is the first field as it stands;
// a later field without a value or blank after trimming shows " "; the second field shows "S"
// when it is 1 and "R" otherwise; others show their text as stored.  No row is selected or
// current afterwards.  A failing query reaches the caller with the list empty, without columns.
void CargarListaProyectos(const std::function<void(const TextRowHandler&)>& Consulta,
                          QTreeView* Lista);

// The projects whose owner name holds the typed text (literally, letters
// compared without regard to case, accented ones too), in ascending project
// number.  An empty text lists every project; an owner without a name
// counts as an empty name.  The projects are read at the list's first
// search; later searches pick from the rows read.  No row is selected or
// current afterwards.
void searchProjects(QTreeView* listView, const QString& content);

// Project numbers of the selected rows, from the first row to the last.  A
// number that does not read as a 16-bit whole number is a failure.
QVector<int16_t> selectedProjects(const QTreeView* listView);
// How many rows are selected.
int selectedRowCount(const QTreeView* listView);

// The rows shown, counted from 0 in the list's order: how many, a cell's
// text, whether one is selected; selecting or unselecting one; changing the
// text of one of its cells.
int shownRowCount(const QTreeView* listView);
QString rowCellText(const QTreeView* listView, int rowIndex, int column);
bool isRowSelected(const QTreeView* listView, int rowIndex);
void selectRow(QTreeView* listView, int rowIndex, bool selected);
void setCellText(QTreeView* listView, int rowIndex, int column, const QString& content);
