#include "editorkit/EditorServices.h"

#include "frame/windows/Funciones.h"
#include "frame/windows/Icons.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/WindowLayout.h"
#include "platform/FormInstance.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace EditorServices {
namespace {

// Lets no key reach the field: the list is chosen from, never typed in.
class NoKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Moving between fields and answering the window still pass.
    return event->type() == QEvent::KeyPress && !isNavigationKey(*static_cast<QKeyEvent*>(event));
  }
};

// The field that takes the keys: a list with typing takes them in its editor.
QWidget* keyTarget(QWidget* field) {
  if (auto* combo = qobject_cast<QComboBox*>(field))
    if (QLineEdit* edit = combo->lineEdit()) return edit;
  return field;
}

}  // namespace

void acceptDigitsOnly(QWidget* field) {
  KeyFilter::attachTo(keyTarget(field), KeyFilter::Numerica);
}

void acceptNoKeys(QWidget* field) {
  QWidget* target = keyTarget(field);
  target->installEventFilter(new NoKeys(target));
}

void openLink(const QString& link) { AbrirEnlace(link); }

void linkCursor(QWidget* picture, const QString& link) { CursorEnlace(picture, link); }

QPushButton* iconButton(QWidget* window, const QString& name, const QString& text,
                        ButtonPicture icon, int left, int top, int width, int height) {
  auto* button = new QPushButton(text, window);
  WindowLayout::place(button, name, left, top, width, height);
  button->setFont(WindowLayout::font(12, true));
  button->setIcon(buttonIcon(icon));
  return button;
}

}  // namespace EditorServices
