#pragma once

#include <QString>
#include <optional>

class Connection;

// The towns of a database's Poblaciones, by postcode.  A failing query
// reaches the caller.

// The trimmed Nombre of the one row that carries the postcode (as given);
// nothing when no row or several rows carry it.
std::optional<QString> townForPostcode(Connection& connection, const QString& postcode);

// The trimmed town key (Poblacion) of the one row that carries the postcode;
// empty when no row or several rows carry it.
QString townKeyForPostcode(Connection& connection, const QString& postcode);
