#pragma once

#include <QString>

class QComboBox;
class Connection;

// Fillers of the drop-down lists that several windows share.  None of them
// catches a failure: it goes to the caller, and what was added stays added.

// Empties both lists and fills them with the clients of Clientes ordered by
// name: the name into cboNombres, its number into cboIds at the same index.
void CargarComboClientes(QComboBox* cboNombres, QComboBox* cboIds, Connection& Conexion);

// Adds the street types of Vias (local database) in name order, without
// emptying the list first, and selects "Carrer" (or nothing).
void CargarComboVias(QComboBox* cbo);

// Adds the four cable types that every branch editor offers.
void CargarComboCables(QComboBox* cbo);

// Selects the first entry equal to Texto without regard to case; nothing when
// none is; leaves the list alone for a text of blanks.
void SeleccionarCombo(QComboBox* cbo, const QString& Texto);
