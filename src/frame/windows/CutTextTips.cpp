/*
 * Finds texts too wide for their place and shows them whole in a tool tip, for the cells of an
 * item view and for a label. Both measure the text in its font against the width left inside the
 * margins. For a view, a filter on the viewport answers the tool tip events; the label overrides
 * its own event and paint handlers.
 */
#include "frame/windows/CutTextTips.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

namespace {
// The text of a cell and whether the view draws it cut.
bool cutText(const QAbstractItemView* view, const QModelIndex& index, QString* text) {
  if (!index.isValid()) return false;
  const QString shown = index.data(Qt::DisplayRole).toString();
  if (shown.trimmed().isEmpty()) return false;
  const QVariant own = index.data(Qt::FontRole);
  // A cell's own font goes before the view's, since a bold header is wider than the same text in
  // the plain font.
  const QFont font = own.isValid() ? own.value<QFont>() : view->font();
  // The style leaves a margin of its focus frame and one pixel on each side.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  // A cell 100 wide with a margin of 3 has room for 94: a text of exactly 94 fits, one of 95 is
  // cut.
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
    // The position is in viewport coordinates, as indexAt expects, because the filter sits on the
    // viewport. Off the cells the index is invalid, which cutText answers with false.
    const QModelIndex index = view_->indexAt(help->pos());
    QString text;
    if (cutText(view_, index, &text))
      QToolTip::showText(help->globalPos(), text, view_->viewport(), view_->visualRect(index));
    else
      QToolTip::hideText();
    // Consumed in both cases, so the view does not show a tip of its own.
    return true;
  }

 private:
  QAbstractItemView* view_;
};
}  // namespace

void showCutTextInTips(QAbstractItemView* view) {
  // Calling this again on the same view adds no second filter.
  if (view->findChild<CutTextTipFilter*>(QStringLiteral("CutTextTipFilter"),
                                         Qt::FindDirectChildrenOnly))
    return;
  view->setTextElideMode(Qt::ElideRight);
  view->viewport()->installEventFilter(new CutTextTipFilter(view));
}

bool cellTextIsCut(const QAbstractItemView* view, int row, int column) {
  // An invalid index from the model counts as not cut.
  return cutText(view, view->model()->index(row, column), nullptr);
}

int CutTextLabel::room() const { return contentsRect().width() - 2 * margin(); }

bool CutTextLabel::isCut() const { return fontMetrics().horizontalAdvance(text()) > room(); }

bool CutTextLabel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QLabel::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  // The tip belongs to the whole label rectangle, so it goes away once the mouse leaves the label.
  if (isCut())
    QToolTip::showText(help->globalPos(), text(), this, rect());
  else
    QToolTip::hideText();
  return true;
}

void CutTextLabel::paintEvent(QPaintEvent* event) {
  if (!isCut()) {
    QLabel::paintEvent(event);
    return;
  }
  // The frame as the label draws it, then the text cut to the room inside.
  QPainter painter(this);
  drawFrame(&painter);
  // As wide as room(), so the ellipsis appears exactly when isCut() says so.
  const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, inside.width());
  QStyleOption option;
  option.initFrom(this);
  // Drawn through the style with the label's palette and role, so a disabled label keeps its
  // disabled look.
  style()->drawItemText(&painter, inside, int(alignment()), option.palette, isEnabled(), shown,
                        foregroundRole());
}
