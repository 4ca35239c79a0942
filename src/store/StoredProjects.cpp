/*
 * Reads single values of a stored project by its idlga, on a connection the caller passes or on
 * the local one.
 */
#include "store/StoredProjects.h"

#include "frame/Connections.h"
#include "platform/Database.h"

std::optional<QString> storedProjectDate(Connection& local, int16_t project) {
  const std::optional<Row> general =
      local.selectOne(QStringLiteral("SELECT fechalga FROM DadesVUV WHERE idlga = ?"), {project});
  if (!general) return std::nullopt;
  return general->text(QStringLiteral("fechalga"));
}

// COUNT(*) yields a row even without matches, so an unknown project gives 0.
int storedMeterCount(Connection& local, int16_t project) {
  return local.scalar(QStringLiteral("SELECT COUNT(*) FROM Contador WHERE idlga = ?"), {project})
      .toInt();
}

int storedMeterCount(int16_t project) { return storedMeterCount(ConexionLocal(), project); }
