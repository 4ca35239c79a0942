/*
 * Filters the keys that reach number and list fields, and gives the editor's windows one entry
 * point for the branch editors, link pictures and the main window's enabling. The filtering rests
 * on KeyGuard, which guard installs on a field and, for an editable list, on its inner editor too.
 */
#include "EditorServices.h"

#include "DwellingEditors.h"
#include "FormInstance.h"
#include "MDIfrmMenu.h"
#include "PremisesEditors.h"
#include "SystemServices.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace EditorServices {
namespace {

// Discards the keys that the field does not take.
class KeyGuard : public QObject {
 public:
  // The field passed as parent owns the filter, so nobody has to delete it.
  KeyGuard(QObject* parent, bool digits) : QObject(parent), digits_(digits) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Text that code puts into the field is no key press and passes.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!digits_) return true;
    // Backspace has to be let through by name, because its text is no digit and the test below
    // would drop it. Arrows, Tab and Delete are dropped there.
    if (key->key() == Qt::Key_Backspace) return false;
    const QString text = key->text();
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
      return false;
    return true;
  }

 private:
  bool digits_;
};

void guard(QWidget* field, bool digits) {
  auto* filter = new KeyGuard(field, digits);
  field->installEventFilter(filter);
  // The inner editor exists only once the list is editable, so setEditable must come before this
  // call.
  if (auto* combo = qobject_cast<QComboBox*>(field))
    if (QLineEdit* edit = combo->lineEdit()) edit->installEventFilter(filter);
}

}  // namespace

void openBranchEditor(int tipo) {
  switch (tipo) {
    case 1: MostrarFrmVuvServiciosComunes(); break;
    case 2: MostrarFrmVuvParkings(); break;
    case 3: MostrarFrmVuvLocalComercial(); break;
    case 4: MostrarFrmVuvLocalIndustrial(); break;
    case 5: MostrarFrmVuvViviendas(); break;
    default: break;
  }
}

void acceptDigitsOnly(QWidget* field) { guard(field, true); }
void acceptNoKeys(QWidget* field) { guard(field, false); }

void openLink(const QString& link) { AbrirDocumento(link); }

void linkCursor(QWidget* picture, const QString& link) {
  picture->setCursor(Qt::PointingHandCursor);
  picture->setToolTip(link);
}

void enableMainWindow(bool enabled) {
  if (MDIfrmMenu* menu = FormInstance<MDIfrmMenu>::ifLoaded()) menu->setEnabled(enabled);
}

}  // namespace EditorServices
