#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// "Técnicos": the choice of the project's technician, the first window of
// the creation and modification sequence.
class frmTecnicos : public QWidget {
  Q_OBJECT

 public:
  frmTecnicos();

  void cmdAceptar_Click();
  void cmdCancelar_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void Form_QueryUnload();
  void Cerrar();

  QLabel* Label1 = nullptr;
  QComboBox* cboTecnico = nullptr;
  QPushButton* cmdAceptar = nullptr;
  QPushButton* cmdCancelar = nullptr;
  int shownAtLoad_ = -1;  // the entry the load selected
};
