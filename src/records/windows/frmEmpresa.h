#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The installer company and its five technicians, kept in the records
// database.  Loading fills it from Empresa and Tecnicos; "Aceptar" checks,
// saves, asks for a restart and ends the program.
class frmEmpresa : public QWidget {
  Q_OBJECT

 public:
  // The load; a failure reaches the caller (the window is then not made).
  frmEmpresa();
  ~frmEmpresa() override;

  static constexpr int kTecnicos = 5;

  void MostrarTecnico(int index, const QString& surnameText, const QString& nameText,
                      const QString& carnet, const QString& dni, const QString& categoria);
  void LimpiarTecnico(int index);
  // Shows the stored technician of a number (1 to 5), or an empty set.
  void showStoredTechnician(int numberValue);

  void cmdTecnico_Click(int numberValue);  // numberValue 1 to 5
  void cmdBuscar_Click();
  void cmdVaciar_Click();
  void txtCp_Change();
  void cmdCancelar_Click();
  void cmdAceptar_Click();

  // Whether something was typed or chosen since the load that is not saved.
  bool hasUnsavedChanges() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void Form_QueryUnload();
  void buildControls();
  QLineEdit* addField(const QString& name, const QString& label, int maxLength, bool centred, int x,
                      int y, int width, int labelWidth);
  void showOnlySet(int index);
  // The checks and the save; false when a check or the user stopped it.
  bool guardar();

  QLineEdit *txtEmpresa = nullptr, *txtDniCif = nullptr, *txtDireccion = nullptr, *txtNum = nullptr,
            *txtPiso = nullptr, *txtPuerta = nullptr, *txtCp = nullptr, *txtPoblacion = nullptr,
            *txtProvincia = nullptr, *txtTelefono = nullptr, *txtFax = nullptr, *txtMovil = nullptr,
            *txtReic = nullptr, *txtEmail = nullptr, *txtCompania = nullptr,
            *txtCertificado = nullptr;
  QPushButton *cmdBuscar = nullptr, *cmdVaciar = nullptr, *cmdAceptar = nullptr,
              *cmdCancelar = nullptr;
  std::array<QPushButton*, kTecnicos> cmdTecnico{};
  std::array<QLineEdit*, kTecnicos> txtApellidos{}, txtNombre{}, txtCarnet{}, txtDni{};
  std::array<QGroupBox*, kTecnicos> Frame1{};
  std::array<QRadioButton*, kTecnicos> optBasica{}, optEspecialista{};
  QStringList saved_;  // the fields as loaded or last saved
};
