#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

// The state of a board button, which is its colour.
enum class BoardButtonState {
  Blank,       // the system's button face
  Editing,     // red: its dialog or editor is open
  Done,        // green: done
  DropTarget,  // yellow: drop target of a dragged meter
};

// The colour that the board paints for a state.
QColor boardButtonColour(BoardButtonState boardState);

// What the board window shows, kept apart from its widgets: the window
// paints every control from this after each change.
struct MeterBoardModel {
  struct Button {
    BoardButtonState boardState = BoardButtonState::Blank;
    bool enabled = false;
  };
  struct Position : Button {
    QString label;
    bool trashVisible = false;
  };

  static constexpr int kPositions = 54;
  static constexpr int kPerPage = 18;

  std::array<Position, kPositions> positions;
  Button cgp{BoardButtonState::Blank, true};
  Button igm;
  Button terra;
  bool arrowsVisible = false;
  std::array<QString, 3> pageCaptions;  // Frame2, Frame3, Frame4
  int pageShown = 1;                    // the frame visible: 1, 2 or 3

  // The meter being dragged, and the position last painted yellow.
  std::optional<int> dragSource;
  std::optional<int> DestinoMarcado;
};
