#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class Connection;

// Single values of the stored projects of the local database.  A failing
// query reaches the caller.

// The stored date (fechalga) of a project's general data; nothing when the
// project has none stored.
std::optional<QString> storedProjectDate(Connection& local, int16_t project);

// The number of a project's meter rows (Contador).
int storedMeterCount(Connection& local, int16_t project);
// The same on the program's local database (ConexionLocal).
int storedMeterCount(int16_t project);
