#pragma once

#include <QtGlobal>

#include <functional>

// Loading a stored project into the project in memory.  Each loader reports
// its own failures in one box titled "Modulo auxiliar" and always returns.

// DadesVUV, DadesVUV2 and the meter board (Contador) of project `IdVUV`.
void CargarDatosGenerales(qint16 IdVUV);

// The supply records of one class, each at the list row its
// SubTipoContador names.
void CargarServeisComuns(qint16 IdVUV);
void CargarParking(qint16 IdVUV);
void CargarLocalComercial(qint16 IdVUV);
void CargarLocalIndustrial(qint16 IdVUV);
void CargarVivenda(qint16 IdVUV);

// Reset (the admissible power and the company snapshot emptied too: an opened
// project holds only what was stored with it), the six loads in their order,
// then `thenOpen` (the windows pass the technician window, the first window
// of the editor).
void CargarProyecto(qint16& IdVUV, const std::function<void()>& thenOpen);

// The company snapshot (nifempre .. emailempre) from the Empresa row 1 of the
// records database, blanks trimmed; a column without a value (Null) gives an
// empty field.  Stops at the first failure (a missing column) and hands it
// on; the fields after it stay empty.
void CargarEmpresa();
