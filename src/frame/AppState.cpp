#include "AppState.h"

AppSettings& appSettings() {
  static AppSettings settings;
  return settings;
}

Connection& ConexionLocal() {
  static Connection connection(QStringLiteral("ConexionLocal"));
  return connection;
}

Connection& ConexionPelmor() {
  static Connection connection(QStringLiteral("ConexionPelmor"));
  return connection;
}

Connection& ConexionRemota() {
  static Connection connection(QStringLiteral("ConexionRemota"));
  return connection;
}

void resetAppState() {
  appSettings() = AppSettings();
  ConexionLocal().close();
  ConexionPelmor().close();
  ConexionRemota().close();
}
