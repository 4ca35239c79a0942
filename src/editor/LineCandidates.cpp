/*
 * Empties both lists, looks up the cables for the current and refills the lists from them. The
 * work is cut into steps of a StepRunner, and the lookup result is carried between them in one
 * local list of rows.
 */
#include "editor/LineCandidates.h"

#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "platform/StepRunner.h"
#include "store/LookupTables.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

template <class Control>
Control* required(Control* control) {
  if (!control)
    throw AppError(
        91, QStringLiteral("Variable de tipo Object o la variable de bloque With no establecida"));
  return control;
}

// Empties a list and its text, as the user would see an emptied list: its
// change notifications fire.
void emptyList(QComboBox* list) {
  // clear() leaves a typed text standing when the list had no entries, hence the second test
  // below.
  required(list)->clear();
  if (list->isEditable() && !list->currentText().isEmpty()) list->clearEditText();
}

}  // namespace

void CargarSeccionesVUV(QComboBox* Fusibles, QComboBox* Secciones, QLineEdit* DiametroTubo,
                        const QString& Intensidad) {
  StepRunner steps(QStringLiteral("Modulo auxiliar"));
  steps.run([&] { emptyList(Fusibles); });
  steps.run([&] { emptyList(Secciones); });

  Rows cables;
  steps.run([&] {
    // A text that is no number fails this step with cables still empty, so nothing is appended
    // afterwards.
    const auto current = NumberText::parse(Intensidad);
    if (!current)
      throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("No coinciden los tipos"));
    cables = lineCablesCarrying(*current);
  });
  if (cables.empty()) return;

  steps.run([&] {
    // Appending selects nothing: the lists' texts stay empty throughout.
    required(Fusibles);
    required(Secciones);
    // Without the blockers, the first entry added would become the current one and run the
    // section's change handler.
    const QSignalBlocker fuseSignals(Fusibles);
    const QSignalBlocker sectionSignals(Secciones);
    // Fuse entry i belongs to section entries 2i and 2i+1: fuse entry 1 goes with sections 2 and
    // 3.
    for (const Row& cable : cables) {
      Fusibles->addItem(NumberText::plain(cable.number(QStringLiteral("fusible"))));
      Secciones->addItem(cable.text(QStringLiteral("seccion1")));
      Secciones->addItem(cable.text(QStringLiteral("seccion2")));
    }
    Fusibles->setCurrentIndex(-1);
    Secciones->setCurrentIndex(-1);
  });
  steps.run([&] {
    required(DiametroTubo)
        ->setText(NumberText::plain(cables.front().number(QStringLiteral("diametrotubo"))));
  });
}
