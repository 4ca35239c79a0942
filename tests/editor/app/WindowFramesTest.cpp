/*
 * Checks how the board, its dialogs and the main window lock one another: the opened window has no
 * close box and its opener stays disabled until it is left through its own buttons. Windows are
 * looked up through FormInstance, which gives null once they are unloaded.
 */
#include "EditorFixture.h"

#include "app/MDIfrmMenu.h"
#include "support/StartedProgram.h"

namespace {

using WindowFramesTest = EditorTest;

TEST_F(WindowFramesTest, BoardAndItsDialogsOfferNoCloseBoxAndDisableTheBoardWhileOpen) {
  runState.NuevoProyecto = false;
  configure(0, 0, 0, 0, 1);
  dwelling(0, 0, QStringLiteral("A"));
  frmVuvInicial& b = openBoard();
  EXPECT_FALSE(b.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(b.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(b.windowFlags() & Qt::WindowMaximizeButtonHint);

  // Each button is paired with a lookup, not a pointer, because the dialog does not exist before
  // the click and must be looked up afresh after it closes.
  const std::pair<const char*, std::function<QWidget*()>> dialogs[] = {
      {"cmdCGP", [] { return static_cast<QWidget*>(FormInstance<frmVuvCgp>::ifLoaded()); }},
      {"cmdIGM", [] { return static_cast<QWidget*>(FormInstance<frmVuvIgm>::ifLoaded()); }},
      {"cmdTERRA", [] { return static_cast<QWidget*>(FormInstance<frmVuvTerra>::ifLoaded()); }},
      {"cmdCONTADORS(0)",
       [] { return static_cast<QWidget*>(FormInstance<frmTipoContador>::ifLoaded()); }},
  };
  for (const auto& [button, dialog] : dialogs) {
    SCOPED_TRACE(button);
    control<QPushButton>(&b, QLatin1String(button))->click();
    QWidget* shown = dialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(b.isEnabled());
    // A dialog without a cancel button is left by way of cmdModificar instead.
    auto* cancel = shown->findChild<QPushButton*>(QStringLiteral("cmdCancelar"));
    if (cancel) {
      cancel->click();
    } else {
      control<QPushButton>(shown, QStringLiteral("cmdModificar"))->click();
      RestaurarContador();  // the editor that opened is cancelled
    }
    settle();
    // Asks again through the lookup, since shown may no longer point to a live window.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(b.isEnabled());
  }
}

TEST_F(WindowFramesTest, MainWindowStaysDisabledWhileTheBoardIsOpen) {
  StartedProgram program;
  MDIfrmMenu& menu = program.start();
  program.boxes.shown.clear();
  runState.NuevoProyecto = true;
  configure(0, 0, 0, 0, 1);
  openBoard();
  EXPECT_FALSE(menu.isEnabled());
  // Queued before the click, so a question asked while cancelling already has its answer.
  program.boxes.queue(Msg::Yes);
  control<QPushButton>(&board(), "cmdCancelar")->click();
  settle();
  EXPECT_FALSE(FormInstance<frmVuvInicial>::loaded());
  EXPECT_TRUE(menu.isEnabled());
}

}  // namespace
