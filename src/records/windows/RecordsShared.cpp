/*
 * Gives the record windows a common field look, placing, identity number check and reading of what
 * their controls hold. The functions keep no state between calls. An identity number is meant to
 * be cleaned first; its length and first character then choose the validator.
 */
#include "records/windows/RecordsShared.h"

#include "frame/IdentityNumbers.h"
#include "frame/windows/MainWindow.h"
#include "platform/FormInstance.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QSignalBlocker>

void setFieldLook(QLineEdit* field, double points) {
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, QColor(192, 255, 255));
  field->setPalette(palette);
  field->setFont(WindowLayout::font(points));
}

void centreOverMainWindow(QWidget* window) {
  QRect area;
  if (QWidget* menu = MainWindow::get(); menu && menu->isVisible())
    area = menu->frameGeometry();
  else if (QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  // With neither a visible main window nor a screen, the area is invalid and the window stays
  // where it is. The window's own half size is taken off the area's centre.
  if (area.isValid()) window->move(area.center() - window->rect().center());
}

QString cleanIdentityNumber(const QString& text) {
  // For example " 12.345.678-z" becomes "12345678Z".
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char(' '));
  cleaned.remove(QLatin1Char('-'));
  cleaned.remove(QLatin1Char('.'));
  return cleaned.toUpper();
}

IdentityCheck identityCheckFor(const QString& cleaned) {
  // Tested first, so front() is not called on an empty text. Of nine characters, a leading digit
  // means Nif and anything else, as in "X1234567L", CifNie.
  if (cleaned.size() != 9) return IdentityCheck::WrongLength;
  const QChar first = cleaned.front();
  return (first >= QLatin1Char('0') && first <= QLatin1Char('9')) ? IdentityCheck::Nif
                                                                  : IdentityCheck::CifNie;
}

bool identityNumberPasses(const QString& cleaned) {
  switch (identityCheckFor(cleaned)) {
    case IdentityCheck::Nif: return ValidarNIF(cleaned);
    case IdentityCheck::CifNie: return ValidarCIFNIE(cleaned);
    case IdentityCheck::WrongLength: break;
  }
  return false;
}

void setTextThenRun(QLineEdit* field, const QString& text, const std::function<void()>& onChange) {
  const QString before = field->text();
  {
    // Keeps the connected textChanged handlers from running as well. The field is read back
    // afterwards instead of comparing with the given text, because its length limit may have cut
    // it.
    const QSignalBlocker quiet(field);
    field->setText(text);
  }
  if (field->text() != before) onChange();
}

QStringList fieldValues(const QWidget* window) {
  QStringList values;
  // Children come in a fixed order while none are added, removed or restacked, so two readings can
  // be compared entry by entry.
  for (const QLineEdit* field : window->findChildren<QLineEdit*>())
    values << field->objectName() + QLatin1Char('=') + field->text();
  for (const QComboBox* list : window->findChildren<QComboBox*>())
    values << list->objectName() + QLatin1Char('=') + list->currentText();
  for (const QAbstractButton* option : window->findChildren<QAbstractButton*>())
    if (option->isCheckable())
      values << option->objectName() +
                    (option->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off"));
  return values;
}
