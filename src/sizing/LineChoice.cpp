#include "sizing/LineChoice.h"

#include "store/LookupTables.h"

std::optional<LineCable> smallestLineCableCarrying(double current) {
  const Rows cables = lineCablesCarrying(current);
  if (cables.empty()) return std::nullopt;
  const Row& first = cables.front();
  LineCable cable;
  cable.intensidad = first.number(QStringLiteral("intensidad"));
  cable.seccion1 = first.text(QStringLiteral("seccion1"));
  cable.seccion2 = first.text(QStringLiteral("seccion2"));
  cable.diametrotubo = first.number(QStringLiteral("diametrotubo"));
  cable.fusible = first.number(QStringLiteral("fusible"));
  return cable;
}
