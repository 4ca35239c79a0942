#include "frame/windows/Funciones.h"

#include "frame/SystemServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <memory>

bool TeclaNumerica(int16_t KeyAscii) { return (KeyAscii >= 48 && KeyAscii <= 57) || KeyAscii == 8; }

bool TeclaDecimal(int16_t KeyAscii) { return TeclaNumerica(KeyAscii) || KeyAscii == 44; }

bool isNavigationKey(const QKeyEvent& evento) {
  switch (evento.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

KeyFilter* KeyFilter::attachTo(QWidget* campo, Tipo tipo) {
  auto* filtro = new KeyFilter(tipo, campo);
  campo->installEventFilter(filtro);
  return filtro;
}

KeyFilter::KeyFilter(Tipo tipo, QObject* parent) : QObject(parent), tipo_(tipo) {}

int16_t KeyFilter::keyCodeOf(const QKeyEvent& evento) {
  const int key = evento.key();
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    // Moving between fields and closing a dialog are not typing.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return 0;
    // Delete and Insert edit the field (Shift+Delete cuts, Ctrl+Insert
    // copies, Shift+Insert pastes): they type nothing.
    case Qt::Key_Delete:
    case Qt::Key_Insert: return 0;
    default: break;
  }
  if (esAtajoDeEdicion(evento)) return 0;
  // A control key with a letter types its control character (Ctrl+V is 22).
  const Qt::KeyboardModifiers mods = evento.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
      key <= Qt::Key_Z)
    return static_cast<int16_t>(key - Qt::Key_A + 1);
  const QString text = evento.text();
  if (text.isEmpty()) return 0;
  return static_cast<int16_t>(text.at(0).unicode());
}

bool KeyFilter::esAtajoDeEdicion(const QKeyEvent& evento) {
  const Qt::KeyboardModifiers mods =
      evento.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                            Qt::MetaModifier);
  const int key = evento.key();
  if (mods == Qt::ControlModifier)
    return key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X ||
           key == Qt::Key_Z || key == Qt::Key_Insert;
  if (mods == Qt::ShiftModifier) return key == Qt::Key_Insert || key == Qt::Key_Delete;
  return false;
}

bool KeyFilter::textoAceptado(const QString& texto) const {
  for (const QChar c : texto) {
    const int16_t codigo = static_cast<int16_t>(c.unicode());
    if (c.unicode() > 0x7FFF) return false;
    if (!(tipo_ == Numerica ? TeclaNumerica(codigo) : TeclaDecimal(codigo))) return false;
  }
  return true;
}

namespace {

bool esPegar(const QKeyEvent& tecla) {
  const Qt::KeyboardModifiers mods =
      tecla.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                           Qt::MetaModifier);
  return (mods == Qt::ControlModifier && tecla.key() == Qt::Key_V) ||
         (mods == Qt::ShiftModifier && tecla.key() == Qt::Key_Insert);
}

QString textoPortapapeles(QClipboard::Mode modo) {
  const QClipboard* portapapeles = QApplication::clipboard();
  return portapapeles ? portapapeles->text(modo) : QString();
}

}  // namespace

bool KeyFilter::eventFilter(QObject* objeto, QEvent* evento) {
  // Text that comes in by other roads than typing (the clipboard, the
  // selection, a drop) follows the typing rule, all of it or nothing.
  switch (evento->type()) {
    case QEvent::ContextMenu:
      if (auto* campo = qobject_cast<QLineEdit*>(objeto)) {
        const auto& pedido = static_cast<const QContextMenuEvent&>(*evento);
        std::unique_ptr<QMenu> menu(campo->createStandardContextMenu());
        if (QAction* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
          if (!textoAceptado(textoPortapapeles(QClipboard::Clipboard))) pegar->setEnabled(false);
        menu->exec(pedido.globalPos());
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<const QMouseEvent&>(*evento).button() == Qt::MiddleButton &&
          !textoAceptado(textoPortapapeles(QClipboard::Selection)))
        return true;
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      const auto& arrastre = static_cast<const QDropEvent&>(*evento);
      if (!arrastre.mimeData() || !textoAceptado(arrastre.mimeData()->text())) {
        evento->ignore();
        return true;
      }
      break;
    }
    default: break;
  }
  if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
  const auto& tecla = static_cast<const QKeyEvent&>(*evento);
  if (esPegar(tecla)) return !textoAceptado(textoPortapapeles(QClipboard::Clipboard));
  const int16_t codigo = keyCodeOf(tecla);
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
