/*
 * Looks up street types in Vias, by name or by Id, with a fresh query on each call.
 */
#include "store/StreetTypes.h"

#include "frame/Connections.h"

Rows streetTypesByName() {
  return ConexionLocal().select(QStringLiteral("SELECT * FROM Vias ORDER BY Nombre"));
}

// Unlike asegurarVia in the upgrade, the query asks for no NOCASE comparison.
QString streetTypeId(const QString& name) {
  const Rows rows = ConexionLocal().select(QStringLiteral("SELECT Id FROM Vias WHERE Nombre = ?"),
                                           {name.trimmed()});
  return rows.size() == 1 ? rows.front().text(QStringLiteral("Id")).trimmed() : QString();
}

QString streetTypeName(const QString& id) {
  const Rows rows = ConexionLocal().select(QStringLiteral("SELECT Nombre FROM Vias WHERE Id = ?"),
                                           {id.trimmed()});
  return rows.size() == 1 ? rows.front().text(QStringLiteral("Nombre")).trimmed() : QString();
}

// The optional keeps "no single match" apart from a stored name that is blank, which
// streetTypeName returns alike as empty text.
std::optional<QString> storedStreetTypeName(const QString& name) {
  const Rows rows = ConexionLocal().select(
      QStringLiteral("SELECT Nombre FROM Vias WHERE Nombre = ?"), {name.trimmed()});
  if (rows.size() != 1) return std::nullopt;
  return rows.front().text(QStringLiteral("Nombre")).trimmed();
}
