#pragma once

#include "store/DatosProyecto.h"

#include <QString>

// The five supply classes as the board and the class choice handle them:
// list capacity, configured count, row counters and the record columns.
namespace SupplyClasses {

// True for the classes 1 to 5.
constexpr bool isClass(int kind) { return kind >= 1 && kind <= 5; }

// Rows of the class's list (4, 2, 20, 10, 40); 0 for no class.
int capacity(int kind);

// The configured count of the class (maxserveiscomuns ... maxvivendas).
qint16& configuredCount(int kind);
// The row counter IndiceFila... of the class.
qint16& rowCounter(int kind);
// The row under edit IndiceModificacion... of the class.
qint16& rowUnderEdit(int kind);

// Descripcio... and Longitud... of a record of the class.
QString description(int kind, int row);
qint16 length(int kind, int row);

// Whether a board position names a complete record: class 1 to 5 and a
// record whose length is not 0.
bool positionDone(int position);

// The number of positions 0 .. TotalContadores - 1 of the class that name a
// complete record.
qint16 completeRecords(int kind);

// Removes row `row` from the class's list, column by column: the rows behind
// it move down one place and the last row takes the empty values.
void removeRow(int kind, int row);

}  // namespace SupplyClasses
