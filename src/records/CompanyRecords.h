#pragma once

#include <QString>
#include <optional>
#include <vector>

// The company (Empresa, always number 1) and its technicians (Tecnicos) in the
// records database.  A failing statement reaches the caller.

// A company row.  A column without a value reads as an empty text.
struct Company {
  QString name;            // Nombre
  QString identityNumber;  // Dni
  QString fullAddress;     // DireccionCompleta
  QString street;          // Calle
  QString number;          // Numero
  QString floor;           // Piso
  QString door;            // Puerta
  QString town;            // Poblacion
  QString postcode;        // CodigoPostal
  QString province;        // Provincia
  QString telephone;       // Telefono
  QString fax;             // Fax
  QString mobile;          // Movil
  QString registration;    // Registro
  QString eic;             // EIC
  QString utility;         // Compañia
  QString email;           // Email
  QString certificate;     // Certificado
  QString eicText;         // TextoEIC
};

// A technician row.  A column without a value reads as an empty text.
struct Technician {
  int id = 0;              // IdTecnico
  QString name;            // Nombre
  QString surnames;        // Apellidos
  QString identityNumber;  // Dni
  QString licence;         // Carnet
  QString category;        // Categoria
};

// The first company row of number 1; none when there is none.
std::optional<Company> loadCompany();
// The company when exactly one row of number 1 is stored; none otherwise.
std::optional<Company> soleCompany();

// Writes the company and the given technicians together, in one transaction:
// all of them or none.  The company updates row 1 when it is stored, else is
// inserted with empty Reservado1 to Reservado5.  Each technician is written
// as active: the rows of its number are updated when there are any, else it
// is inserted.
void saveCompany(const Company& company, const std::vector<Technician>& technicians);

// Every technician, in number order.
std::vector<Technician> techniciansInOrder();
// The first Tecnicos row of one number; none when there is none.
std::optional<Technician> loadTechnician(int technician);
