#include "RecordsTestSupport.h"
#include "app/MDIfrmMenu.h"
#include "frame/Connections.h"
#include "platform/FormInstance.h"
#include "records/windows/RecordsWindows.h"
#include "records/windows/frmClientes.h"
#include "records/windows/frmEmpresa.h"
#include "support/Controls.h"

#include <QPushButton>

namespace {

class OpeningTest : public RecordsTest {
 protected:
  ~OpeningTest() override {
    FormInstance<frmEmpresa>::unload();
    FormInstance<frmClientes>::unload();
  }
};

// Each window disables the main window while it is open and enables it again
// when it closes; opening it again while open shows the same window.
TEST_F(OpeningTest, EachWindowDisablesTheMainWindowWhileOpen) {
  MDIfrmMenu& menu = openMainWindow();

  struct Case {
    const char* name;
    void (*show)();  // what the main window's command calls
    QWidget* (*loaded)();
  } cases[] = {
      {"frmEmpresa", &showFrmEmpresa,
       [] { return static_cast<QWidget*>(FormInstance<frmEmpresa>::ifLoaded()); }},
      {"frmClientes", &showFrmClientes,
       [] { return static_cast<QWidget*>(FormInstance<frmClientes>::ifLoaded()); }},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(menu.isEnabled()) << c.name;
    c.show();
    QWidget* window = c.loaded();
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_TRUE(window->isVisible()) << c.name;
    EXPECT_FALSE(menu.isEnabled()) << c.name;
    c.show();
    EXPECT_EQ(c.loaded(), window) << c.name;
    control<QPushButton>(window, "cmdCancelar")->click();
    processDeletes();
    EXPECT_EQ(c.loaded(), nullptr) << c.name;
    EXPECT_TRUE(menu.isEnabled()) << c.name;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// A load that fails goes to the main window's command, which shows it with
// the main window's caption; the window is not made and the main window
// stays enabled.
TEST_F(OpeningTest, AFailingLoadIsReportedByTheCommandThatOpenedIt) {
  MDIfrmMenu& menu = openMainWindow();
  recordsExecute("DROP TABLE Tecnicos");
  recordsExecute("DROP TABLE Clientes");
  ConexionLocal().execute("DROP TABLE Vias");
  menu.Empresa_Click();
  menu.Toolbar1_ButtonClick("Clients");
  EXPECT_FALSE(FormInstance<frmEmpresa>::loaded());
  EXPECT_FALSE(FormInstance<frmClientes>::loaded());
  ASSERT_EQ(boxes.shown.size(), 2u);
  for (const ShownBox& box : boxes.shown) {
    EXPECT_TRUE(box.text.startsWith("Se ha producido el siguiente error:\n"))
        << box.text.toStdString();
    EXPECT_EQ(box.title, menu.windowTitle());
  }
  EXPECT_TRUE(menu.isEnabled());
}

}  // namespace
