#pragma once

#include <QString>

// The settings values that the program holds for the whole run.
struct AppSettings {
  QString VersionPrograma;
  QString FechaVersion;
  QString RutaIni;
  QString RutaBaseDatosLocal;
  QString CadenaConexionLocal;
  QString RutaBaseDatosPelmor;
  QString RutaProgramaPelmor;
  QString RutaLogo1, RutaLogo2, RutaLogo3;
  QString EnlaceLogo1, EnlaceLogo2, EnlaceLogo3;
};

AppSettings& appSettings();

// Closes the three connections.
void closeDatabases();
// Fails with its reason when the records database could not be opened, or
// was refused, at the start; nothing otherwise.
void requireRecordsDatabase();

// Back to the state before the start-up (tests): values emptied, connections
// closed.
void resetAppState();
