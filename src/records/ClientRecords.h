#pragma once

#include "platform/Rows.h"

#include <QStringList>
#include <optional>

// The client register (Clientes) of the records database.  A failing
// statement reaches the caller.

// A client row.  A column without a value reads as an empty text; the street
// type keeps a missing value apart.
struct Client {
  qint16 id = 0;                      // IdCliente
  QString holder;                     // Titular
  QString identityNumber;             // Dni
  QString street;                     // Direccion
  QString number;                     // Numero
  QString floor;                      // Piso
  QString door;                       // Puerta
  QString town;                       // Poblacion
  QString postcode;                   // CodigoPostal
  QString province;                   // Provincia
  QString telephone;                  // Telefono
  QString fax;                        // Fax
  QString mobile;                     // Movil
  std::optional<QString> streetType;  // Via
  QString email;                      // Email
};

// Every client, in name order.
Rows clientsByName();

// The first row of one client number; none when there is none.
std::optional<Client> loadClient(int client);
// The client when exactly one row carries its number; none otherwise.
std::optional<Client> soleClient(int client);

// Makes the register's search ready: registers the text search on the
// records connection.
void prepareClientSearch();
// The register's grid: nine titled columns (Id, Dni, Titular, Dirección, Nº,
// Piso, Puerta, Población, Teléfono), a column without a value as an empty
// text, of the clients whose name or identity number holds the typed text as
// it stands (after prepareClientSearch).  columnNames receives the titles.
Rows searchClients(const QString& typed, QStringList& columnNames);

// The next client number: the highest plus 1, or 1 for the first client; a
// number beyond 16 bits is an overflow.
qint16 nextClientNumber();

// Adds the client under the next number, taken inside the same transaction
// so that it is never given twice; returns that number (the client's id is
// not used).
qint16 addClient(const Client& client);
// Rewrites the client of client.id, in a transaction.
void updateClient(const Client& client);
// Deletes a client, in a transaction.
void deleteClient(qint16 client);
