/*
 * Builds the frame that the head dialogs have in common and converts between field texts and whole
 * numbers. Any outside close is routed through the Cancelar button, so a derived dialog needs its
 * cancel logic in that button's handler only.
 */
#include "editor/HeadDialogs.h"

#include "editorkit/EditorServices.h"
#include "frame/windows/AcceptCancelKeys.h"
#include "frame/windows/Icons.h"
#include "frame/windows/WindowLayout.h"
#include "platform/NumberText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The buttons hang on the bottom right corner: with width 6000 and height 3000, Aceptar starts at
// 3240 and Cancelar at 4560, both at top 2385.
HeadDialog::HeadDialog(const QString& name, const QString& caption, int width, int height) {
  setObjectName(name);
  setWindowTitle(caption);
  WindowLayout::fixedWindow(this, width, height);
  setFont(WindowLayout::font(8.25));
  cmdAceptar_ = new QPushButton(buttonIcon(ButtonPicture::Accept), QStringLiteral("Aceptar"), this);
  WindowLayout::place(cmdAceptar_, QStringLiteral("cmdAceptar"), width - 2760, height - 615, 1215,
                      435);
  cmdCancelar_ =
      new QPushButton(buttonIcon(ButtonPicture::Cancel), QStringLiteral("Cancelar"), this);
  WindowLayout::place(cmdCancelar_, QStringLiteral("cmdCancelar"), width - 1440, height - 615, 1215,
                      435);
  setAcceptCancelKeys(this, cmdAceptar_, cmdCancelar_);
}

void HeadDialog::closeEvent(QCloseEvent* event) {
  event->accept();
  // A dialog already unloaded (hidden, waiting for its deletion) has nothing
  // left to cancel.
  if (isVisible()) cmdCancelar_->click();
}

QLabel* HeadDialog::caption(const QString& name, const QString& text, int left, int top,
                            int width) {
  auto* label = new QLabel(text, this);
  WindowLayout::place(label, name, left, top, width, 315);
  return label;
}

// The list must be editable before acceptDigitsOnly runs, which also guards the inner editor.
QComboBox* HeadDialog::numericList(const QString& name, const QString& label,
                                   const QStringList& items, int top) {
  caption(QStringLiteral("lb") + name, label, 240, top + 45, 2055);
  auto* list = new QComboBox(this);
  WindowLayout::place(list, name, 2400, top, 1335, 315);
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->addItems(items);
  // Filling an empty list selects its first entry, so the selection is taken back here.
  list->setCurrentIndex(-1);
  list->setEditText(QString());
  EditorServices::acceptDigitsOnly(list);
  return list;
}

qint16 HeadDialog::wholeOrZero(const QString& text) {
  if (text.isEmpty()) return 0;
  return NumberText::toWhole16(text);
}

// With emptyForZero, 0 gives an empty text, which wholeOrZero reads back as 0.
QString HeadDialog::shown(qint16 value, bool emptyForZero) {
  if (emptyForZero && value == 0) return QString();
  return QString::number(value);
}
