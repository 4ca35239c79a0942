#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>

// The state of a board button, which is its colour.
enum class EstadoBoton {
  Vacio,        // the system's button face
  Modificando,  // red: its dialog or editor is open
  Correcto,     // green: done
  Destino,      // yellow: drop target of a dragged meter
};

// The colour that the board paints for a state.
QColor colorEstado(EstadoBoton estado);

// What the board window shows, kept apart from its widgets: the window
// paints every control from this after each change.
struct MeterBoardModel {
  struct Button {
    EstadoBoton estado = EstadoBoton::Vacio;
    bool enabled = false;
  };
  struct Position : Button {
    QString label;
    bool trashVisible = false;
  };

  static constexpr int kPositions = 54;
  static constexpr int kPerPage = 18;

  std::array<Position, kPositions> positions;
  Button cgp{EstadoBoton::Vacio, true};
  Button igm;
  Button terra;
  bool arrowsVisible = false;
  std::array<QString, 3> pageCaptions;  // Frame2, Frame3, Frame4
  int pageShown = 1;                    // the frame visible: 1, 2 or 3

  // The meter being dragged, and the position last painted yellow.
  std::optional<int> dragSource;
  std::optional<int> DestinoMarcado;
};
