#include "frame/windows/AcceptCancelKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace {

bool isPairKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Keeps Enter and Esc for an open popup.  A key is offered to the focused
// control (as a shortcut override) before the shortcuts are tried; a popup
// that is open claims these keys there, so the window's shortcuts are not
// tried and the key press goes to the popup.  The popup's own handling of
// the override runs after this (a list may close and pick its item in it),
// so the popup is looked at before that.
class PopupKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isPairKey(key->key()) && QApplication::activePopupWidget()) key->accept();
    return false;
  }
};

void keepPairKeysForPopups() {
  static QPointer<PopupKeys> filter;
  if (filter) return;
  filter = new PopupKeys(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

// The buttons of a window's pair, kept beside its shortcuts.
class KeyPair : public QObject {
 public:
  using QObject::QObject;

  QPointer<QWidget> window;
  QPointer<QPushButton> accept, cancel, otherCancel;
  std::function<bool()> mayCancel;
};

KeyPair* keyPairOf(QWidget* window) {
  for (QObject* child : window->children())
    if (auto* pair = dynamic_cast<KeyPair*>(child)) return pair;
  return nullptr;
}

bool pressable(const QPushButton* button) {
  return button && button->isVisible() && button->isEnabled();
}

void press(QPushButton* button) {
  if (!pressable(button)) return;
  button->setFocus(Qt::OtherFocusReason);
  // The field's end of edit may have closed the window or turned the button
  // off.
  if (pressable(button)) button->click();
}

void onEnter(KeyPair* pair) {
  QWidget* focused = QApplication::focusWidget();
  auto* focusedButton = qobject_cast<QPushButton*>(focused);
  if (focusedButton && pair->window && focusedButton->window() == pair->window.data())
    focusedButton->click();
  else
    press(pair->accept.data());
}

void onEscape(KeyPair* pair) {
  const QPointer<QPushButton> cancel =
      pair->cancel && pair->cancel->isVisible() ? pair->cancel : pair->otherCancel;
  if (!pressable(cancel.data())) return;
  if (pair->mayCancel) {
    // The question may take a while (a box with its own loop): the pair and
    // the button are looked at again after it.
    const QPointer<KeyPair> kept(pair);
    if (!pair->mayCancel() || !kept) return;
  }
  press(cancel.data());
}

}  // namespace

void setAcceptCancelKeys(QWidget* window, QPushButton* accept, QPushButton* cancel,
                         QPushButton* otherCancel) {
  keepPairKeysForPopups();
  accept->setDefault(true);
  auto* pair = new KeyPair(window);
  pair->window = window;
  pair->accept = accept;
  pair->cancel = cancel;
  pair->otherCancel = otherCancel;
  // Shortcuts come before the focused control's own key handling (and its
  // key filter); a multi-line text field claims Enter for itself first.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(key), window);
    QObject::connect(shortcut, &QShortcut::activated, pair, [pair] { onEnter(pair); });
  }
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, pair, [pair] { onEscape(pair); });
}

void setEscapeCheck(QWidget* window, std::function<bool()> mayCancel) {
  if (KeyPair* pair = keyPairOf(window)) pair->mayCancel = std::move(mayCancel);
}
