#pragma once

#include "editor/HeadDialogs.h"

#include <array>

class QRadioButton;

// "Datos CGP": main voltage, power factor, base rating and scheme of the
// general protection box.
class frmVuvCgp : public HeadDialog {
  Q_OBJECT

 public:
  frmVuvCgp();

  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void Option_Click(int Index);  // 1, 2, 3

 private:
  void Form_Load();

  QComboBox* InBase_ = nullptr;
  QComboBox* Esquema_ = nullptr;
  QComboBox* cboCosinusFiVuv_ = nullptr;
  QLabel* Label1_ = nullptr;
  std::array<QRadioButton*, 3> options_{};
};
