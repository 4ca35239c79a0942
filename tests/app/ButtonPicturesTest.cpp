// The buttons drawn with a picture, and every toolbar button, show one: a
// picture of the program's icon theme that renders.

#include "app/MDIfrmMenu.h"
#include "documents/windows/frmImprimir.h"
#include "frame/windows/Icons.h"
#include "platform/FormInstance.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmModEli.h"
#include "support/Controls.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QToolBar>

namespace {

// The picture exists and draws something at the toolbar's size.
void expectDrawn(const QIcon& icon, const QString& what) {
  // An ASSERT in a void helper ends only the helper, so a button without a picture is reported and
  // the caller's loop goes on to the next one.
  ASSERT_FALSE(icon.isNull()) << what.toStdString();
  const QImage image = icon.pixmap(32, 32).toImage();
  ASSERT_FALSE(image.isNull()) << what.toStdString();
  // One pixel with an alpha above 0 is enough and ends both loops; an icon that loads but renders
  // fully transparent is not null, so only this scan catches it.
  bool painted = false;
  for (int y = 0; y < image.height() && !painted; ++y)
    for (int x = 0; x < image.width() && !painted; ++x) painted = qAlpha(image.pixel(x, y)) > 0;
  EXPECT_TRUE(painted) << what.toStdString() << " draws nothing";
}

class ButtonPicturesTest : public StartedProgramTest {
 protected:
  // Runs before the base fixture is torn down, so the windows go while the started program's
  // surroundings still exist. The toolbar test opens none of the three, so unloading has to work
  // for a window that was never loaded.
  ~ButtonPicturesTest() override {
    FormInstance<frmClientes>::unload();
    FormInstance<frmModEli>::unload();
    FormInstance<frmImprimir>::unload();
  }
};

TEST_F(ButtonPicturesTest, EveryToolbarButtonHasAPicture) {
  MDIfrmMenu& menu = openMainWindow();
  auto* toolbar = control<QToolBar>(&menu, QStringLiteral("Toolbar1"));
  ASSERT_NE(toolbar, nullptr);
  int buttons = 0;
  for (QAction* action : toolbar->actions()) {
    if (action->isSeparator()) continue;
    ++buttons;
    expectDrawn(action->icon(), action->objectName());
  }
  // Keeps the loop above from passing on an empty toolbar, where no button would have been
  // checked.
  EXPECT_GE(buttons, 7);
  // The technical-assistance button, added by a setting.
  expectDrawn(toolbarIcon(39), QStringLiteral("picture 39"));
  // A number without a picture gives a null icon, which is what makes the null check in
  // expectDrawn meaningful for the numbers that have one.
  EXPECT_TRUE(toolbarIcon(8).isNull());
}

TEST_F(ButtonPicturesTest, PictureButtonsOfTheRecordsAndPrintWindowsHaveAPicture) {
  openMainWindow();
  // Each window is opened through a function, so it is created only when its case is reached,
  // after the main window is there.
  const struct {
    const char* window;
    std::function<QWidget*()> open;
    std::vector<const char*> buttons;
  } cases[] = {
      {"frmClientes",
       [] { return &FormInstance<frmClientes>::get(); },
       {"cmdAñadir", "cmdModificar", "cmdEliminar", "cmdCopiar", "cmdAceptar", "cmdDescartar",
        "cmdCancelar"}},
      {"frmImprimir",
       [] { return &FormInstance<frmImprimir>::get(); },
       {"cmdFirmar", "cmdAceptar", "cmdPDF", "cmdCancelar"}},
      {"frmModEli", [] { return &FormInstance<frmModEli>::get(); }, {"cmdAceptar", "cmdCancelar"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window);
    QWidget* window = c.open();
    for (const char* name : c.buttons) {
      // The names go through fromUtf8 because one of them, "cmdAñadir", is not plain ASCII and has
      // to match the object name exactly.
      auto* button = control<QPushButton>(window, QString::fromUtf8(name));
      ASSERT_NE(button, nullptr);
      expectDrawn(button->icon(), QString::fromUtf8(name));
    }
  }
}

}  // namespace
