/*
 * Loads the rows of a query into a table widget and adds the mouse behaviour its grid needs.
 * CargarDatos runs the query first, then sizes the grid, writes the header row, sets the column
 * widths and only then writes the records, so a failed or empty query still leaves a tidy grid.
 * Column dragging, cut-text tips and wheel scrolling are event filters on the grid's viewport,
 * each owned by the view it serves. Each query or cell runs as a step of one StepRunner, which
 * gathers the failures until the end.
 */
#include "frame/windows/CargarDatos.h"

#include "frame/windows/CutTextTips.h"
#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Indexed by column position, whatever field the query puts there. A column past the end of this
// list keeps the width it already has.
constexpr std::array<int, 9> kColumnWidthsTwips = {500, 1400, 2940, 2900, 500,
                                                   400, 600,  1500, 1100};

QString cellText(const QVariant& value) {
  // Must come before the conversion: toString() would turn a null value into an empty text without
  // any complaint.
  notNull(value);
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return NumberText::plain(value.toDouble());
    default: return value.toString();
  }
}

QTableWidgetItem* fixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // Enabled alone means the cell is drawn normally but can be neither selected nor edited.
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

// One line per wheel message, whatever the size of its turn.
class WheelByLine : public QObject {
 public:
  WheelByLine(QAbstractItemView* view) : QObject(view), view_(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = view_->verticalScrollBar();
    // Only the sign of the turn counts: -120 and -360 both move down by one single step.
    bar->triggerAction(wheel->angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                   : QAbstractSlider::SliderSingleStepSub);
    // Consuming the event keeps the view from scrolling a second time by its own rule.
    return true;
  }

 private:
  QAbstractItemView* view_;
};

// The user widens or narrows a column by dragging its right border in the
// header row (the grid's first row: the view's own header stays hidden).
class ColumnBorderDrag : public QObject {
 public:
  explicit ColumnBorderDrag(QTableWidget* grid) : QObject(grid), grid_(grid) {
    setObjectName(QStringLiteral("ColumnBorderDrag"));
    // Without tracking, moves arrive only while a button is held, and the cursor could not change
    // over a border.
    grid->viewport()->setMouseTracking(true);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int column = borderAt(mouse->position().toPoint());
        if (mouse->button() != Qt::LeftButton || column < 0) break;
        column_ = column;
        startX_ = mouse->position().toPoint().x();
        startWidth_ = grid_->columnWidth(column);
        // The grid does not see this press, so starting a drag does not change its current cell.
        return true;
      }
      case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (column_ >= 0) {
          // The width is counted from the press, not from the last move, so rounding or the lower
          // limit leaves no drift. Pressed at x = 200 on a column 100 wide, a move to 230 gives
          // 130, and a move to 50 gives 8 instead of -50.
          grid_->setColumnWidth(column_, std::max(kLeastWidth, startWidth_ + at.x() - startX_));
          return true;
        }
        if (borderAt(at) >= 0)
          grid_->viewport()->setCursor(Qt::SplitHCursor);
        else
          grid_->viewport()->unsetCursor();
        // The move still goes on to the view, which handles it as usual.
        break;
      }
      case QEvent::MouseButtonRelease:
        if (column_ < 0) break;
        column_ = -1;
        return true;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static constexpr int kGrip = 3;        // pixels either side of a border
  static constexpr int kLeastWidth = 8;  // a column never vanishes under the mouse

  // The column whose right border is under `at` in the header row, or -1.
  int borderAt(const QPoint& at) const {
    if (grid_->rowCount() < 1 || grid_->isRowHidden(0)) return -1;
    const int top = grid_->rowViewportPosition(0);
    if (at.y() < top || at.y() >= top + grid_->rowHeight(0)) return -1;
    // Searched from the right, so the later column wins where two borders are close: with borders
    // at 100 and 104, x = 102 is within reach of both.
    for (int i = grid_->columnCount() - 1; i >= 0; --i) {
      if (grid_->isColumnHidden(i)) continue;
      const int right = grid_->columnViewportPosition(i) + grid_->columnWidth(i);
      if (std::abs(at.x() - right) <= kGrip) return i;
    }
    return -1;
  }

  QTableWidget* grid_;
  // -1 while no drag is under way; the two start values have a meaning only when this is 0 or
  // more.
  int column_ = -1;
  int startX_ = 0;
  int startWidth_ = 0;
};

