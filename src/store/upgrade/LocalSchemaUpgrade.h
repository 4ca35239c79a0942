#pragma once

#include <QString>

class Connection;

// Brings a local project database made by an earlier version to the layout
// the program expects.  The state of the upgrade lives in the database alone:
// each of the first three steps adds its marker column first, so it runs once
// for a database; the last two run at every start.  Every step is silent:
// it shows nothing, goes on after a failing statement and never stops the
// start-up.

// Whether the table has the column (names without regard to case); false for
// a connection that is not open or a missing table.  Never fails.
bool ExisteCampo(Connection& Conexion, const QString& Tabla, const QString& Campo);

// Marker TempQuisbel1.Dato31: the new columns of DadesVUV2, the fuse column
// and rows of AmpersSeccio, the admissible power of every project, the street
// types "Plaza" and "Glorieta".
void ActualizarBD_Dato31();
// Marker DadesVUV2.TipusEscomesa: the service-connection type and the
// dwellings' basic-grade column.
void ActualizarBD_TipusEscomesa();
// The column DadesVUV.IdCliente, added whenever it is missing; then the
// owner's client number of the projects without one, taken from the records
// database by the owner's name, at the first start at which the records can
// be read (until then TempQuisbel1.IdClientePendiente marks the fill as
// pending).
void ActualizarBD_IdCliente();
// The street type "Paseo", at every start.
void ActualizarBD_Vias();
// The indexes on the project number of DadesVUV and on the project number
// and label of DadesVUV2 (the project list's order), when missing, at every
// start.
void ActualizarBD_Indices();

// The five steps in their order.
void upgradeLocalDatabase();
