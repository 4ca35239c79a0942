#pragma once

#include "platform/Database.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

// The client register (Clientes) of the records database.  A failing
// statement reaches the caller.

// Every client, in name order.
Rows clientsByName(Connection& records);

// The rows of one client number.
Rows clientRows(Connection& records, int client);
// The first of them; none when there is none.
std::optional<Row> loadClient(Connection& records, int client);

// The register's grid: nine titled columns (Id, Dni, Titular, Dirección, Nº,
// Piso, Puerta, Población, Teléfono), a column without a value as an empty
// text, of the clients whose name or identity number holds the typed text as
// it stands (the text search must be registered on the connection).
// columnNames receives the titles.
Rows searchClients(Connection& records, const QString& typed, QStringList& columnNames);

// The next client number: the highest plus 1, or 1 for the first client; a
// number beyond 16 bits is an overflow.
qint16 nextClientNumber(Connection& records);

// The values of a client, in this order: Titular, Dni, Direccion, Numero,
// Piso, Puerta, Poblacion, CodigoPostal, Provincia, Telefono, Fax, Movil, Via,
// Email.
void addClient(Connection& records, qint16 client, const QVariantList& values);
void updateClient(Connection& records, qint16 client, const QVariantList& values);
void deleteClient(Connection& records, qint16 client);
