/*
 * Keeps one settings object, created on first use, and resets it together with closing the three
 * database connections.
 */
#include "frame/AppState.h"

#include "frame/Connections.h"

AppSettings& appSettings() {
  static AppSettings settings;
  return settings;
}

void closeDatabases() {
  ConexionLocal().close();
  ConexionPelmor().close();
  ConexionRemota().close();
}

void requireRecordsDatabase() {
  if (ConexionPelmor().failedToOpen()) ConexionPelmor().database();
}

void resetAppState() {
  appSettings() = AppSettings();
  closeDatabases();
}
