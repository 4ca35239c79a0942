#pragma once

#include <QtGlobal>

class Connection;
class Progress;

// Where a copy run reports its progress (the project list's bar `pgbCopia`).
// A report that the receiver refuses stops the copy.
class CopyProgress {
 public:
  virtual ~CopyProgress() = default;
  virtual void setMaximum(int maximum) = 0;
  virtual void setValue(int value) = 0;
};

// The highest project number there is: numbers are 16-bit.
constexpr int kLastProjectNumber = 32767;

// The next project number: one past the counter of NumProyectoVUV (row Id 1,
// ultimolga), the highest stored project and the highest project number the
// records database links (AsignacionesVUV, CabeceraProyecto2), so that a
// counter or a project database left behind never hands out a number in use.
// Fails without the row, with a Null, and with a clear message when no 16-bit
// number is left.
qint16 nextProjectNumber(Connection& connection);

// Saves the project in memory as a new project: takes the next number and
// saves under it (the save advances NumProyectoVUV), all in one transaction, so a
// number is never issued twice.  Returns the number.  Stops at the first
// failure and hands it on, with nothing written.
qint16 saveAsNewProject(Progress* progress = nullptr);

// Loads stored project `IdVUV` and saves it `NumCopias` times under the next
// numbers.  Progress: maximum NumCopias + 6; values 1 to 6 after the six
// loads, 6 + k after copy k.  Each copy takes its number and advances the
// counter in the same transaction as its save; a failure stops the run and
// is handed on, leaving the copies made before it and the counter past them.
void CrearCopiasProyecto(qint16& IdVUV, qint16& NumCopias, CopyProgress& progreso);
