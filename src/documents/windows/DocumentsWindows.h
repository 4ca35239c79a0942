#pragma once

// Shows the print, PDF and signature dialog.
void showFrmImprimir();
