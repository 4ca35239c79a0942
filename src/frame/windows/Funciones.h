#pragma once

#include "platform/FormInstance.h"

#include <QObject>
#include <QString>
#include <cstdint>

class QWidget;

// Small routines that the windows of every subsystem share: the key filters
// of the numeric fields, the test whether a window is loaded, the opening of
// a branch editor and the clickable logos.

// True for the digits (48 to 57) and backspace (8).
bool TeclaNumerica(int16_t KeyAscii);
// True for the digits, the comma (44, the decimal separator) and backspace.
bool TeclaDecimal(int16_t KeyAscii);

// True for the keys that move between fields or answer the window (Tab,
// Shift+Tab, Enter and Escape): a guard that refuses typing lets them pass.
bool isNavigationKey(const class QKeyEvent& event);

// The key filter of a field: installed once on the field, it drops every
// typed character that its routine refuses, before the field sees it.  The
// edit shortcuts (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Shift+Insert,
// Ctrl+Insert, Shift+Delete) go through; text pasted or dropped into the
// field follows the same rule as typed text, and one refused character
// refuses the whole paste, leaving the field as it was.
//
//   KeyFilter::attachTo(txtLongitud, KeyFilter::Numerica);
class KeyFilter : public QObject {
  Q_OBJECT

 public:
  enum Tipo { Numerica, Decimal };

  // Installs a filter on the field; the filter lives as long as the field.
  static KeyFilter* attachTo(QWidget* field, Tipo kind);

  KeyFilter(Tipo kind, QObject* parent);
  Tipo kind() const { return tipo_; }

  // The key code that a key press gives the field (0 for keys that type
  // nothing: arrows, function keys, Tab...).
  static int16_t keyCodeOf(const class QKeyEvent& event);

  // True for the edit shortcuts that the filter lets through.
  static bool isEditShortcut(const class QKeyEvent& event);

  // True when every character of the text is one the field takes.
  bool acceptedText(const QString& content) const;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  Tipo tipo_;
};

// Whether the window is loaded now (shown or hidden).
template <class T>
bool FormularioCargado() {
  return FormInstance<T>::loaded();
}
// The same for a window object in hand: true while it exists.
bool FormularioCargado(const QWidget* Formulario);

// Opens a link with the program associated with it.
void AbrirEnlace(const QString& Url);
// Gives a logo the hand pointer (read from h_point.cur in the current folder)
// and the tool tip.
void CursorEnlace(QWidget* Logo, const QString& TextoAyuda);
