#pragma once

#include "editor/HeadDialogs.h"

// "Datos IGM": rating and breaking capacity of the general switch.
class frmVuvIgm : public HeadDialog {
  Q_OBJECT

 public:
  frmVuvIgm();

  void cmdAceptar_Click();
  void cmdCancelar_Click();

 private:
  void Form_Load();

  QComboBox* IGM_ = nullptr;
  QComboBox* cboCorte_ = nullptr;
};
