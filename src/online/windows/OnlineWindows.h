#pragma once

// Opens the self-update window (modal).
void MostrarFrmActualizar();
