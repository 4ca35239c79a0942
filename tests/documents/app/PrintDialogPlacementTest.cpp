// The print dialog opens inside the screen at the size its layout gives it.

#include "DocumentFixture.h"
#include "app/MDIfrmMenu.h"
#include "documents/windows/frmImprimir.h"
#include "frame/AppState.h"
#include "frame/Connections.h"
#include "online/RemoteNotice.h"
#include "platform/FormInstance.h"
#include "support/ScriptedBoxes.h"
#include "support/WindowManager.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QScreen>

namespace {

TEST(PrintDialogPlacement, OpensInsideTheScreenAtItsLayoutsSize) {
  DocumentDatabase db;
  ScriptedBoxes boxes;
  setRemoteNoticeSource([](RemoteNotice&) {});
  appSettings().RutaIni = db.folder().file("vuv.ini");
  ConexionLocal().openSqlite(db.folder().localDatabase());
  ConexionPelmor().openSqlite(db.folder().recordsDatabase());
  for (int n : {3, 7}) db.addProject(n);
  MDIfrmMenu& menu = FormInstance<MDIfrmMenu>::get();
  menu.setEnabled(true);
  menu.ImprimirVUV_Click();
  frmImprimir& dialog = FormInstance<frmImprimir>::get();

  // Its place settles once a window manager has taken it in.
  ASSERT_TRUE(waitUntil([&] { return dialog.isVisible(); }, "the print dialog to be shown"));
  ASSERT_TRUE(waitForWindowManager());
  // availableGeometry leaves out panels and docks, and frameGeometry counts the title bar and
  // borders, so a dialog whose frame slips under a panel fails even when its contents are on the
  // screen.
  const QRect area = dialog.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(dialog.frameGeometry()))
      << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y();
  EXPECT_GE(dialog.width(), dialog.minimumSizeHint().width());
  EXPECT_GE(dialog.height(), dialog.minimumSizeHint().height());
  // findChildren goes down through every level, but geometry() is relative to the direct parent,
  // so just the dialog's own children can be compared with its rect. Hidden ones are passed over
  // because they take up no room in the layout.
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (child->parentWidget() != &dialog || !child->isVisibleTo(&dialog)) continue;
    EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->objectName().toStdString();
  }
  EXPECT_TRUE(boxes.shown.empty());

  // Closes the windows and runs their pending deletions while db and boxes are still alive, since
  // no event loop runs after the test.
  FormInstance<frmImprimir>::unload();
  FormInstance<MDIfrmMenu>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  setRemoteNoticeSource(nullptr);
}

}  // namespace
