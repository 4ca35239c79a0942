#include "frame/windows/AcceptCancelKeys.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

namespace {

void press(QPushButton* button) {
  if (!button || !button->isVisible() || !button->isEnabled()) return;
  button->setFocus(Qt::OtherFocusReason);
  // The field's end of edit may have closed the window or turned the button
  // off.
  if (button->isVisible() && button->isEnabled()) button->click();
}

}  // namespace

void setAcceptCancelKeys(QWidget* window, QPushButton* accept, QPushButton* cancel,
                         QPushButton* otherCancel) {
  accept->setDefault(true);
  const QPointer<QPushButton> acceptButton(accept);
  const QPointer<QPushButton> cancelButton(cancel);
  const QPointer<QPushButton> otherCancelButton(otherCancel);
  const QPointer<QWidget> owner(window);
  // Shortcuts come before the focused control's own key handling (and its
  // key filter); a multi-line text field claims Enter for itself first.
  auto onEnter = [acceptButton, owner] {
    QWidget* focused = QApplication::focusWidget();
    auto* focusedButton = qobject_cast<QPushButton*>(focused);
    if (focusedButton && owner && focusedButton->window() == owner.data())
      focusedButton->click();
    else
      press(acceptButton.data());
  };
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(key), window);
    QObject::connect(shortcut, &QShortcut::activated, window, onEnter);
  }
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, [cancelButton, otherCancelButton] {
    if (cancelButton && cancelButton->isVisible())
      press(cancelButton.data());
    else
      press(otherCancelButton.data());
  });
}
