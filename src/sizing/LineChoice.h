#pragma once

#include <QString>

#include <optional>

// The cable of the general supply line that the total-load window puts first
// for a line current: the row of `AmpersSeccio` with the lowest admissible
// current that is at least `current` (ties: the row stored first).  Its fuse
// heads the window's fuse list, its designations head the cross-section list
// and its conduit is the diameter that the window writes (Part 3.103); a
// caller that sizes a line without the window takes them from here.  None
// when no cable of the table carries the current.  A failing read goes to the
// caller.
struct LineCable {
  double intensidad = 0;    // admissible current, A
  QString seccion1;         // four-conductor designation, "4x95"
  QString seccion2;         // three-conductor designation, "3x95"
  double diametrotubo = 0;  // conduit diameter, mm
  double fusible = 0;       // fuse rating, A
};
std::optional<LineCable> smallestLineCableCarrying(double current);
