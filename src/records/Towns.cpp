/*
 * Looks up a postcode in Poblaciones on the chosen connection and answers only when exactly one
 * row matches, so a postcode shared by two towns counts as unknown.
 */
#include "records/Towns.h"

#include "frame/Connections.h"
#include "platform/Database.h"

namespace {
Connection& connectionOf(TownsOf database) {
  return database == TownsOf::Records ? ConexionPelmor() : ConexionLocal();
}
}  // namespace

std::optional<QString> townForPostcode(TownsOf database, const QString& postcode) {
  const Rows rows = connectionOf(database).select(
      QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = ?"), {postcode});
  if (rows.size() != 1) return std::nullopt;
  return rows.front().text(QStringLiteral("Nombre")).trimmed();
}

QString townKeyForPostcode(TownsOf database, const QString& postcode) {
  const Rows rows = connectionOf(database).select(
      QStringLiteral("SELECT Poblacion FROM Poblaciones WHERE IdCodigoPostal = ?"), {postcode});
  // Empty also results from a single row whose key is blank, so callers can't tell these cases
  // apart.
  return rows.size() == 1 ? rows.front().text(QStringLiteral("Poblacion")).trimmed() : QString();
}
