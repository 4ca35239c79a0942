/*
 * Puts the online services' dialogs on screen: the error when the routes cannot be built, the
 * modal update window and the remote notice. A failure to build the routes becomes a message and a
 * false result instead of an exception.
 */
#include "online/windows/OnlineWindows.h"

#include "frame/windows/MessageBox.h"
#include "online/RemoteRoutes.h"
#include "online/windows/frmActualizar.h"
#include "platform/FormInstance.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

bool AbrirCamino() {
  try {
    buildRemoteRoutes();
    return true;
  } catch (const AppError& failure) {
    MsgBox(QStringLiteral("Error:\r\n") + QString::number(failure.number()) + QStringLiteral(", ") +
               failure.description(),
           Msg::Exclamation, QStringLiteral("Error AbrirCamino"));
    return false;
  }
}

void showFrmActualizar() {
  frmActualizar& form = FormInstance<frmActualizar>::get();
  form.exec();
  FormInstance<frmActualizar>::unload();
}

int showRemoteNotice(const QString& text, int style, const QString& title) {
  // The setter hands back the responder it replaces, so installing null and at once putting the
  // old one back is how the current one is read.
  MessageBoxResponder* responder = setMessageBoxResponder(nullptr);
  setMessageBoxResponder(responder);
  if (responder) return MsgBox(text, style, title);

  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (Msg::iconOf(style)) {
    case Msg::Critical: icon = QMessageBox::Critical; break;
    case Msg::Question: icon = QMessageBox::Question; break;
    case Msg::Exclamation: icon = QMessageBox::Warning; break;
    case Msg::Information: icon = QMessageBox::Information; break;
  }
  QMessageBox dialog(icon, title.isEmpty() ? kProgramTitle : title, QString(),
                     QMessageBox::NoButton, QApplication::activeWindow());
  dialog.setTextFormat(Qt::PlainText);
  dialog.setTextInteractionFlags(Qt::TextSelectableByMouse);
  dialog.setText(text);
  QPushButton* ok = dialog.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
  // The only button serves as default and as escape, so Enter and Escape both close the box, and
  // Msg::Ok is the answer either way.
  dialog.setDefaultButton(ok);
  dialog.setEscapeButton(ok);
  dialog.exec();
  return Msg::Ok;
}
