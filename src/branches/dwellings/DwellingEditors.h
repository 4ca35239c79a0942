#pragma once

// Show the branch editors of common services (class 1) and dwellings (class 5).
void showFrmVuvServiciosComunes();
void showFrmVuvViviendas();
