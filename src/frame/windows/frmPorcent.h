#pragma once

#include "frame/Progress.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;

// The progress window that a long save shows while it writes.
class frmPorcent : public QWidget {
 public:
  frmPorcent();

  QLabel* Porcent = nullptr;
  QProgressBar* BarraProgreso = nullptr;
  QLabel* lbComentario = nullptr;

  // Since the window's last repaint at a step (invalid before the first).
  QElapsedTimer sincePainted;
};

// The progress window now open (nullptr when none is).
frmPorcent* FormularioProgreso();

// Opens the progress window for `Maximo` steps, as a new one looks (the
// window is built once and kept, hidden, between reports); an empty title
// gives a window without a title bar.  Shows "0 %".
void IniciarProgreso(int Maximo, const QString& Titulo);
// One step more: the bar, the percentage ("17%") and the comment.  The
// window is repainted at once no more often than the screen shows a frame
// (a step sooner after the last repaint is drawn with the next one, or when
// the program next waits), and always at the last step.  Fails with no
// window open or past the maximum.
void AvanzarProgreso(const QVariant& Comentario);
// Closes (hides) the progress window; fails when none is open.
void CerrarProgreso();

// The progress window as a routine's progress report.
Progress& progressWindow();

// The progress window as the report of a run that keeps the windows alive
// (the document runs): after each step, and between two parts of one, the
// program handles what waits (repaints, timers, a close request) before the
// run goes on; a step past the maximum widens the bar.  A stop request made
// while it is open (requestRunStop) holds until the next start.
Progress& runProgressWindow();

// Asks the run reporting to runProgressWindow() to stop after the step it is
// on.  False when no such run is going.
bool requestRunStop();

// Called after each step has been shown (tests watch a save's progress).
void setProgressObserver(std::function<void(const frmPorcent&)> observer);
