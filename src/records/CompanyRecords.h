#pragma once

#include "platform/Database.h"

#include <QVariantList>
#include <optional>

// The company (Empresa, always number 1) and its technicians (Tecnicos) in the
// records database.  A failing statement reaches the caller.

// Every Empresa row of number 1.
Rows companyRows(Connection& records);
// The first Empresa row of number 1; none when there is none.
std::optional<Row> loadCompany(Connection& records);

// Writes the company: updates row 1 when it is stored, else inserts it.  The
// values, in this order: Nombre, Dni, DireccionCompleta, Calle, Numero, Piso,
// Puerta, Poblacion, CodigoPostal, Provincia, Telefono, Fax, Movil, Registro,
// EIC, Compañia, Email, Certificado, TextoEIC.  An inserted row gets empty
// Reservado1 to Reservado5.
void saveCompany(Connection& records, const QVariantList& values);

// Every technician, in number order.
Rows techniciansInOrder(Connection& records);
// The Tecnicos rows of one number.
Rows technicianRows(Connection& records, int technician);
// The first Tecnicos row of one number; none when there is none.
std::optional<Row> loadTechnician(Connection& records, int technician);

// Writes a technician as active: updates the rows of its number when there
// are any, else inserts it.  The values, in this order: Nombre, Apellidos,
// Dni, Carnet, Categoria.
void saveTechnician(Connection& records, int technician, const QVariantList& values);
