#include "records/ClientRecords.h"

#include "platform/NumberText.h"

namespace {
const QString kClientQuery = QStringLiteral("SELECT * FROM Clientes WHERE IdCliente = ?");
}  // namespace

Rows clientsByName(Connection& records) {
  return records.select(QStringLiteral("SELECT * FROM Clientes ORDER BY Titular"));
}

Rows clientRows(Connection& records, int client) { return records.select(kClientQuery, {client}); }

std::optional<Row> loadClient(Connection& records, int client) {
  return records.selectOne(kClientQuery, {client});
}

Rows searchClients(Connection& records, const QString& typed, QStringList& columnNames) {
  return records.select(
      QStringLiteral(
          "SELECT IdCliente AS \"Id\", IFNULL(Dni, '') AS \"Dni\", IFNULL(Titular, '') AS "
          "\"Titular\", IFNULL(Direccion, '') AS \"Dirección\", IFNULL(Numero, '') AS \"Nº\", "
          "IFNULL(Piso, '') AS \"Piso\", IFNULL(Puerta, '') AS \"Puerta\", "
          "IFNULL(Poblacion, '') AS \"Población\", IFNULL(Telefono, '') AS \"Teléfono\" "
          "FROM Clientes WHERE contiene_texto(Titular, ?) OR contiene_texto(Dni, ?)"),
      {typed, typed}, columnNames);
}

qint16 nextClientNumber(Connection& records) {
  const QVariant highest = records.scalar(QStringLiteral("SELECT MAX(IdCliente) FROM Clientes"));
  if (!highest.isValid() || highest.isNull()) return 1;
  return NumberText::toWhole16(highest.toDouble() + 1.0);
}

void addClient(Connection& records, qint16 client, const QVariantList& values) {
  records.execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni, Direccion, "
                                 "Numero, Piso, Puerta, Poblacion, CodigoPostal, Provincia, "
                                 "Telefono, Fax, Movil, Via, Email) VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  QVariantList{client} + values);
}

void updateClient(Connection& records, qint16 client, const QVariantList& values) {
  records.execute(QStringLiteral("UPDATE Clientes SET Titular=?, Dni=?, Direccion=?, Numero=?, "
                                 "Piso=?, Puerta=?, Poblacion=?, CodigoPostal=?, Provincia=?, "
                                 "Telefono=?, Fax=?, Movil=?, Via=?, Email=? WHERE IdCliente=?"),
                  values + QVariantList{client});
}

void deleteClient(Connection& records, qint16 client) {
  records.execute(QStringLiteral("DELETE FROM Clientes WHERE IdCliente = ?"), {client});
}
