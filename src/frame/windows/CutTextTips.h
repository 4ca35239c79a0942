#pragma once

class QAbstractItemView;

// A cell whose text the view cuts (drawn with an ellipsis, on one line)
// shows its whole text in a tip when the mouse rests on it; a cell shown
// whole shows no tip.
void showCutTextInTips(QAbstractItemView* view);

// Whether the view cuts the text of the cell at `row`, `column`.
bool cellTextIsCut(const QAbstractItemView* view, int row, int column);
