/*
 * Builds the project table and its surrounding controls, fills it and answers questions about its
 * rows. The rows live in a ProjectListModel attached to the view, and the functions here reach
 * them through modelOf, so prepareProjectList has to run before a list is loaded or searched. The
 * first search loads every project through CargarListaProyectos, and later ones only change which
 * of the held rows are shown. Loading and searching both end by refitting the columns and clearing
 * the selection.
 */
#include "records/windows/ProjectList.h"

#include "frame/AppState.h"
#include "frame/windows/CutTextTips.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowEvent.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"
#include "platform/Rows.h"
#include "records/ProjectListQuery.h"
#include "records/TextSearch.h"
#include "records/windows/ProjectListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <array>
#include <vector>

namespace {
// The list's model, made with it.
ProjectListModel* modelOf(const QTreeView* listView) {
  // Null when the view has no model or one of another type.
  return qobject_cast<ProjectListModel*>(listView->model());
}

// The columns at their widths when the list has room for them all; else
// the narrow ones keep theirs and the four wide text columns (label, owner,
// address, town) share the rest in the same proportions, so that the nine
// fit the list's width beside its vertical scroll bar and nothing needs a
// horizontal one.  A text longer than its column is cut with an ellipsis.
void setColumnWidths(QTreeView* Lista) {
  constexpr int kColumns = ProjectListModel::kColumnCount;
  constexpr bool kWide[kColumns] = {false, false, true, true, true, false, false, false, true};
  std::array<int, kColumns> widths{};
  int narrow = 0;
  int wide = 0;
  for (int i = 0; i < kColumns; ++i) {
    widths[std::size_t(i)] = WindowLayout::px(ProjectListModel::widthTwips(i));
    (kWide[i] ? wide : narrow) += widths[std::size_t(i)];
  }
  // Room for the vertical scroll bar is set aside even while it is hidden, so its appearance
  // covers no column.
  const int room = Lista->width() - 2 * Lista->frameWidth() -
                   Lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Lista);
  // When the narrow columns alone fill the room, nothing is left to share and all nine keep their
  // full widths.
  if (narrow + wide > room && room > narrow) {
    const int share = room - narrow;
    int given = 0;
    int last = -1;
    for (int i = 0; i < kColumns; ++i) {
      if (!kWide[i]) continue;
      // Multiplying before dividing keeps the proportion in whole numbers. With wide columns of
      // 200, 300, 300 and 100 (900 in all) and a share of 500, they become 111, 166, 166 and 55,
      // which is 498; the missing 2 go to the last one, making it 57.
      widths[std::size_t(i)] = widths[std::size_t(i)] * share / wide;
      given += widths[std::size_t(i)];
      last = i;
    }
    widths[std::size_t(last)] += share - given;  // what the rounding left
  }
  for (int i = 0; i < kColumns; ++i) Lista->setColumnWidth(i, widths[std::size_t(i)]);
}

void unselectAll(QTreeView* Lista) {
  Lista->clearSelection();
  // Clearing the selection leaves the current row as it was, so that is reset separately.
  Lista->setCurrentIndex(QModelIndex());
}

// The rows whose first cell is selected, from the first to the last.
std::vector<int> selectedRows(const QTreeView* listView) {
  std::vector<int> rows;
  const QItemSelectionModel* selection = listView->selectionModel();
  if (selection == nullptr) return rows;
  for (const QItemSelectionRange& range : selection->selection())
    if (range.left() == 0 && !range.parent().isValid())
      for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  // Ranges can come in the order they were selected: row 5 picked before rows 1 and 2 gives 5, 1,
  // 2, sorted here to 1, 2, 5. Removing repeats needs the sorted order.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}
}  // namespace

void openProjectListWindow(const std::function<QWidget&()>& load) {
  runWindowEvent(MainWindow::caption(kProgramTitle), [&] {
    // Loading happens inside the event, so when it throws, the calls that show the window are
    // skipped.
    QWidget& window = load();
    window.show();
    window.raise();
    window.activateWindow();
  });
}

QLabel* addProjectListLabel(QWidget* window, const QString& name, const QString& text, int left,
                            int top, int width, int height, double points, bool bold) {
  auto* label = new QLabel(text, window);
  label->setObjectName(name);
  label->setFont(WindowLayout::font(points, bold));
  label->setGeometry(WindowLayout::rect(left, top, width, height));
  return label;
}

QPushButton* addProjectListButton(QWidget* window, const QString& name, const QString& text,
                                  int left) {
  auto* button = new QPushButton(text, window);
  button->setObjectName(name);
  button->setFont(WindowLayout::font(12, true));
  button->setGeometry(WindowLayout::rect(left, 5880, 1800, 840));
  return button;
}

