// After "Visualizar" the technical report's window is the one in front and
// the closing message sits above it.

#include "DocumentFixture.h"
#include "app/MDIfrmMenu.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "platform/FormInstance.h"
#include "records/windows/ProjectList.h"
#include "records/windows/frmModEli.h"
#include "support/Controls.h"
#include "support/StartedProgram.h"
#include "support/WindowManager.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

// Lets the window system's events in: on a real display the window manager
// answers some time after a window is shown or raised.
void settle() { EXPECT_TRUE(waitForWindowManager()); }

// "Visualizar" through the project list, its closing message answered by a
// person on the real box: the technical report's window ends in front, the
// message above it.  Run on a real display under a window manager as well
// (tests/CMakeLists.txt), where windows come to the front some time after
// they are asked to.
class ProjectViewFront : public StartedProgramTest {
 protected:
  ~ProjectViewFront() override {
    FormInstance<frmModEli>::unload();
    unloadReportWindows();
  }
};

// The windows of ours in the window manager's stacking, bottom to top.
QList<QWidget*> stacking(const QList<QWidget*>& windows) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
  xprop.waitForFinished(5000);
  const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
  QList<QWidget*> order;
  for (const QString& id : out.mid(out.indexOf('#') + 1).split(',', Qt::SkipEmptyParts))
    for (QWidget* w : windows)
      if (w->isVisible() && w->winId() == id.trimmed().toULongLong(nullptr, 16)) order << w;
  return order;
}

TEST_F(ProjectViewFront, TheTechnicalReportEndsInFrontAndTheMessageAboveIt) {
  MDIfrmMenu& menu = openMainWindow();
  menu.show();
  DocumentDatabase db(folder);
  db.addProject(5);
  for (int i = 0; i < 20; ++i) db.addBranch(5, 5);
  // On a display a window manager places and activates the windows.
  const bool managed = onRealDisplay();
  settle();

  for (int view = 0; view < 2; ++view) {  // the second finds the windows open
    SCOPED_TRACE(view);
    menu.VeureVUV_Click();
    frmModEli& list = FormInstance<frmModEli>::get();
    QTreeView* rows = list.findChild<QTreeView*>(QStringLiteral("ListView1"));
    ASSERT_NE(rows, nullptr);
    for (int i = 0; i < shownRowCount(rows); ++i)
      selectRow(rows, i, rowCellText(rows, i, 0).toInt() == 5);
    settle();

    // The closing message on the screen, closed by the person once it shows.
    MessageBoxResponder* scripted = setMessageBoxResponder(nullptr);
    QPointer<QWidget> boxOver;
    QString boxText;
    QTimer person;
    person.setInterval(50);
    QObject::connect(&person, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      boxText = box->text();
      boxOver = box->parentWidget() ? box->parentWidget()->window() : nullptr;
      QTimer::singleShot(300, box, [box] { box->accept(); });
      person.stop();
    });
    person.start();
    control<QPushButton>(&list, "cmdAceptar")->click();
    setMessageBoxResponder(scripted);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto& report = FormInstance<frmRptImprimirMemoria>::get();
    auto& sheet1 = FormInstance<frmRptImprimirEsquema>::get();
    auto& sheet2 = FormInstance<frmRptImprimirEsquema2>::get();
    if (managed) {
      EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &report; },
                            "the technical report to come in front"));
    }
    settle();

    EXPECT_EQ(boxText, QStringLiteral("Fin de la visualización. Pulse ACEPTAR para continuar"));
    EXPECT_EQ(boxOver.data(), &report) << "the message is not over the technical report";
    EXPECT_FALSE(FormInstance<frmModEli>::loaded());
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_TRUE(sheet1.isVisible() && sheet2.isVisible() && report.isVisible());
    // Where a window manager hands the focus back from the closed message
    // (on a display; the offscreen platform has none), the report keeps it
    // and stays on top.
    if (managed) {
      QWidget* active = QApplication::activeWindow();
      EXPECT_EQ(active, &report) << "in front: "
                                 << (active ? active->windowTitle().toStdString() : "none");
      const QList<QWidget*> order = stacking({&menu, &sheet1, &sheet2, &report});
      ASSERT_FALSE(order.isEmpty());
      EXPECT_EQ(order.last(), &report);
    }
  }
}

}  // namespace
