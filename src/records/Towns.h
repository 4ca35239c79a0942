#pragma once

#include <QString>
#include <optional>

// The towns of a database's Poblaciones, by postcode.  A failing query
// reaches the caller.

// Which database's towns: the records database's or the local (project) one's.
enum class TownsOf { Records, Project };

// The trimmed Nombre of the one row that carries the postcode (as given);
// nothing when no row or several rows carry it.
std::optional<QString> townForPostcode(TownsOf database, const QString& postcode);

// The trimmed town key (Poblacion) of the one row that carries the postcode;
// empty when no row or several rows carry it.
QString townKeyForPostcode(TownsOf database, const QString& postcode);
