// The windows of a fixed size offer no minimise or maximise button and cannot
// be resized: the project list in each of its modes (ending under its buttons
// where it does not copy), the company window and the message boxes.  Offscreen their window flags
// and sizes are read; on the real display (openbox) also the actions the window manager offers and
// the Motif hints the window gives it.

#include "ProjectListFixture.h"
#include "frame/windows/MessageBox.h"
#include "frame/windows/WindowLayout.h"
#include "records/windows/frmEmpresa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

bool onRealDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A property of a window as xprop prints it ("" when it has none).
QString property(const QWidget* window, const char* name) {
  QProcess process;
  process.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QString::fromLatin1(name)});
  process.waitForFinished(10000);
  const QString out = QString::fromLatin1(process.readAllStandardOutput());
  return out.contains(QLatin1Char('=')) ? out.section(QLatin1Char('='), 1).trimmed() : QString();
}

// What is wrong with the frame of a window that must keep its size and
// offer neither minimise nor maximise; empty when nothing is.
QStringList frameFaults(QWidget* window) {
  QStringList faults;
  const Qt::WindowFlags flags = window->windowFlags();
  if (!(flags & Qt::CustomizeWindowHint)) faults << "the frame is the window system's default";
  if (flags & Qt::WindowMinimizeButtonHint) faults << "a minimise button";
  if (flags & Qt::WindowMaximizeButtonHint) faults << "a maximise button";
  if (window->minimumSize() != window->maximumSize())
    faults << QStringLiteral("its size can change (%1x%2 to %3x%4)")
                  .arg(window->minimumWidth())
                  .arg(window->minimumHeight())
                  .arg(window->maximumWidth())
                  .arg(window->maximumHeight());
  if (!onRealDisplay()) return faults;

  // The window manager publishes what it offers once it manages the window.
  QString actions;
  QElapsedTimer clock;
  clock.start();
  while ((actions = property(window, "_NET_WM_ALLOWED_ACTIONS")).isEmpty() &&
         clock.elapsed() < 8000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  if (actions.isEmpty()) faults << "the window manager did not take the window";
  if (actions.contains(QStringLiteral("MAXIMIZE")))
    faults << QStringLiteral("the window manager offers to maximise it");
  if (actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")))
    faults << QStringLiteral("the window manager offers to resize it");
  // The Motif hints: flags, functions, decorations.  With functions given,
  // neither minimise (8) nor maximise (16) is among them.
  const QStringList motif = property(window, "_MOTIF_WM_HINTS").split(QLatin1Char(','));
  if (motif.size() >= 3) {
    const uint given = motif[0].trimmed().toUInt(nullptr, 16);
    const uint functions = motif[1].trimmed().toUInt(nullptr, 16);
    const uint decorations = motif[2].trimmed().toUInt(nullptr, 16);
    if (!(given & 1) || (functions & (1 | 8 | 16)))
      faults << QStringLiteral("the Motif hints allow minimise or maximise");
    if ((given & 2) && (decorations & (1 | 32 | 64)))
      faults << QStringLiteral("the Motif hints ask for minimise or maximise buttons");
  }
  return faults;
}

class WindowFrameTest : public ProjectListTest {};

TEST_F(WindowFrameTest, TheProjectListKeepsItsSizeWithoutMinimiseOrMaximiseInEveryMode) {
  db.addProject(3);
  for (const char* mode : {"Modificar", "Eliminar", "Copiar", "Visualizar"}) {
    SCOPED_TRACE(mode);
    frmModEli& list = open(QString::fromLatin1(mode));
    list.show();
    EXPECT_EQ(frameFaults(&list).join("; ").toStdString(), "");
    const bool copying = QLatin1String(mode) == QLatin1String("Copiar");
    EXPECT_EQ(list.size(), QSize(WindowLayout::px(11535), WindowLayout::px(copying ? 7410 : 6840)));
    // The window ends a margin under its lowest control: no empty strip
    // along its bottom (the copies' progress bar shows only when copying).
    int lowest = 0;
    for (QWidget* child : list.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child->isVisible() && !child->isWindow())
        lowest = std::max(lowest, child->geometry().bottom() + 1);
    EXPECT_LE(list.height() - lowest, WindowLayout::px(120) + 1);
    EXPECT_EQ(control<QWidget>(&list, "pgbCopia")->isVisible(), copying);
    FormInstance<frmModEli>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(WindowFrameTest, TheCompanyWindowKeepsItsSizeWithoutMinimiseOrMaximise) {
  menu->Empresa_Click();
  frmEmpresa* company = FormInstance<frmEmpresa>::ifLoaded();
  ASSERT_NE(company, nullptr);
  company->show();
  EXPECT_EQ(frameFaults(company).join("; ").toStdString(), "");
  FormInstance<frmEmpresa>::unload();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A real box (no scripted answer), looked at while it waits for its answer.
TEST_F(WindowFrameTest, AMessageBoxKeepsItsSizeWithoutMinimiseOrMaximise) {
  MessageBoxResponder* scripted = setMessageBoxResponder(nullptr);
  QStringList faults{QStringLiteral("no box was shown")};
  bool looked = false;
  std::function<void()> look = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      QTimer::singleShot(20, look);
      return;
    }
    faults = frameFaults(box);
    looked = true;
    box->done(QDialog::Accepted);
  };
  QTimer::singleShot(0, look);
  MsgBox(QStringLiteral("No se ha seleccionado ningún proyecto"), Msg::OkOnly | Msg::Critical,
         QStringLiteral("Error"));
  setMessageBoxResponder(scripted);
  EXPECT_TRUE(looked);
  EXPECT_EQ(faults.join("; ").toStdString(), "");
}

}  // namespace
