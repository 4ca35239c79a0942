#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// The choices that make a general supply line and its head out of the
// candidates the total-load window and the head dialogs offer, for a caller
// that sizes a line without the windows.

// One row of `AmpersSeccio`: a cable of the general supply line with its fuse
// and conduit.
struct LineCable {
  double intensidad = 0;    // admissible current, A
  QString seccion1;         // four-conductor designation, "4x95"
  QString seccion2;         // three-conductor designation, "3x95"
  double diametrotubo = 0;  // conduit diameter, mm
  double fusible = 0;       // fuse rating, A
};

// The cable the total-load window puts first for a line current: the row of
// `AmpersSeccio` with the lowest admissible current that is at least
// `current` (ties: the row stored first).  None when no cable of the table
// carries the current.  A failing read goes to the caller.
std::optional<LineCable> smallestLineCableCarrying(double current);

// The cable a designer takes from those candidates: the first, in the same
// order, whose fuse is at least `current`, so that the current stays within
// the fuse and the fuse within the cable (a cable whose fuse would stop
// below the current is passed over for the next one).  None when no candidate
// has such a fuse.  A failing read goes to the caller.
std::optional<LineCable> protectedLineCable(double current);

// The ratings the head dialogs list, in A: the CGP base and the general
// switch (IGM).
inline constexpr int16_t kCgpBaseRatings[] = {160, 250, 400, 600, 800};
inline constexpr int16_t kIgmRatings[] = {160, 250, 320};

// The lowest of `ratings` that is at least `current`; none when every rating
// is below it.
std::optional<int16_t> lowestRatingAtLeast(std::span<const int16_t> ratings, double current);
