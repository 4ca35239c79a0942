#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class cFTP;

// The update window: downloads and installs the update archive on "Iniciar".
class frmActualizar : public QDialog {
  Q_OBJECT

 public:
  frmActualizar();
  ~frmActualizar() override;

  void cmdIniciar_Click();
  void mFTP_EstatFTP(const QString& Miss);
  void mFTP_FileTransferProgress(int lCurrentBytes, int lTotalBytes);

  cFTP* mFTP() const { return mFTP_.get(); }
  // The stall limit of the clients made from now on (cFTP::setStalledLimit).
  void setStalledLimit(long seconds) { stalledSeconds_ = seconds; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QLabel* Label1 = nullptr;
  QPushButton* cmdIniciar = nullptr;
  QLineEdit* txtPanel = nullptr;
  QProgressBar* pb = nullptr;
  std::unique_ptr<cFTP> mFTP_;
  bool running_ = false;
  bool closeRequested_ = false;  // asked to close while the update ran
  long stalledSeconds_ = 0;      // 0: the client's own limit
};
