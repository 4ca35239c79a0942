#pragma once

#include <QString>
#include <QWidget>

class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;

// What the three head dialogs share: a fixed window without a close box,
// "Aceptar" and "Cancelar", and the field readings.
class HeadDialog : public QWidget {
  Q_OBJECT

 protected:
  // A close request from outside the dialog (the window manager's close, a
  // close() call) is its "Cancelar": the board is enabled again and the step
  // restored.  The dialog's own buttons unload it without one.
  void closeEvent(QCloseEvent* event) override;

  HeadDialog(const QString& name, const QString& caption, int width, int height);

  // A list with typing (numeric lists take digits and backspace only) and
  // its caption label on the left.
  QComboBox* numericList(const QString& name, const QString& label, const QStringList& items,
                         int top);
  QLabel* caption(const QString& name, const QString& text, int left, int top, int width);

  // A field's text as a whole number; 0 when the text is empty.
  static qint16 wholeOrZero(const QString& text);
  // A whole number as a field shows it; the empty text for 0 when asked.
  static QString shown(qint16 value, bool emptyForZero = false);

  QPushButton* cmdAceptar_ = nullptr;
  QPushButton* cmdCancelar_ = nullptr;
};
