#pragma once

#include "frame/windows/Icons.h"

#include <QString>
#include <QStyle>

class QPushButton;
class QWidget;

// The shared window routines that the editor's windows use, in one place.
namespace EditorServices {

// Lets only digits and backspace reach the field (and the field's editor,
// for a list with typing).
void acceptDigitsOnly(QWidget* field);
// Lets no key reach the field.
void acceptNoKeys(QWidget* field);

// Opens a logo's link; gives a logo the hand cursor and the link as tooltip.
void openLink(const QString& link);
void linkCursor(QWidget* picture, const QString& link);

// A large button in the bold 12-point font with one of the style's icons;
// name, place and size in twips.
QPushButton* iconButton(QWidget* window, const QString& name, const QString& text,
                        ButtonPicture icon, int left, int top, int width, int height);

}  // namespace EditorServices
