/*
 * Defines the board's three shared data flags, false at the start, and its routines with empty
 * bodies.
 */
#include "MeterBoard.h"

bool CGPConDatos = false;
bool IGMConDatos = false;
bool TierraConDatos = false;

void MarcarPasoCorrecto(Paso) {}
void RestaurarPaso(Paso) {}
void MarcarContadorCorrecto(const QString&) {}
void RestaurarContador() {}
void VaciarContador() {}
void Inicialitzar_Comptadors() {}
void HabilitarTablero(bool) {}
