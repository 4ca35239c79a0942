#pragma once

// Shows the technician choice, the first window of the project editor.
void MostrarFrmTecnicos();
