#pragma once

#include <QLabel>

class QAbstractItemView;

// A cell whose text the view cuts (drawn with an ellipsis, on one line)
// shows its whole text in a tip when the mouse rests on it; a cell shown
// whole shows no tip.
void showCutTextInTips(QAbstractItemView* view);

// Whether the view cuts the text of the cell at `row`, `column`.
bool cellTextIsCut(const QAbstractItemView* view, int row, int column);

// A one-line label that draws a text wider than its room cut at the end with
// an ellipsis, and shows the whole text in a tip when the mouse rests on it;
// text() stays the whole text.  A text that fits is drawn as a QLabel draws
// it, with no tip.
class CutTextLabel : public QLabel {
 public:
  explicit CutTextLabel(QWidget* parent = nullptr) : QLabel(parent) {}
  // Whether the text is drawn cut.
  bool isCut() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int room() const;
};
