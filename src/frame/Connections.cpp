#include "frame/Connections.h"

// The connections live until the process ends: they are never destroyed after
// the database layer itself has gone.

Connection& ConexionLocal() {
  static auto* connection = new Connection(QStringLiteral("ConexionLocal"),
                                           QStringLiteral("La base de datos de proyectos"));
  return *connection;
}

Connection& ConexionPelmor() {
  static auto* connection = new Connection(QStringLiteral("ConexionPelmor"),
                                           QStringLiteral("La base de datos de registros"));
  return *connection;
}

Connection& ConexionRemota() {
  static auto* connection = new Connection(QStringLiteral("ConexionRemota"));
  return *connection;
}
