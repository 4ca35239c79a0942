/*
 * Answers lookups in the table IGA with one query per call and keeps no copy, so a result shows
 * the table as it is at that moment. Numbers arrive as texts and are parsed before they are bound;
 * a text that does not parse ends the call without a query.
 */
#include "store/ProtectionTable.h"

#include "frame/Connections.h"
#include "platform/Database.h"
#include "platform/NumberText.h"

namespace ProtectionTable {

QStringList designationsOfTable() {
  QStringList out;
  for (const Row& row :
       ConexionLocal().select(QStringLiteral("SELECT DISTINCT Seccion FROM IGA ORDER BY Seccion")))
    out << row.text(QStringLiteral("Seccion"));
  return out;
}

// The order comes from SQL, on the stored values. Sorting the returned texts again would put "100"
// before "25".
QStringList ratingsOfTable() {
  QStringList out;
  for (const Row& row :
       ConexionLocal().select(QStringLiteral("SELECT distinct icpm FROM IGA ORDER BY icpm")))
    out << row.text(QStringLiteral("icpm"));
  return out;
}

// There is no DISTINCT here, so a rating stored in two matching rows is listed twice.
QStringList ratingsFor(const QString& voltageText, const QString& phaseType) {
  QStringList out;
  const auto voltage = NumberText::parse(voltageText);
  if (!voltage) return out;
  const Rows rows = ConexionLocal().select(
      QStringLiteral("SELECT ICPM FROM IGA WHERE Tension = ? AND Tipo = ? ORDER BY rowid"),
      {*voltage, phaseType});
  for (const Row& row : rows) out << row.text(QStringLiteral("ICPM"));
  return out;
}

std::optional<QString> designationFor(const QString& voltageText, const QString& phaseType,
                                      const QString& ratingText) {
  const auto voltage = NumberText::parse(voltageText);
  const auto rating = NumberText::parse(ratingText);
  if (!voltage || !rating) return std::nullopt;
  // Several rows may match; the lowest rowid wins.
  const auto row = ConexionLocal().selectOne(
      QStringLiteral("SELECT Seccion FROM IGA WHERE Tension = ? AND Tipo = ? AND ICPM = ? "
                     "ORDER BY rowid LIMIT 1"),
      {*voltage, phaseType, *rating});
  if (!row) return std::nullopt;
  return row->text(QStringLiteral("Seccion"));
}

}  // namespace ProtectionTable
