#pragma once

#include "frame/windows/WindowLayout.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

// Helpers that the company window and the client register share.

// The look of an input field: light cyan background and the given font.
void setFieldLook(QLineEdit* field, double points = 12.0);

// Places a window in the middle of the main window (of the screen when there
// is no main window).
void centreOverMainWindow(QWidget* window);

// The identity number as the checks see it: trimmed, without any blank, "-"
// or ".", in upper case.
QString cleanIdentityNumber(const QString& text);

// Which check a cleaned identity number goes through.
enum class IdentityCheck { Nif, CifNie, WrongLength };
IdentityCheck identityCheckFor(const QString& cleaned);
// The result of that check (false for a wrong length).
bool identityNumberPasses(const QString& cleaned);

// What the user can change in a window's controls: the text of every field
// and list and the state of every option, each with the control's name.
// Two readings differ when something was typed or chosen in between.
QStringList fieldValues(const QWidget* window);

// Writes a field's text from code and then, when the text changed, runs its
// change handler directly, so that a failure of the handler reaches the
// routine that wrote the field.
void setTextThenRun(QLineEdit* field, const QString& text, const std::function<void()>& onChange);
