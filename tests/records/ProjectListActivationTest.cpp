// The project list sets its copies controls each time it becomes the active
// window again, not only when it is first shown.

#include "ProjectListFixture.h"
#include "support/Waiting.h"

namespace {

class ProjectListActivation : public ProjectListTest {
 protected:
  // Makes the window the active one and lets its events run.
  static ::testing::AssertionResult activate(QWidget* window) {
    window->activateWindow();
    return waitUntil([window] { return window->isActiveWindow(); },
                     window->objectName().toStdString() + " to become the active window");
  }
};

TEST_F(ProjectListActivation, ComingBackFromAnotherWindowSetsTheCopiesControlsAgain) {
  db.addProject(1);
  struct Case {
    const char* mode;
    bool copying;
  };
  for (const Case& c : {Case{"Copiar", true}, Case{"Eliminar", false}}) {
    SCOPED_TRACE(c.mode);
    frmModEli& window = open(QString::fromUtf8(c.mode));
    ASSERT_TRUE(activate(&window));
    auto* copias = control<QLineEdit>(&window, "txtCopias");
    // The user types a count, or the controls are shown by mistake, and
    // goes to another window.
    copias->setText("5");
    if (!c.copying)
      for (const char* name : {"txtCopias", "Label1", "pgbCopia"})
        control<QWidget>(&window, name)->show();
    QWidget other;
    other.resize(200, 100);
    other.show();
    ASSERT_TRUE(activate(&other));

    ASSERT_TRUE(activate(&window));
    for (const char* name : {"txtCopias", "Label1", "pgbCopia", "Label4", "Label5", "Label6"})
      EXPECT_EQ(control<QWidget>(&window, name)->isVisible(), c.copying) << name;
    EXPECT_EQ(copias->text(), c.copying ? "1" : "5");
    control<QPushButton>(&window, "cmdCancelar")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
