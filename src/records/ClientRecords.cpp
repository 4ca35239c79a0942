/*
 * Reads and writes the rows of Clientes through the connection that ConexionPelmor() gives.
 * Reading turns a Row into a Client by column name, while writing goes by position: valuesOf fixes
 * one order of values that both the INSERT and the UPDATE follow. Each change runs in a
 * transaction of its own, and a new client's number is worked out from the highest one stored. The
 * search relies on an SQL function, so prepareClientSearch must run before searchClients.
 */
#include "records/ClientRecords.h"

#include "frame/Connections.h"
#include "platform/NumberText.h"
#include "records/TextSearch.h"

namespace {
const QString kClientQuery = QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?");

Client clientOf(const Row& row) {
  const auto text = [&row](const char* column) { return row.text(QString::fromUtf8(column)); };
  Client client;
  // A number outside 16 bits fails here as an overflow instead of wrapping into another client's
  // number.
  client.id = NumberText::toWhole16(row.value(QStringLiteral("IdCliente")).toDouble());
  client.holder = text("Titular");
  client.identityNumber = text("Dni");
  client.street = text("Direccion");
  client.number = text("Numero");
  client.floor = text("Piso");
  client.door = text("Puerta");
  client.town = text("Poblacion");
  client.postcode = text("CodigoPostal");
  client.province = text("Provincia");
  client.telephone = text("Telefono");
  client.fax = text("Fax");
  client.mobile = text("Movil");
  // Left unset for Null, so that writing the client back stores Null again and not an empty text.
  if (!row.isNull(QStringLiteral("Via"))) client.streetType = text("Via");
  client.email = text("Email");
  return client;
}

// The written columns, in the order of the statements below.
QVariantList valuesOf(const Client& c) {
  // Fourteen values bound by position: a column added or moved here needs the same change in both
  // statements. The number is not among them, as the INSERT takes it first and the UPDATE last.
  return {c.holder,
          c.identityNumber,
          c.street,
          c.number,
          c.floor,
          c.door,
          c.town,
          c.postcode,
          c.province,
          c.telephone,
          c.fax,
          c.mobile,
          c.streetType ? QVariant(*c.streetType) : QVariant(),
          c.email};
}

qint16 nextNumber(Connection& records) {
  const QVariant highest = records.scalar(QStringLiteral("SELECT MAX(IdCliente) FROM Clientes"));
  // MAX over an empty table gives one row holding Null, hence the test for Null as well as for no
  // value.
  if (!highest.isValid() || highest.isNull()) return 1;
  // Gaps are not filled: with 1, 2 and 5 the next is 6. After 32767 the sum is 32768, which fails
  // as an overflow.
  return NumberText::toWhole16(highest.toDouble() + 1.0);
}
}  // namespace

Rows clientsByName() {
  return ConexionPelmor().select(QStringLiteral("SELECT * FROM Clientes ORDER BY Titular"));
}

std::optional<Client> loadClient(int client) {
  const std::optional<Row> row = ConexionPelmor().selectOne(kClientQuery, {client});
  if (!row) return std::nullopt;
  return clientOf(*row);
}

std::optional<Client> soleClient(int client) {
  // Reads all the matching rows, since a duplicate number can only be noticed by counting them.
  const Rows rows = ConexionPelmor().select(kClientQuery, {client});
  if (rows.size() != 1) return std::nullopt;
  return clientOf(rows.front());
}

void prepareClientSearch() { registerTextSearch(ConexionPelmor()); }

// The rows carry the titles as column names, so they are read as "Dirección" or "Nº"; clientOf,
// which asks for the table's own names, does not fit them.
Rows searchClients(const QString& typed, QStringList& columnNames) {
  return ConexionPelmor().select(
      QStringLiteral(
          "SELECT IdCliente AS \"Id\", IFNULL(Dni, '') AS \"Dni\", IFNULL(Titular, '') AS "
          "\"Titular\", IFNULL(Direccion, '') AS \"Dirección\", IFNULL(Numero, '') AS \"Nº\", "
          "IFNULL(Piso, '') AS \"Piso\", IFNULL(Puerta, '') AS \"Puerta\", "
          "IFNULL(Poblacion, '') AS \"Población\", IFNULL(Telefono, '') AS \"Teléfono\" "
          "FROM Clientes WHERE contiene_texto(Titular, ?) OR contiene_texto(Dni, ?)"),
      {typed, typed}, columnNames);
}

// Reserves nothing: addClient works the number out again, so a number shown beforehand may differ
// from the one finally given.
qint16 nextClientNumber() { return nextNumber(ConexionPelmor()); }

qint16 addClient(const Client& client) {
  Connection& records = ConexionPelmor();
  qint16 id = 0;
  records.inTransaction([&] {
    id = nextNumber(records);
    records.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni, Direccion, "
                                   "Numero, Piso, Puerta, Poblacion, CodigoPostal, Provincia, "
                                   "Telefono, Fax, Movil, Via, Email) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{id} + valuesOf(client));
  });
  return id;
}

void updateClient(const Client& client) {
  Connection& records = ConexionPelmor();
  records.inTransaction([&] {
    // A number that no row carries changes nothing; no row is added for it.
    records.execute(QStringLiteral("UPDATE Clientes SET Titular=?, Dni=?, Direccion=?, Numero=?, "
                                   "Piso=?, Puerta=?, Poblacion=?, CodigoPostal=?, Provincia=?, "
                                   "Telefono=?, Fax=?, Movil=?, Via=?, Email=? WHERE IdCliente=?"),
                    valuesOf(client) + QVariantList{client.id});
  });
}

void deleteClient(qint16 client) {
  Connection& records = ConexionPelmor();
  records.inTransaction([&] {
    records.execute(QStringLiteral("DELETE FROM Clientes WHERE IdCliente = ?"), {client});
  });
}
