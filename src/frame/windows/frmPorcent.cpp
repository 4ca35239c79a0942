#include "frame/windows/frmPorcent.h"

#include "frame/windows/WindowLayout.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace {

// A screen's frame interval: repaints closer together are never seen.
constexpr qint64 kFrameMilliseconds = 16;

QPointer<frmPorcent>& progressSlot() {
  static QPointer<frmPorcent> form;
  return form;
}

std::function<void(const frmPorcent&)>& observerSlot() {
  static std::function<void(const frmPorcent&)> observer;
  return observer;
}

frmPorcent& openWindow() {
  frmPorcent* form = progressSlot().data();
  if (!form) throw AppError(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
  return *form;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& family, QRect twips) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(WindowLayout::rect(twips.x(), twips.y(), twips.width(), twips.height()));
  label->setAlignment(Qt::AlignCenter);
  QFont font(family, 9);
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 192));
  label->setPalette(palette);
  return label;
}

}  // namespace

frmPorcent::frmPorcent() : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("frmPorcent"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  Porcent = makeLabel(this, "Porcent", QStringLiteral("DejaVu Sans"), QRect(2355, 45, 735, 255));
  BarraProgreso = new QProgressBar(this);
  BarraProgreso->setObjectName(QStringLiteral("BarraProgreso"));
  BarraProgreso->setGeometry(WindowLayout::rect(15, 330, 5445, 225));
  BarraProgreso->setTextVisible(false);
  BarraProgreso->setMinimum(0);
  lbComentario =
      makeLabel(this, "lbComentario", QStringLiteral("Arial"), QRect(30, 705, 5370, 255));
  lbComentario->setText(QStringLiteral("."));
}

frmPorcent* FormularioProgreso() { return progressSlot().data(); }

// The window is built once and kept, hidden, between reports: each opening
// sets it back to how a new one looks.
frmPorcent& keptWindow() {
  static QPointer<frmPorcent> kept;
  if (!kept) kept = new frmPorcent();
  return *kept;
}

void IniciarProgreso(int Maximo, const QString& Titulo) {
  frmPorcent* form = &keptWindow();
  progressSlot() = form;
  // The client area is 1200 twips high; a title adds its bar above it (the
  // whole window then measures 1485 twips).  The flags are set only when
  // they change: setting them again makes the window anew.
  const Qt::WindowFlags flags = Titulo.isEmpty()
                                    ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint
                                    : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (form->windowFlags() != flags) form->setWindowFlags(flags);
  form->setWindowTitle(Titulo);
  form->setFixedSize(WindowLayout::px(5565), WindowLayout::px(1200));
  WindowLayout::centreOnScreen(form);
  form->Porcent->setText(QStringLiteral("0 %"));
  form->lbComentario->setText(QStringLiteral("."));
  form->BarraProgreso->setValue(0);
  form->BarraProgreso->setMaximum(Maximo);
  form->sincePainted.invalidate();
  form->show();
}

void AvanzarProgreso(const QVariant& Comentario) {
  frmPorcent& form = openWindow();
  const int value = form.BarraProgreso->value() + 1;
  const int maximum = form.BarraProgreso->maximum();
  if (value > maximum) throw AppError(380, QStringLiteral("Valor de propiedad no válido"));
  // The bar repaints itself at once as it grows: the window takes the new
  // values without drawing and is drawn as a whole, when it is time.
  form.setUpdatesEnabled(false);
  form.BarraProgreso->setValue(value);
  const float share = static_cast<float>(value) * 100.0f / static_cast<float>(maximum);
  const double shown = NumberText::roundHalfAwayFromZero(static_cast<double>(share), 0);
  form.Porcent->setText(QString::number(static_cast<long long>(shown)) + QLatin1Char('%'));
  form.lbComentario->setText(Comentario.toString());
  form.setUpdatesEnabled(true);  // what is not drawn now is drawn when the program next waits
  if (value == maximum || !form.sincePainted.isValid() ||
      form.sincePainted.elapsed() >= kFrameMilliseconds) {
    form.repaint();
    form.sincePainted.start();
  }
  if (observerSlot()) observerSlot()(form);
}

void setProgressObserver(std::function<void(const frmPorcent&)> observer) {
  observerSlot() = std::move(observer);
}

void CerrarProgreso() {
  frmPorcent& form = openWindow();
  progressSlot().clear();
  form.hide();
}

namespace {
class ProgressWindow : public Progress {
 public:
  void start(int maximum, const QString& title) override { IniciarProgreso(maximum, title); }
  void advance(const QString& comment) override { AvanzarProgreso(comment); }
  void finish() override { CerrarProgreso(); }
  void abandon() override {
    if (FormularioProgreso()) CerrarProgreso();
  }
};

class RunProgressWindow : public Progress {
 public:
  void start(int maximum, const QString& title) override {
    stop_ = false;
    IniciarProgreso(maximum, title);
    running_ = true;
    keepAlive();
  }
  void advance(const QString& comment) override {
    // The count of a run's steps is read before it; a step more than it
    // counted is shown, not refused.
    if (frmPorcent* form = FormularioProgreso();
        form && form->BarraProgreso->value() >= form->BarraProgreso->maximum())
      form->BarraProgreso->setMaximum(form->BarraProgreso->value() + 1);
    AvanzarProgreso(comment);
    keepAlive();
  }
  void finish() override {
    running_ = false;
    CerrarProgreso();
  }
  void abandon() override {
    running_ = false;
    if (FormularioProgreso()) CerrarProgreso();
  }
  // Posted events, timers, repaints and the window system's events (a
  // close request among them) are handled now: a window must not be closed
  // and deleted under the run that it started (the print dialog refuses its
  // close while its run goes on).
  void keepAlive() override {
    if (running_) QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  bool stopRequested() const override { return stop_; }

  bool requestStop() {
    if (!running_) return false;
    stop_ = true;
    return true;
  }

 private:
  bool running_ = false;
  bool stop_ = false;
};

RunProgressWindow& theRunProgressWindow() {
  static RunProgressWindow window;
  return window;
}
}  // namespace

Progress& progressWindow() {
  static ProgressWindow window;
  return window;
}

Progress& runProgressWindow() { return theRunProgressWindow(); }

bool requestRunStop() { return theRunProgressWindow().requestStop(); }
