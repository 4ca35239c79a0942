/*
 * Keeps the company's own data, the Empresa row numbered 1, and the technicians of Tecnicos.
 * Loading maps rows to Company and Technician through companyOf and technicianOf. Saving goes the
 * other way in one transaction: the company first, then each technician given, every one updated
 * if its number is already stored and inserted if not. Values are bound by position, so the lists
 * and the column order of the statements must change together.
 */
#include "records/CompanyRecords.h"

#include "frame/Connections.h"
#include "platform/Database.h"

namespace {
const QString kCompanyQuery = QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa=1");
const QString kTechnicianQuery = QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico=?");

Company companyOf(const Row& row) {
  const auto text = [&row](const char* column) { return row.text(QString::fromUtf8(column)); };
  // Filled by position: the order must match the declaration of Company. Nearly all values are
  // texts, so two swapped ones would compile and land in the wrong fields.
  return Company{text("Nombre"),    text("Dni"),       text("DireccionCompleta"),
                 text("Calle"),     text("Numero"),    text("Piso"),
                 text("Puerta"),    text("Poblacion"), text("CodigoPostal"),
                 text("Provincia"), text("Telefono"),  text("Fax"),
                 text("Movil"),     text("Registro"),  text("EIC"),
                 text("Compañia"),  text("Email"),     text("Certificado"),
                 text("TextoEIC")};
}

Technician technicianOf(const Row& row) {
  // Also by position. A Null IdTecnico reads as 0, and Activo is not carried over, so callers
  // cannot tell its value from a Technician.
  return Technician{row.whole(QStringLiteral("IdTecnico")), row.text(QStringLiteral("Nombre")),
                    row.text(QStringLiteral("Apellidos")),  row.text(QStringLiteral("Dni")),
                    row.text(QStringLiteral("Carnet")),     row.text(QStringLiteral("Categoria"))};
}

// Needs the caller's transaction, so that the look-up and the write that depends on it belong
// together.
void writeCompany(Connection& records, const Company& c) {
  // The head (up to Compañia) and the tail (after the reserved columns).
  const QVariantList head = {c.name,     c.identityNumber, c.fullAddress, c.street,
                             c.number,   c.floor,          c.door,        c.town,
                             c.postcode, c.province,       c.telephone,   c.fax,
                             c.mobile,   c.registration,   c.eic,         c.utility};
  // Split from the head because the INSERT puts the reserved columns between the two; the UPDATE
  // leaves those out and joins head and tail directly, 16 + 3 = 19 values.
  const QVariantList tail = {c.email, c.certificate, c.eicText};
  if (!records.select(kCompanyQuery).empty()) {
    records.execute(
        QStringLiteral("UPDATE Empresa SET Nombre=?, Dni=?, DireccionCompleta=?, Calle=?, "
                       "Numero=?, Piso=?, Puerta=?, Poblacion=?, CodigoPostal=?, Provincia=?, "
                       "Telefono=?, Fax=?, Movil=?, Registro=?, EIC=?, \"Compañia\"=?, Email=?, "
                       "Certificado=?, TextoEIC=? WHERE IdEmpresa=1"),
        head + tail);
    return;
  }
  // The INSERT takes 1 number + 16 head + 5 reserved + 3 tail = 25 values, one for each column it
  // names.
  QVariantList row = {1};
  row += head;
  // Only a new row gets its reserved columns written; an update keeps whatever they hold.
  for (int i = 0; i < 5; ++i) row += QString("");
  row += tail;
  records.execute(
      QStringLiteral("INSERT INTO Empresa (IdEmpresa, Nombre, Dni, DireccionCompleta, Calle, "
                     "Numero, Piso, Puerta, Poblacion, CodigoPostal, Provincia, Telefono, Fax, "
                     "Movil, Registro, EIC, \"Compañia\", Reservado1, Reservado2, Reservado3, "
                     "Reservado4, Reservado5, Email, Certificado, TextoEIC) VALUES "
                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      row);
}

void writeTechnician(Connection& records, const Technician& t) {
  const QVariantList values = {t.name, t.surnames, t.identityNumber, t.licence, t.category};
  // Looked up anew for each technician, so if a list holds the same number twice, the second finds
  // the row just inserted and overwrites it.
  if (!records.select(kTechnicianQuery, {t.id}).empty()) {
    // Saving sets Activo to -1 on an existing row too, whatever it held before.
    records.execute(QStringLiteral("UPDATE Tecnicos SET Nombre=?, Apellidos=?, Dni=?, Carnet=?, "
                                   "Categoria=?, Activo=-1 WHERE IdTecnico=?"),
                    values + QVariantList{t.id});
  } else {
    records.execute(QStringLiteral("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, "
                                   "Carnet, Categoria, Activo) VALUES (?, ?, ?, ?, ?, ?, -1)"),
                    QVariantList{t.id} + values);
  }
}
}  // namespace

std::optional<Company> loadCompany() {
  const std::optional<Row> row =
      ConexionPelmor().selectOne(QStringLiteral("SELECT * FROM Empresa WHERE IdEmpresa = 1"));
  if (!row) return std::nullopt;
  return companyOf(*row);
}

std::optional<Company> soleCompany() {
  // Two rows numbered 1 give nothing here, whereas loadCompany still returns a company from the
  // row it gets.
  const Rows rows = ConexionPelmor().select(kCompanyQuery);
  if (rows.size() != 1) return std::nullopt;
  return companyOf(rows.front());
}

void saveCompany(const Company& company, const std::vector<Technician>& technicians) {
  Connection& records = ConexionPelmor();
  // One transaction for all, so a technician that fails does not leave the company saved alone.
  // Technicians absent from the list are neither changed nor deleted, and an empty list writes
  // just the company.
  records.inTransaction([&] {
    writeCompany(records, company);
    for (const Technician& technician : technicians) writeTechnician(records, technician);
  });
}

std::vector<Technician> techniciansInOrder() {
  std::vector<Technician> technicians;
  // There is no filter on Activo: every stored technician is listed, whatever that column holds.
  for (const Row& row :
       ConexionPelmor().select(QStringLiteral("SELECT * FROM Tecnicos ORDER BY IdTecnico")))
    technicians.push_back(technicianOf(row));
  return technicians;
}

std::optional<Technician> loadTechnician(int technician) {
  const std::optional<Row> row = ConexionPelmor().selectOne(
      QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico = ?"), {technician});
  if (!row) return std::nullopt;
  return technicianOf(*row);
}
