#include "records/CompanyRecords.h"

namespace {
const QString kCompanyQuery = QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa=1");
const QString kTechnicianQuery = QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico=?");
}  // namespace

Rows companyRows(Connection& records) { return records.select(kCompanyQuery); }

std::optional<Row> loadCompany(Connection& records) {
  return records.selectOne(QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa = 1"));
}

void saveCompany(Connection& records, const QVariantList& values) {
  if (!companyRows(records).empty()) {
    records.execute(
        QStringLiteral("UPDATE Empresa SET Nombre=?, Dni=?, DireccionCompleta=?, Calle=?, "
                       "Numero=?, Piso=?, Puerta=?, Poblacion=?, CodigoPostal=?, Provincia=?, "
                       "Telefono=?, Fax=?, Movil=?, Registro=?, EIC=?, \"Compañia\"=?, Email=?, "
                       "Certificado=?, TextoEIC=? WHERE IdEmpresa=1"),
        values);
    return;
  }
  // The head (up to Compañia), five empty reserved columns, then the tail.
  constexpr int kHead = 16;
  QVariantList row = {1};
  row += values.mid(0, kHead);
  for (int i = 0; i < 5; ++i) row += QString("");
  row += values.mid(kHead);
  records.execute(
      QStringLiteral("INSERT INTO Empresa (IdEmpresa, Nombre, Dni, DireccionCompleta, Calle, "
                     "Numero, Piso, Puerta, Poblacion, CodigoPostal, Provincia, Telefono, Fax, "
                     "Movil, Registro, EIC, \"Compañia\", Reservado1, Reservado2, Reservado3, "
                     "Reservado4, Reservado5, Email, Certificado, TextoEIC) VALUES "
                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      row);
}

Rows techniciansInOrder(Connection& records) {
  return records.select(QStringLiteral("SELECT * FROM Tecnicos ORDER BY IdTecnico"));
}

Rows technicianRows(Connection& records, int technician) {
  return records.select(kTechnicianQuery, {technician});
}

std::optional<Row> loadTechnician(Connection& records, int technician) {
  return records.selectOne(QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico = ?"),
                           {technician});
}

void saveTechnician(Connection& records, int technician, const QVariantList& values) {
  if (!technicianRows(records, technician).empty()) {
    records.execute(QStringLiteral("UPDATE Tecnicos SET Nombre=?, Apellidos=?, Dni=?, Carnet=?, "
                                   "Categoria=?, Activo=-1 WHERE IdTecnico=?"),
                    values + QVariantList{technician});
  } else {
    records.execute(QStringLiteral("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, "
                                   "Carnet, Categoria, Activo) VALUES (?, ?, ?, ?, ?, ?, -1)"),
                    QVariantList{technician} + values);
  }
}