QLineEdit* addProjectListCopies(QWidget* window, int left, int top) {
  auto* copies = new QLineEdit(window);
  copies->setObjectName(QStringLiteral("txtCopias"));
  copies->setFont(WindowLayout::font(9.75));
  copies->setAlignment(Qt::AlignCenter);
  // Three characters keep a number typed in plain digits at 999 or below.
  copies->setMaxLength(3);
  copies->setGeometry(WindowLayout::rect(left, top, 570, 360));
  return copies;
}

ProjectListControls addProjectListControls(QWidget* window, const QString& legendName) {
  // The window owns the widgets as their parent; the struct merely points at them. Creating the
  // search box before the list also puts it first in the default tab order.
  ProjectListControls controls{};
  controls.searchLabel =
      addProjectListLabel(window, QStringLiteral("Label3"), QStringLiteral("Buscar un Proyecto"),
                          240, 165, 2055, 375, 12);
  controls.search = new QLineEdit(window);
  controls.search->setObjectName(QStringLiteral("txtBusqueda"));
  controls.search->setFont(WindowLayout::font(14.25));
  controls.search->setGeometry(WindowLayout::rect(2400, 120, 9015, 465));

  controls.list = new QTreeView(window);
  controls.list->setObjectName(QStringLiteral("ListView1"));
  controls.list->setGeometry(WindowLayout::rect(120, 720, 11295, 4215));
  prepareProjectList(controls.list);

  controls.kindLegend =
      addProjectListLabel(window, legendName, QStringLiteral("(Tipo:  S = Sencillo  R = Reforma)"),
                          240, 5040, 2175, 255, 6.75);
  return controls;
}

void prepareProjectList(QTreeView* listView) {
  // A list that is already prepared keeps its model and rows. A new model is a child of the view
  // and is deleted with it.
  if (modelOf(listView) == nullptr) listView->setModel(new ProjectListModel(listView));
  listView->setRootIsDecorated(false);
  listView->setItemsExpandable(false);
  listView->setUniformRowHeights(true);
  listView->setAllColumnsShowFocus(true);
  listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listView->setSelectionBehavior(QAbstractItemView::SelectRows);
  listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listView->setSortingEnabled(false);
  listView->header()->setSectionsClickable(false);
  // Stretching the last section would override the town width worked out in setColumnWidths.
  listView->header()->setStretchLastSection(false);
  listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  showCutTextInTips(listView);
}

void CargarListaProyectos(const std::function<void(const TextRowHandler&)>& Consulta,
                          QTreeView* Lista) {
  ProjectListModel* model = modelOf(Lista);
  // The old rows go before the query runs, so a query that throws cannot leave them on show as if
  // they were its result.
  model->forget();
  model->take(Consulta);
  setColumnWidths(Lista);
  unselectAll(Lista);
}

void searchProjects(QTreeView* listView, const QString& content) {
  ProjectListModel* model = modelOf(listView);
  // Rows already held are not read again here, so projects changed in the database since then
  // appear only after CargarListaProyectos runs again.
  if (!model->holdsRows()) {
    CargarListaProyectos(
        [](const TextRowHandler& each) { readProjectsWhoseOwnerHolds(QString(), each); }, listView);
  }
  // The typed text is folded once, here, so "MUÑOZ" and "muñoz" reach the model as the same text.
  model->showOwnersHolding(foldedForSearch(content));
  setColumnWidths(listView);
  // A row number may now stand for another project, so a selection made before the search must not
  // survive it.
  unselectAll(listView);
}

QVector<int16_t> selectedProjects(const QTreeView* listView) {
  QVector<int16_t> numbers;
  // Numbers are read back from the text of column 0, so that column must keep holding the project
  // number. One unreadable number fails the whole call and no partial list is returned.
  for (int row : selectedRows(listView))
    numbers << NumberText::toWhole16(rowCellText(listView, row, 0));
  return numbers;
}

int selectedRowCount(const QTreeView* listView) { return int(selectedRows(listView).size()); }

int shownRowCount(const QTreeView* listView) { return listView->model()->rowCount(); }

QString rowCellText(const QTreeView* listView, int rowIndex, int column) {
  return modelOf(listView)->cell(rowIndex, column);
}

bool isRowSelected(const QTreeView* listView, int rowIndex) {
  return listView->selectionModel()->isSelected(listView->model()->index(rowIndex, 0));
}

void selectRow(QTreeView* listView, int rowIndex, bool selected) {
  // The Rows flag widens the first cell to its whole row. Without a Clear flag the other selected
  // rows stay selected, so calls can build up a selection row by row.
  listView->selectionModel()->select(
      listView->model()->index(rowIndex, 0),
      (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
          QItemSelectionModel::Rows);
}

void setCellText(QTreeView* listView, int rowIndex, int column, const QString& content) {
  modelOf(listView)->setCell(rowIndex, column, content);
}
