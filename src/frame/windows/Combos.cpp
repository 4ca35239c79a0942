#include "frame/windows/Combos.h"

#include "platform/AppError.h"

#include <QComboBox>
#include <QLocale>

namespace {
QString textOf(const Row& row, const QString& column) {
  // A Null value cannot be turned into an entry of a list.
  return notNull(row.value(column)).toString();
}
}  // namespace

void CargarComboClientes(QComboBox* cboNombres, QComboBox* cboIds, const Rows& Clientes) {
  cboNombres->clear();
  cboIds->clear();
  for (const Row& row : Clientes) {
    cboNombres->addItem(textOf(row, QStringLiteral("Titular")));
    cboIds->addItem(textOf(row, QStringLiteral("IdCliente")));
  }
}

void CargarComboVias(QComboBox* cbo, const Rows& Vias) {
  const QLocale locale;
  // The selected index is Carrer's place among the rows read, whatever the
  // list held before: on a list filled twice it is the first Carrer.
  int carrer = -1;
  int count = 0;
  for (const Row& row : Vias) {
    const QString name = textOf(row, QStringLiteral("Nombre"));
    cbo->addItem(name);
    if (locale.toUpper(name) == QStringLiteral("CARRER")) carrer = count;
    ++count;
  }
  cbo->setCurrentIndex(carrer);
}

QStringList cableTypes() {
  return {QStringLiteral("TOXFREE ZH H07Z1-K AS"), QStringLiteral("TOXFREE ZH RZ1-K AS"),
          QStringLiteral("TOXFREE ZH RZ1 (AS) AL"), QStringLiteral("CU")};
}

void CargarComboCables(QComboBox* cbo) {
  for (const QString& type : cableTypes()) cbo->addItem(type);
}

void SeleccionarCombo(QComboBox* cbo, const QString& Texto) {
  if (Texto.trimmed().isEmpty()) return;
  const QLocale locale;
  const QString sought = locale.toUpper(Texto);
  for (int i = 0; i < cbo->count(); ++i) {
    if (locale.toUpper(cbo->itemText(i)) == sought) {
      cbo->setCurrentIndex(i);
      return;
    }
  }
  cbo->setCurrentIndex(-1);
}
