#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The print dialog: lists the stored projects, searches them by the owner's
// name, and prints the selected projects' documents ("Impresora"), exports
// them as PDF files with the site-map page ("PDF") or makes the signed set
// ("Firmar").
class frmImprimir : public QWidget {
  Q_OBJECT

 public:
  frmImprimir();
  ~frmImprimir() override;

  void txtBusqueda_Change();
  void cmdAceptar_Click();
  void cmdPDF_Click();
  void cmdFirmar_Click();
  void cmdCancelar_Click();

  // Produces the documents of every selected project, on the default
  // printer or (ModoPDF) as PDF files in a folder the user picks; closes the
  // window when it has gone through the selection.
  void ImprimirDocumentos(bool ModoPDF);

  QTreeView* projectListView() const { return ListView1; }
  QLineEdit* copias() const { return txtCopias; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void Form_QueryUnload();
  void buildControls();
  int16_t copyCount() const;
  // While a run goes, the list and the buttons that start one take no
  // input; "Cancelar" and a close request stop the run.
  void setRunning(bool running);
  bool running_ = false;

  QLabel *Label3 = nullptr, *Label4 = nullptr, *Label2 = nullptr, *Label1 = nullptr;
  QLineEdit *txtBusqueda = nullptr, *txtCopias = nullptr;
  QTreeView* ListView1 = nullptr;
  QPushButton *cmdFirmar = nullptr, *cmdAceptar = nullptr, *cmdPDF = nullptr,
              *cmdCancelar = nullptr;
};
