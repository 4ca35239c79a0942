#include "Controls.h"
#include "FormInstance.h"
#include "MDIfrmMenu.h"
#include "RecordsTestSupport.h"
#include "RecordsWindows.h"
#include "frmClientes.h"
#include "frmEmpresa.h"

#include <QPushButton>

namespace {

class OpeningTest : public RecordsTest {
 protected:
  ~OpeningTest() override {
    FormInstance<frmEmpresa>::unload();
    FormInstance<frmClientes>::unload();
    FormInstance<MDIfrmMenu>::unload();
  }
};

// Each window disables the main window while it is open and enables it again
// when it closes; opening it again while open shows the same window.
TEST_F(OpeningTest, EachWindowDisablesTheMainWindowWhileOpen) {
  MDIfrmMenu& menu = FormInstance<MDIfrmMenu>::get();
  ConexionPelmor().openSqlite(folder.recordsDatabase());
  ConexionLocal().openSqlite(folder.localDatabase());
  boxes.shown.clear();

  struct Case {
    const char* name;
    void (*show)();
    QWidget* (*loaded)();
  } cases[] = {
      {"frmEmpresa", &MostrarFrmEmpresa,
       [] { return static_cast<QWidget*>(FormInstance<frmEmpresa>::ifLoaded()); }},
      {"frmClientes", &MostrarFrmClientes,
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

}  // namespace
