#pragma once

#include <array>

#include "branches/common/BranchEditor.h"

// The branch editor of a common-services meter (class 1): six forecast loads
// give the total power, the power with the line voltage and phase type the
// current and the protections offered; the chosen protection gives the
// designation, the designation the conductors, the length the moment and
// the drop.  The acceptance writes the record at its row of the
// common-services lists.
class frmVuvServiciosComunes : public BranchEditor {
  Q_OBJECT

 public:
  frmVuvServiciosComunes();  // the window's load

  void cmdAceptar_Click() override;
  void PotPrev_Change(int index);
  void C1_Change(int index);
  void C1_LostFocus(int index);
  void TensionLineaVUV_Click();
  void Monofasica_Click();
  void ICPM_Click();
  void CalculoIntensidadSC();

 protected:
  QString powerText() const override;
  double wattsOf(double power) const override { return power; }
  double momentOf(double length, double power) const override { return length * power / 1000.0; }

 private:
  void Form_Load();
  void showRecord(int row);

  // Elements 0 "Watios Total", 1 "Amperios" and 3 "Descripción"; there is no
  // element 2.
  std::array<QLineEdit*, 4> C1{};
  std::array<QLineEdit*, 6> PotPrev{};
  QComboBox* ICPM = nullptr;
};
