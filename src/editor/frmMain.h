#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "VUV": the building's general data, above all the number of supplies of
// each class, which fixes the meter positions of the board (at most 54).
class frmMain : public QWidget {
  Q_OBJECT

 public:
  frmMain();

  // The running total of the five counts.
  qint16 SumarContadores() const;

  void Contador_Change(QLineEdit* field);
  void cmdAceptar_Click();
  void cmdCancelar_Click();

  // Kept between loads (FormInstance): every control put back as a new
  // window has it before the load runs again.
  void unloadKept() {}
  void reloadKept();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void Cerrar();
  void showTotal();

  QLineEdit *txtEtiqueta = nullptr, *txtCaracteristicas = nullptr, *txtPresupuesto = nullptr;
  QRadioButton *Option4 = nullptr, *Option5 = nullptr, *Option6 = nullptr;
  QComboBox *cboTipoContadores = nullptr, *cboEmplazaContadores = nullptr,
            *cboSituaContadores = nullptr, *cboTipoAcometida = nullptr;
  QLineEdit* txtMarcaContadores = nullptr;
  QLineEdit *txtNumParkings = nullptr, *txtNumLocalesComerciales = nullptr,
            *txtNumLocalesIndustriales = nullptr, *txtNumViviendas = nullptr,
            *txtNumPlantas = nullptr, *txtViviendasPlanta = nullptr,
            *txtNumServiciosComunes = nullptr, *txtTotalContadores = nullptr;
  QPushButton *cmdAceptar = nullptr, *cmdCancelar = nullptr;
};
