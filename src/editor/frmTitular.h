/*
 * Declares a window whose edit boxes hold two addresses, the owner's and the site's, and whose
 * handlers are public so that they can be called directly. The chosen owner's client number and
 * telephone are kept as plain members apart from the boxes, and other code reads them through two
 * accessors.
 */
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Datos Titular y Emplazamiento": the owner, one of the clients of the
// records database, and the address of the installation site.
class frmTitular : public QWidget {
  Q_OBJECT

 public:
  frmTitular();

  void cboTitular_Click();
  void txtCp_Change();
  void txtCpEmp_Change();
  void cmdCopiarTitEmp_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();

  qint16 ownerClientId() const { return IdClienteTitular; }
  // Returns a reference to the member, so a caller that needs the text after this window is gone
  // must copy it.
  const QString& ownerTelephone() const { return TelefonoTitular; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void Cerrar();
  QLineEdit* box(const QString& name, int maxLength, int left, int top, int width, bool locked);
  void selectSiteStreetType(const QString& nameText);

  QComboBox* cboTitular = nullptr;
  QComboBox* cboIdTitular = nullptr;
  QLineEdit *txtDni = nullptr, *txtVia = nullptr, *txtDireccion = nullptr, *txtNum = nullptr,
            *txtPiso = nullptr, *txtPuerta = nullptr, *txtCp = nullptr, *txtProvincia = nullptr,
            *txtPoblacion = nullptr, *txtEmail = nullptr;
  QComboBox* cboViaEmp = nullptr;
  QLineEdit *txtDireccionEmp = nullptr, *txtNumEmp = nullptr, *txtPisoEmp = nullptr,
            *txtPuertaEmp = nullptr, *txtCpEmp = nullptr, *txtProvinciaEmp = nullptr,
            *txtPoblacionEmp = nullptr;
  QPushButton *cmdCopiarTitEmp = nullptr, *cmdAceptar = nullptr, *cmdCancelar = nullptr;

  // Starts at zero, and being 16 bits wide it holds client numbers up to 32767.
  qint16 IdClienteTitular = 0;
  QString TelefonoTitular;
};

// Shows the owner and installation-site window.
void showFrmTitular();
