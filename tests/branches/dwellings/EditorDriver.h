#pragma once

// Drives a branch editor through its controls, as a person would, on a real
// local database and the project in memory.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editorkit/frmCaidaTension.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "support/Controls.h"
#include "support/ScriptedBoxes.h"
#include "support/TempProgramFolder.h"

namespace editor_driver {

// Picks an entry of a list as a click on it does.
inline void pick(QComboBox* list, const QString& text) {
  const int index = list->findText(text, Qt::MatchExactly);
  ASSERT_GE(index, 0) << "no entry " << text.toStdString() << " in "
                      << list->objectName().toStdString();
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// Clicks a list whose text was typed (no entry picked).
inline void clickList(QComboBox* list) { emit list->activated(list->currentIndex()); }

inline void leave(QWidget* field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}

// Types characters into a field key by key; refused keys never reach it.
inline void typeKeys(QWidget* field, const QString& keys) {
  QWidget* target = field;
  if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
    target = list->lineEdit();
  for (const QChar c : keys) {
    const int key = c.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

inline void click(QPushButton* button) { button->click(); }

// Lets windows closed by their own buttons go.
inline void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Closes the limits window that an editor may have left open.
inline void closeLimitsWindow() {
  FormInstance<frmCaidaTension>::unload();
  settle();
}

inline QStringList items(QComboBox* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
  return out;
}

inline bool isRed(QLabel* label) { return label->styleSheet().contains(QStringLiteral("red")); }

}  // namespace editor_driver
