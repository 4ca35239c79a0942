#pragma once

#include "platform/Rows.h"

#include <QString>
#include <QStringList>

class QComboBox;

// Fillers of the drop-down lists that several windows share.  None of them
// catches a failure: it goes to the caller, and what was added stays added.

// Empties both lists and fills them with the client rows (of Clientes, in the
// order given): the name (Titular) into cboNombres, its number (IdCliente)
// into cboIds at the same index.
void CargarComboClientes(QComboBox* cboNombres, QComboBox* cboIds, const Rows& Clientes);

// Adds the street type rows (of Vias, in the order given) by their Nombre,
// without emptying the list first, and selects "Carrer" (or nothing).
void CargarComboVias(QComboBox* cbo, const Rows& Vias);

// The four cable types that every branch editor offers, in their order.
QStringList cableTypes();

// Adds the four cable types that every branch editor offers.
void CargarComboCables(QComboBox* cbo);

// Selects the first entry equal to Texto without regard to case; nothing when
// none is; leaves the list alone for a text of blanks.
void SeleccionarCombo(QComboBox* cbo, const QString& Texto);
