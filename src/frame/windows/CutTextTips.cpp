#include "frame/windows/CutTextTips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {
// The text of a cell and whether the view draws it cut.
bool cutText(const QAbstractItemView* view, const QModelIndex& index, QString* text) {
  if (!index.isValid()) return false;
  const QString shown = index.data(Qt::DisplayRole).toString();
  if (shown.trimmed().isEmpty()) return false;
  const QVariant own = index.data(Qt::FontRole);
  const QFont font = own.isValid() ? own.value<QFont>() : view->font();
  // The style leaves a margin of its focus frame and one pixel on each side.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const int room = view->visualRect(index).width() - 2 * margin;
  if (QFontMetrics(font).horizontalAdvance(shown) <= room) return false;
  if (text) *text = shown;
  return true;
}

class CutTextTipFilter : public QObject {
 public:
  explicit CutTextTipFilter(QAbstractItemView* view) : QObject(view), view_(view) {
    setObjectName(QStringLiteral("CutTextTipFilter"));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view_->indexAt(help->pos());
    QString text;
    if (cutText(view_, index, &text))
      QToolTip::showText(help->globalPos(), text, view_->viewport(), view_->visualRect(index));
    else
      QToolTip::hideText();
    return true;
  }

 private:
  QAbstractItemView* view_;
};
}  // namespace

void showCutTextInTips(QAbstractItemView* view) {
  if (view->findChild<CutTextTipFilter*>(QStringLiteral("CutTextTipFilter"),
                                         Qt::FindDirectChildrenOnly))
    return;
  view->setTextElideMode(Qt::ElideRight);
  view->viewport()->installEventFilter(new CutTextTipFilter(view));
}

bool cellTextIsCut(const QAbstractItemView* view, int row, int column) {
  return cutText(view, view->model()->index(row, column), nullptr);
}
