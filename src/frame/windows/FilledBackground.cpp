/*
 * Paints a widget's background from an event filter, ahead of the widget's own painting. The
 * filter is a named child of the widget and holds the on or off state, so both functions find it
 * again by that name and nothing is stored elsewhere.
 */
#include "frame/windows/FilledBackground.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Fills its widget when a paint event reaches it, before the widget's own
// painting (a filter sees the event first).
class BackgroundFiller : public QObject {
 public:
  explicit BackgroundFiller(QWidget* widget) : QObject(widget) {
    setObjectName(kName);
    widget->installEventFilter(this);
  }

  static constexpr const char* kName = "backgroundFiller";

  bool filled = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (filled && event->type() == QEvent::Paint) {
      auto* widget = static_cast<QWidget*>(watched);
      // Ends with this block, before the widget opens its own painter; two painters cannot be
      // active on one widget.
      QPainter painter(widget);
      painter.fillRect(widget->rect(), widget->palette().brush(widget->backgroundRole()));
    }
    // The paint event goes on, so the widget draws itself over the fill.
    return false;
  }
};

BackgroundFiller* fillerOf(const QWidget* widget) {
  return dynamic_cast<BackgroundFiller*>(widget->findChild<QObject*>(
      QLatin1String(BackgroundFiller::kName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void setFilledBackground(QWidget* widget, bool filled) {
  BackgroundFiller* filler = fillerOf(widget);
  if (!filler) {
    // A widget that was never filled gets no filter. Once made, the filter stays and is only
    // switched off.
    if (!filled) return;
    filler = new BackgroundFiller(widget);
  }
  if (filler->filled == filled) return;
  filler->filled = filled;
  widget->update();
}

bool hasFilledBackground(const QWidget* widget) {
  const BackgroundFiller* filler = fillerOf(widget);
  return filler && filler->filled;
}
