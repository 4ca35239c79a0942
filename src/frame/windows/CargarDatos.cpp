#include "frame/windows/CargarDatos.h"

#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QWheelEvent>
#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 9> kColumnWidthsTwips = {500, 1400, 2940, 2900, 500,
                                                   400, 600,  1500, 1100};

QString cellText(const QVariant& value) {
  notNull(value);
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return NumberText::plain(value.toDouble());
    default: return value.toString();
  }
}

QTableWidgetItem* fixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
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
    bar->triggerAction(wheel->angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                   : QAbstractSlider::SliderSingleStepSub);
    return true;
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

void CargarDatos(const std::function<Rows(QStringList& names)>& Consulta, QTableWidget* Grid) {
  StepRunner steps(QStringLiteral("CargarDatos"));
  Rows rows;
  QStringList names;
  const bool queryRan = steps.run([&] { rows = Consulta(names); });
  const int n = queryRan ? static_cast<int>(rows.size()) : 0;
  const int c = queryRan ? static_cast<int>(names.size()) : -1;

  Grid->horizontalHeader()->hide();
  Grid->verticalHeader()->hide();
  Grid->clearContents();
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
  if (Grid->columnCount() > 0) Grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("0")));
  // The set widths are the least: a column is as wide as its field name.
  const QFontMetrics boldMetrics(bold);
  const int cellMargins = 2 * (Grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) +
                          Grid->showGrid();
  for (int i = 0; i < Grid->columnCount(); ++i) {
    int width = i < static_cast<int>(kColumnWidthsTwips.size())
                    ? WindowLayout::px(kColumnWidthsTwips[static_cast<std::size_t>(i)])
                    : Grid->columnWidth(i);
    if (i < names.size())
      width = std::max(width, boldMetrics.horizontalAdvance(names.at(i)) + cellMargins);
    Grid->setColumnWidth(i, width);
  }

  if (!queryRan || n < 1) {
    steps.finishSilently();
    return;
  }

  Grid->setUpdatesEnabled(false);
  for (int r = 1; r <= n; ++r) {
    const Row& row = rows[static_cast<std::size_t>(r - 1)];
    for (int i = 0; i < c; ++i) {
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
  Control->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  Control->viewport()->installEventFilter(new WheelByLine(Control));
}
