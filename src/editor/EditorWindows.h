#pragma once

#include <QtGlobal>

// Opening routines of the project editor's windows.

// Shows the technician choice, the first window of the project editor.
void MostrarFrmTecnicos();

// Shows the meter board (general data window for a new project, owner and
// site window for a modified one).
void MostrarFrmVuvInicial();

// Shows the general data window.
void MostrarFrmMain();

// Shows the total-load window.
void MostrarFrmCarregaTotal();

// Hands the project back to the sibling program that started this run.
void VolverAPelmor(qint16 NumeroProyecto);

// Shows the voltage-drop limits window without waiting; when it is already
// open it comes to the front.  One window only.
void MostrarFrmCaidaTension();

// The alarm of a voltage-drop check that found its limit exceeded: while the
// warning AvisoCaidaTension is armed, shows the limits window and disarms it;
// otherwise shows nothing.
void AvisarCaidaTension();
