#pragma once

#include <QtGlobal>

#include <cstdint>

// Opening routines of the project editor's windows.

// Shows the technician choice, the first window of the project editor.
void showFrmTecnicos();

// Shows the meter board (general data window for a new project, owner and
// site window for a modified one).
void showFrmVuvInicial();

// Shows the general data window.
void showFrmMain();

// Shows the branch editor of a supply class (1 common services, 2 car parks,
// 3 commercial premises, 4 industrial premises, 5 dwellings), not modal.
// Any other code does nothing.
void MostrarCalculoDerivacion(int16_t Clase);

// Shows the total-load window.
void showFrmCarregaTotal();

// Hands the project back to the sibling program that started this run.
void VolverAPelmor(qint16 projectNumber);
