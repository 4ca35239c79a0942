#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

// Fills the fuse list and the cross-section list of the general supply line
// with the cables of `AmpersSeccio` that carry at least the given current (a
// text with the decimal comma), lowest current first: per cable its fuse, and
// its four- and three-conductor designations.  Puts the conduit diameter of
// the first cable into the conduit field.  Both lists are emptied first and
// no entry is selected; when no cable carries the current, the lists stay
// empty and the conduit field keeps its text.  A failure is shown at the end
// in a box titled "Modulo auxiliar".
void CargarSeccionesVUV(QComboBox* Fusibles, QComboBox* Secciones, QLineEdit* DiametroTubo,
                        const QString& Intensidad);
