#pragma once

#include "documents/CertificateStore.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The certificate chooser: lists the signing certificates of the user's
// store and the company and town that the signature stamp prints.  "Firmar"
// hands back the signature choice (signatureChoice()); "Cancelar" blanks it;
// the close box leaves it alone.  Its construction is its load; a load that
// fails shows its message and leaves the dialog closed (loadFailed()).
class frmSelecCertificado : public QDialog {
  Q_OBJECT
 public:
  explicit frmSelecCertificado(QWidget* owner = nullptr);

  void cmdEnviar_Click();
  void cmdCancelar_Click();

  bool loadFailed() const { return loadFailed_; }

  // Shows the chooser modally over `owner` and returns when it has closed.
  static void showCertificateChoice(QWidget* owner = nullptr);

 private:
  void Form_Load();

  QLabel* Label4 = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtAsunto = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* txtLugar = nullptr;
  QPushButton* cmdEnviar = nullptr;
  QPushButton* cmdCancelar = nullptr;
  bool loadFailed_ = false;
  std::vector<SigningCertificate> certificates_;  // as listed, with their validity
};
