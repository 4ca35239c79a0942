#pragma once

#include "editor/HeadDialogs.h"

class QLineEdit;

// "Datos Puesta a Tierra": the earthing of the link line.
class frmVuvTerra : public HeadDialog {
  Q_OBJECT

 public:
  frmVuvTerra();

  void cmdAceptar_Click();
  void cmdCancelar_Click();

 private:
  void Form_Load();

  QComboBox* TERRA_ = nullptr;
  QLineEdit* txtValorMedicion_ = nullptr;
  QComboBox* cboTipoTierra_ = nullptr;
  QLineEdit* txtCantidad_ = nullptr;
  QLineEdit* txtElectrodos_ = nullptr;
};
