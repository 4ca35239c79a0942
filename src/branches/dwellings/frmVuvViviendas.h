#pragma once

#include <QCheckBox>
#include <array>

#include "branches/common/BranchEditor.h"

// The branch editor of a dwelling (class 5): the protection gives the
// dwelling's power, the designation the conductors, the length the moment and
// the drop; the acceptance writes the dwelling record at IndiceFilaV.
class frmVuvViviendas : public BranchEditor {
  Q_OBJECT

 public:
  frmVuvViviendas();  // the window's load

  void cmdAceptar_Click() override;
  void cmdDatosAnterior_Click();
  void TensionLinea_Click();
  void Monofasica_Click();
  void IGA_Click();
  void V1_Change(int index);

 protected:
  QString powerText() const override;
  double wattsOf(double power) const override { return power * 1000.0; }
  double momentOf(double length, double power) const override { return length * power; }

 private:
  void Form_Load();
  void showRecord(int row);

  std::array<QLineEdit*, 4> V1{};
  QComboBox* IGA = nullptr;
  QCheckBox* chkBasica = nullptr;
  QLineEdit* Raiz = nullptr;
  QPushButton* Potencias = nullptr;
  QComboBox* Nocturna = nullptr;
};
