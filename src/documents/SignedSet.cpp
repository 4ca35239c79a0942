#include "frmImprimir.h"

// Signing the documents is not available in this version yet: the button
// does nothing.
void FirmarDocumentosSeleccionados(frmImprimir& dialogo) { Q_UNUSED(dialogo); }
