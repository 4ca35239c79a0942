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

bool isNavigationKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

KeyFilter* KeyFilter::attachTo(QWidget* field, Tipo kind) {
  auto* filter = new KeyFilter(kind, field);
  field->installEventFilter(filter);
  return filter;
}

KeyFilter::KeyFilter(Tipo kind, QObject* parent) : QObject(parent), tipo_(kind) {}

int16_t KeyFilter::keyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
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
  if (isEditShortcut(event)) return 0;
  // A control key with a letter types its control character (Ctrl+V is 22).
  const Qt::KeyboardModifiers mods = event.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
      key <= Qt::Key_Z)
    return static_cast<int16_t>(key - Qt::Key_A + 1);
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  return static_cast<int16_t>(text.at(0).unicode());
}

bool KeyFilter::isEditShortcut(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
  const int key = event.key();
  if (mods == Qt::ControlModifier)
    return key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X ||
           key == Qt::Key_Z || key == Qt::Key_Insert;
  if (mods == Qt::ShiftModifier) return key == Qt::Key_Insert || key == Qt::Key_Delete;
  return false;
}

bool KeyFilter::acceptedText(const QString& content) const {
  for (const QChar c : content) {
    const int16_t code = static_cast<int16_t>(c.unicode());
    if (c.unicode() > 0x7FFF) return false;
    if (!(tipo_ == Numerica ? TeclaNumerica(code) : TeclaDecimal(code))) return false;
  }
  return true;
}

namespace {

bool esPegar(const QKeyEvent& tecla) {
  const Qt::KeyboardModifiers mods = tecla.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
  return (mods == Qt::ControlModifier && tecla.key() == Qt::Key_V) ||
         (mods == Qt::ShiftModifier && tecla.key() == Qt::Key_Insert);
}

QString clipboardText(QClipboard::Mode mode) {
  const QClipboard* systemClipboard = QApplication::clipboard();
  return systemClipboard ? systemClipboard->text(mode) : QString();
}

}  // namespace

bool KeyFilter::eventFilter(QObject* object, QEvent* event) {
  // Text that comes in by other roads than typing (the clipboard, the
  // selection, a drop) follows the typing rule, all of it or nothing.
  switch (event->type()) {
    case QEvent::ContextMenu:
      if (auto* field = qobject_cast<QLineEdit*>(object)) {
        const auto& request = static_cast<const QContextMenuEvent&>(*event);
        std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        if (QAction* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
          if (!acceptedText(clipboardText(QClipboard::Clipboard))) pegar->setEnabled(false);
        menu->exec(request.globalPos());
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<const QMouseEvent&>(*event).button() == Qt::MiddleButton &&
          !acceptedText(clipboardText(QClipboard::Selection)))
        return true;
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      const auto& arrastre = static_cast<const QDropEvent&>(*event);
      if (!arrastre.mimeData() || !acceptedText(arrastre.mimeData()->text())) {
        event->ignore();
        return true;
      }
      break;
    }
    default: break;
  }
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(object, event);
  const auto& tecla = static_cast<const QKeyEvent&>(*event);
  if (esPegar(tecla)) return !acceptedText(clipboardText(QClipboard::Clipboard));
  const int16_t code = keyCodeOf(tecla);
  if (code == 0) return false;  // a key that types nothing goes through
  const bool accepted = tipo_ == Numerica ? TeclaNumerica(code) : TeclaDecimal(code);
  if (accepted) return false;
  if (code == 13) {
    // Enter never reaches the field, but the window still gets it, so that
    // its default button answers as before.
    if (auto* field = qobject_cast<QWidget*>(object); field && field->window() != field)
      QApplication::sendEvent(field->window(), event);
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
