/*
 * Runs one parameterised query on the local database per look-up, letting the ordering in the SQL
 * pick the row; nothing is cached here.
 */
#include "store/LookupTables.h"

#include "frame/Connections.h"

Rows lineCablesCarrying(double current) {
  return ConexionLocal().select(
      QStringLiteral("SELECT intensidad, seccion1, seccion2, diametrotubo, fusible "
                     "FROM AmpersSeccio WHERE intensidad >= ? ORDER BY intensidad, rowid"),
      {current});
}

std::optional<Row> simultaneityRow(int dwellings) {
  return ConexionLocal().selectOne(
      QStringLiteral("SELECT coefsimultaneidad FROM coeficiente WHERE numviviendas = ? "
                     "ORDER BY rowid"),
      {dwellings});
}

std::optional<QString> conduitDiameterFor(double current) {
  const auto row = ConexionLocal().selectOne(
      QStringLiteral("SELECT diametrotubo FROM AmpersSeccio WHERE intensidad >= ? "
                     "ORDER BY intensidad LIMIT 1"),
      {current});
  // A current above the largest intensidad matches no row, which the caller can thus tell from a
  // row whose text is empty.
  if (!row) return std::nullopt;
  return row->text(QStringLiteral("diametrotubo"));
}
