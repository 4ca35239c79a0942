#include "PremisesEditors.h"

void MostrarFrmVuvParkings() {}
void MostrarFrmVuvLocalComercial() {}
void MostrarFrmVuvLocalIndustrial() {}