void letColumnsBeResized(QTableWidget* grid) {
  // CargarDatos may fill the same grid many times, and one filter is enough. The class has no
  // Q_OBJECT macro, so the object name is what tells it from other children.
  if (grid->findChild<ColumnBorderDrag*>(QStringLiteral("ColumnBorderDrag"),
                                         Qt::FindDirectChildrenOnly))
    return;
  grid->viewport()->installEventFilter(new ColumnBorderDrag(grid));
}

}  // namespace

void CargarDatos(const std::function<Rows(QStringList& names)>& Consulta, QTableWidget* Grid) {
  StepRunner steps(QStringLiteral("CargarDatos"));
  Rows rows;
  QStringList names;
  const bool queryRan = steps.run([&] { rows = Consulta(names); });
  const int n = queryRan ? static_cast<int>(rows.size()) : 0;
  // -1 marks a failed query, which keeps the grid's column count; 0 would remove its columns.
  const int c = queryRan ? static_cast<int>(names.size()) : -1;

  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  Grid->clearContents();
  // Three records make five rows: the header in row 0, the records in 1 to 3 and the closing row
  // in 4.
  Grid->setRowCount(n + 2);
  if (c >= 0) Grid->setColumnCount(c);

  QFont bold = Grid->font();
  bold.setBold(true);
  for (int i = 0; i < names.size() && i < Grid->columnCount(); ++i) {
    QTableWidgetItem* header = fixedItem(names.at(i));
    header->setFont(bold);
    header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Grid->setItem(0, i, header);
  }
  // With no records this is the closing row. Otherwise the first record's cell replaces the item,
  // and setItem deletes the old one.
  if (Grid->columnCount() > 0) Grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("0")));
  // The set widths are the least: a column is as wide as its field name.
  const QFontMetrics boldMetrics(bold);
  // Frame margin plus one pixel on each side, and one more for the grid line when it is shown: a
  // margin of 2 gives 2 * 3 + 1 = 7.
  const int cellMargins =
      2 * (Grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + Grid->showGrid();
  for (int i = 0; i < Grid->columnCount(); ++i) {
    int width = i < static_cast<int>(kColumnWidthsTwips.size())
                    ? WindowLayout::px(kColumnWidthsTwips[static_cast<std::size_t>(i)])
                    : Grid->columnWidth(i);
    if (i < names.size())
      width = std::max(width, boldMetrics.horizontalAdvance(names.at(i)) + cellMargins);
    Grid->setColumnWidth(i, width);
  }
  letColumnsBeResized(Grid);
  // One line per row: a text longer than its column is cut with an ellipsis
  // and shown whole in a tip.
  Grid->setWordWrap(false);
  showCutTextInTips(Grid);

  if (!queryRan || n < 1) {
    steps.finishSilently();
    return;
  }

  // Stops a repaint for every cell. The early return above comes before this, so updates are not
  // left switched off.
  Grid->setUpdatesEnabled(false);
  for (int r = 1; r <= n; ++r) {
    const Row& row = rows[static_cast<std::size_t>(r - 1)];
    for (int i = 0; i < c; ++i) {
      // Each cell is a step of its own, so a null value costs one cell and not the rest of the
      // row. The item is placed before its text is read, so a failed cell stays empty but aligned.
      steps.run([&] {
        auto* item = new QTableWidgetItem();
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Grid->setItem(r, i, item);
        item->setText(cellText(row.value(i)));
      });
    }
    Grid->setCurrentCell(r, 0);
  }
  Grid->setItem(n + 1, 0, new QTableWidgetItem(QStringLiteral("0")));
  Grid->setUpdatesEnabled(true);
  steps.finish();
}

void ActivarRuedaRaton(QAbstractItemView* Control) {
  // Makes the scroll bar's single step one row, which WheelByLine relies on; per pixel, a step
  // would not be a line.
  Control->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  Control->viewport()->installEventFilter(new WheelByLine(Control));
}
