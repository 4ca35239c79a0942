/*
 * Runs the self-update from a small modal window and shows its progress. A click checks the
 * Internet connection, makes an FTP client, wires its signals to the text panel and the bar, and
 * then calls the update, which returns only when it has finished or failed. The signal handlers
 * process pending events meanwhile, so clicks and close requests arrive in the middle of the run.
 * The flags running_ and closeRequested_ keep those in order: the first blocks a second start and
 * an early close, the second remembers that a close was asked for.
 */
#include "online/windows/frmActualizar.h"

#include "frame/ProgramEnd.h"
#include "frame/windows/MainWindow.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowLayout.h"
#include "online/InternetCheck.h"
#include "online/OnlineSettings.h"
#include "online/RemoteNotice.h"
#include "online/SelfUpdate.h"
#include "online/cFTP.h"
#include "platform/AppError.h"
#include "platform/FormInstance.h"
#include "platform/NumberText.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kInternet =
    QStringLiteral("Atención, para poder actualizar es necesario tener conexión a Internet ...");

}  // namespace

frmActualizar::frmActualizar() {
  setObjectName(QStringLiteral("frmActualizar"));
  setWindowTitle(QStringLiteral("Actualizar Software"));
  setModal(true);
  setFixedSize(WindowLayout::px(8160), WindowLayout::px(3615));

  Label1 = new QLabel(QStringLiteral("ACTUALIZACIÓN CORVANTA"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(WindowLayout::font(20.25));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet(QStringLiteral("color: #FF0000;"));
  Label1->move(WindowLayout::px(1358), WindowLayout::px(420));
  Label1->adjustSize();  // sized to its text

  cmdIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
  cmdIniciar->setObjectName(QStringLiteral("cmdIniciar"));
  cmdIniciar->setFont(WindowLayout::font(15.75));
  cmdIniciar->setGeometry(WindowLayout::rect(2080, 1407, 4000, 800));

  txtPanel = new QLineEdit(this);
  txtPanel->setObjectName(QStringLiteral("txtPanel"));
  txtPanel->setFont(WindowLayout::font(8.25));
  txtPanel->setReadOnly(true);
  txtPanel->setGeometry(WindowLayout::rect(-7, 3090, 8175, 285));

  pb = new QProgressBar(this);
  pb->setObjectName(QStringLiteral("pb"));
  pb->setTextVisible(false);
  pb->setGeometry(WindowLayout::rect(-7, 3360, 8175, 255));

  connect(cmdIniciar, &QPushButton::clicked, this, &frmActualizar::cmdIniciar_Click);

  // Centred on its owner.
  if (QWidget* owner = MainWindow::get()) {
    const QRect area = owner->frameGeometry();
    move(area.center() - rect().center());
  }
}

frmActualizar::~frmActualizar() = default;

void frmActualizar::cmdIniciar_Click() {
  // The button stays enabled during the update, and the progress handlers deliver its clicks, so a
  // second one can get here before the first call has returned.
  if (running_) return;  // one update at a time
  if (!HayConexionInternet(makerWebHost())) {
    MsgBox(kInternet, Msg::Critical, QStringLiteral("Info"));
    return;
  }
  running_ = true;
  closeRequested_ = false;
  IdiomaFTP() = QStringLiteral("esp");

  // A fresh client for every update; its creation status reaches nobody.
  auto client = std::make_unique<cFTP>();
  // Zero or a negative limit leaves the client's own default of 20 seconds.
  if (stalledSeconds_ > 0) client->setStalledLimit(stalledSeconds_);
  connect(client.get(), &cFTP::EstatFTP, this, &frmActualizar::mFTP_EstatFTP);
  connect(client.get(), &cFTP::FileTransferProgress, this,
          &frmActualizar::mFTP_FileTransferProgress);
  // The member owns the client so that closeEvent can reach it during the update; assigning it
  // destroys the client of an earlier attempt.
  mFTP_ = std::move(client);

  QString key;
  try {
    key = archivePassword(readOnlineSettings());
  } catch (const AppError&) {
    // No password: the extraction fails and the update rolls back.
  }
  QString failure;  // the step that failed, as the update says it
  try {
    ActualitzarPrograma(QStringLiteral("Velmora"), QStringLiteral("actCorvanta.exe"), key,
                        QStringLiteral("Corvanta"), *mFTP_);
  } catch (const AppError& e) {
    // An empty failure means success below, so an error without a description is given a general
    // text.
    failure = e.description();
    if (failure.isEmpty()) failure = QStringLiteral("No se ha podido actualizar el programa");
  }
  // Cleared before any close() below, since closeEvent refuses to close while it is set.
  running_ = false;
  if (closeRequested_ && failure == UpdateFailure::Abandoned) {
    // Closed during the session with the server: the update stopped there,
    // before anything in the program folder was touched.
    txtPanel->setText(QStringLiteral(" ERROR! "));
    close();
    return;
  }
  if (failure.isEmpty()) {
    txtPanel->setText(QStringLiteral(" Actualización finalizada correctamente ... "));
    MsgBox(QStringLiteral("Actualización finalizada correctamente ...\n"
                          "Es necesario volver a ejecutar la aplicación ..."),
           Msg::Information, QStringLiteral("Info"));
    endProgram();
    return;
  }
  txtPanel->setText(QStringLiteral(" ERROR! "));
  MsgBox(QStringLiteral("Ha habido errores en el proceso ...\n") + failure +
             QStringLiteral("\nVuelva a ejecutar la actualización ..."),
         Msg::Critical, QStringLiteral("Info"));
  // A close asked for during the run takes effect here, after the user has read about a failure
  // other than the abandoned session.
  if (closeRequested_) close();
}

void frmActualizar::mFTP_EstatFTP(const QString& Miss) {
  txtPanel->setText(Miss);
  QCoreApplication::processEvents();
}

void frmActualizar::mFTP_FileTransferProgress(int lCurrentBytes, int lTotalBytes) {
  pb->setMaximum(lTotalBytes);
  pb->setMinimum(0);
  // A count beyond the total, say 1,020 of 1,000 bytes, leaves the panel and the bar's value as
  // they were.
  if (lTotalBytes >= lCurrentBytes) {
    txtPanel->setText(QLatin1Char(' ') + NumberText::grouped(lCurrentBytes, 0) +
                      QStringLiteral(" Bytes / ") + NumberText::grouped(lTotalBytes, 0) +
                      QStringLiteral(" Bytes "));
    pb->setValue(lCurrentBytes);
  }
  QCoreApplication::processEvents();
}

void frmActualizar::closeEvent(QCloseEvent* event) {
  if (running_) {
    // The session with the server is given up at once; once the update has
    // stopped, the window closes.  Unpacking and installing, which need no
    // server, finish first.
    event->ignore();
    closeRequested_ = true;
    // This only sets a flag in the client; the update's call is still on the stack and has to
    // return before the window can close.
    if (mFTP_) mFTP_->abandon();
    return;
  }
  QDialog::closeEvent(event);
}

// Escape reaches a dialog through here and not through closeEvent, so it needs its own check;
// during an update it is ignored and does not abandon the session.
void frmActualizar::reject() {
  if (!running_) QDialog::reject();
}
