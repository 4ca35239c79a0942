/*
 * Picks a cable from the rows lineCablesCarrying returns for a current, and a rating from a plain
 * list. Both cable searches depend on the order of those rows, since they take the first that
 * fits.
 */
#include "sizing/LineChoice.h"

#include "store/LookupTables.h"

namespace {

LineCable lineCable(const Row& row) {
  LineCable cable;
  cable.intensidad = row.number(QStringLiteral("intensidad"));
  cable.seccion1 = row.text(QStringLiteral("seccion1"));
  cable.seccion2 = row.text(QStringLiteral("seccion2"));
  cable.diametrotubo = row.number(QStringLiteral("diametrotubo"));
  cable.fusible = row.number(QStringLiteral("fusible"));
  return cable;
}

}  // namespace

std::optional<LineCable> smallestLineCableCarrying(double current) {
  const Rows cables = lineCablesCarrying(current);
  if (cables.empty()) return std::nullopt;
  return lineCable(cables.front());
}

std::optional<LineCable> protectedLineCable(double current) {
  for (const Row& row : lineCablesCarrying(current))
    if (row.number(QStringLiteral("fusible")) >= current) return lineCable(row);
  return std::nullopt;
}

// The whole span is scanned, so the ratings need no order. For 200 A and 160, 250, 320 the 160 is
// too low, 250 is kept and 320 does not replace it.
std::optional<int16_t> lowestRatingAtLeast(std::span<const int16_t> ratings, double current) {
  std::optional<int16_t> lowest;
  for (const int16_t rating : ratings)
    if (rating >= current && (!lowest || rating < *lowest)) lowest = rating;
  return lowest;
}
