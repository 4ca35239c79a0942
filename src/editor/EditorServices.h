#pragma once

#include <QString>

class QWidget;

// The shared window routines that the editor's windows use, in one place.
namespace EditorServices {

// Opens the branch editor of a supply class (1 to 5); any other class opens
// nothing.
void openBranchEditor(int tipo);

// Lets only digits and backspace reach the field (and the field's editor,
// for a list with typing).
void acceptDigitsOnly(QWidget* field);
// Lets no key reach the field.
void acceptNoKeys(QWidget* field);

// Opens a logo's link; gives a logo the hand cursor and the link as tooltip.
void openLink(const QString& link);
void linkCursor(QWidget* picture, const QString& link);

// Enables or disables the main window, when it is loaded.
void enableMainWindow(bool enabled);

}  // namespace EditorServices
