#pragma once

class QWidget;

// A widget filled with its background colour (its palette's brush of its
// background role) before it paints itself: the same picture as
// autoFillBackground, but the widget is not taken as opaque.  Qt paints the
// parent beneath it too, so the parent paints inside a plain rectangle
// instead of a region with a hole for each such child; inside a region the
// raster engine spreads every pattern or picture fill (a group box's frame)
// over its threads, and waking them costs more than the fill itself.
void setFilledBackground(QWidget* widget, bool filled);
bool hasFilledBackground(const QWidget* widget);
