#include "records/Towns.h"

#include "platform/Database.h"

std::optional<QString> townForPostcode(Connection& connection, const QString& postcode) {
  const Rows rows = connection.select(
      QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = ?"), {postcode});
  if (rows.size() != 1) return std::nullopt;
  return rows.front().text(QStringLiteral("Nombre")).trimmed();
}

QString townKeyForPostcode(Connection& connection, const QString& postcode) {
  const Rows rows = connection.select(
      QStringLiteral("SELECT Poblacion FROM Poblaciones WHERE IdCodigoPostal = ?"), {postcode});
  return rows.size() == 1 ? rows.front().text(QStringLiteral("Poblacion")).trimmed() : QString();
}
