#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The client register: lists and searches the clients of the records
// database, and adds, modifies, copies and deletes them.
class frmClientes : public QWidget {
  Q_OBJECT

 public:
  // The load; a failure reaches the caller (the window is then not made).
  frmClientes();
  ~frmClientes() override;

  // ModoCliente values.
  enum : qint16 { ModoAnadir = 1, ModoEliminar = 2, ModoModificar = 3 };
  qint16 clientMode() const { return ModoCliente; }

  void txtBusqueda_Change();
  void MSHFlexGrid1_Click();
  void cmdAnadir_Click();
  void cmdModificar_Click();
  void cmdAceptar_Click();
  void cmdCopiar_Click();
  void cmdEliminar_Click();
  void txtCp_Change();
  void cmdDescartar_Click();
  void cmdCancelar_Click();

  void LimpiarCliente();
  void MostrarPanelCliente(bool Visible);

  // Whether the panel is open with something typed or chosen in it since it
  // opened.
  bool hasUnsavedChanges() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void Form_QueryUnload();
  void buildControls();
  QLabel* addLabel(const QString& name, const QString& text, int x, int y, int width);
  QLineEdit* addField(const QString& name, int maxLength, bool centred, int x, int y, int width);
  void setActionsEnabled(bool enabled);
  void clearGridSelection();
  // The save of the panel or of a copy; a failure reaches the event.
  void guardar();
  // Fills the panel fields from a stored client, the town before the postcode.
  void fillFromClient(const struct Client& client, bool withEmail);

  qint16 ModoCliente = ModoModificar;
  QStringList panelAsOpened_;  // the fields as the panel opened

  QLabel* Label3 = nullptr;
  QLineEdit* txtBusqueda = nullptr;
  QTableWidget* MSHFlexGrid1 = nullptr;
  QPushButton *cmdAnadir = nullptr, *cmdModificar = nullptr, *cmdEliminar = nullptr,
              *cmdCopiar = nullptr;
  QLabel* lbTitulo = nullptr;
  QFrame* Shape1 = nullptr;
  QLineEdit *txtDniCif = nullptr, *txtTitular = nullptr, *txtEmail = nullptr,
            *txtDireccion = nullptr, *txtNumero = nullptr, *txtPiso = nullptr, *txtPuerta = nullptr,
            *txtCp = nullptr, *txtPoblacion = nullptr, *txtProvincia = nullptr,
            *txtTelefono = nullptr, *txtFax = nullptr, *txtMovil = nullptr, *txtIdCliente = nullptr;
  QComboBox* cboVia = nullptr;
  QList<QLabel*> panelLabels;
  QPushButton *cmdAceptar = nullptr, *cmdDescartar = nullptr, *cmdCancelar = nullptr;
};
