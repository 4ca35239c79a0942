#include "frame/windows/Funciones.h"

#include "frame/SystemServices.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

bool TeclaNumerica(int16_t KeyAscii) { return (KeyAscii >= 48 && KeyAscii <= 57) || KeyAscii == 8; }

bool TeclaDecimal(int16_t KeyAscii) { return TeclaNumerica(KeyAscii) || KeyAscii == 44; }

bool TeclaDeNavegacion(const QKeyEvent& evento) {
  switch (evento.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

FiltroTeclas* FiltroTeclas::instalar(QWidget* campo, Tipo tipo) {
  auto* filtro = new FiltroTeclas(tipo, campo);
  campo->installEventFilter(filtro);
  return filtro;
}

FiltroTeclas::FiltroTeclas(Tipo tipo, QObject* parent) : QObject(parent), tipo_(tipo) {}

int16_t FiltroTeclas::codigoTecla(const QKeyEvent& evento) {
  const int key = evento.key();
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    // Moving between fields and closing a dialog are not typing.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return 0;
    default: break;
  }
  // A control key with a letter types its control character (Ctrl+V is 22).
  const Qt::KeyboardModifiers mods = evento.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
      key <= Qt::Key_Z)
    return static_cast<int16_t>(key - Qt::Key_A + 1);
  const QString text = evento.text();
  if (text.isEmpty()) return 0;
  return static_cast<int16_t>(text.at(0).unicode());
}

bool FiltroTeclas::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
  const auto& tecla = static_cast<const QKeyEvent&>(*evento);
  const int16_t codigo = codigoTecla(tecla);
  if (codigo == 0) return false;  // a key that types nothing goes through
  const bool aceptada = tipo_ == Numerica ? TeclaNumerica(codigo) : TeclaDecimal(codigo);
  if (aceptada) return false;
  if (codigo == 13) {
    // Enter never reaches the field, but the window still gets it, so that
    // its default button answers as before.
    if (auto* campo = qobject_cast<QWidget*>(objeto); campo && campo->window() != campo)
      QApplication::sendEvent(campo->window(), evento);
  }
  return true;
}

bool FormularioCargado(const QWidget* Formulario) {
  if (!Formulario) return false;
  const QWidgetList loaded = QApplication::allWidgets();
  for (const QWidget* w : loaded)
    if (w == Formulario) return true;
  return false;
}

void AbrirEnlace(const QString& Url) { AbrirDocumento(Url); }

void CursorEnlace(QWidget* Logo, const QString& TextoAyuda) {
  // The hand pointer is read from the program's cursor file; where it is
  // missing or unreadable the system's own hand stands in for it.
  const QPixmap picture(QStringLiteral("h_point.cur"));
  Logo->setCursor(picture.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(picture, 0, 0));
  Logo->setToolTip(TextoAyuda);
}
