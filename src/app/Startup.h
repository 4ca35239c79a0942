#pragma once

// The start-up sequence and the settings routines that the main window's
// load runs at every start.

// Runs once before any window exists; ends by showing the main window.
// False when the program must end at once.
bool IniciarAplicacion();

// Rewrites the fixed logo and link entries of config.ini.
void GrabarLogosConfig();
// Reads the logo pictures and links of config.ini.
void LeerConfiguracion();
// Reads the sibling program's database and program paths from vuv.ini.
void LeerRutasInterior();
// Opens the sibling program's records database, when the file is one; any
// other file is named in a box and left untouched, and the records actions
// then say that the records database is not available.
void openRecordsDatabase();
// Makes the program folder the current folder.
void RegistrarComponentes();

// The web addresses written into config.ini (without "http://").
inline constexpr const char* kEnlaceSocio = "www.fenwax.es";
inline constexpr const char* kEnlaceFabricante = "www.morvex.es";
