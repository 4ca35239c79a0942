// A technician whose licence number was left empty in the records is never
// taken for the project's technician: a project without a number starts at
// the first technician.

#include "SequenceFixture.h"

namespace {

class TechnicianWithoutLicence : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    // Two more technicians, after the three of the fixture: one with an empty
    // licence number, one with none at all.
    Connection records("technicians-without-licence");
    records.openSqlite(folder.recordsDatabase());
    records.execute(
        "INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Carnet, Categoria) VALUES "
        "(5, 'Pere', 'Buit', '', 'B'), (6, 'Rosa', 'Nul', NULL, 'E')");
    records.close();
    start();
    runState.NuevoProyecto = true;
    boxes.shown.clear();
  }
};

TEST_F(TechnicianWithoutLicence, IsNotPreselectedForAProjectWithoutANumber) {
  const struct {
    const char* numcarnet;
    const char* selected;
  } cases[] = {
      {"", "ANA PUIG SOLER"},
      {"   ", "ANA PUIG SOLER"},
      {"E-4004", "MARTA VIDAL"},
      {"X-9999", "ANA PUIG SOLER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numcarnet);
    FormInstance<frmTecnicos>::unload();
    DatosProyecto.numcarnet = QString::fromUtf8(c.numcarnet);
    showFrmTecnicos();
    frmTecnicos& w = FormInstance<frmTecnicos>::get();
    auto* list = in<QComboBox>(&w, "cboTecnico");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentText(), QString::fromUtf8(c.selected));
  }
  EXPECT_TRUE(boxes.shown.empty());

  // Accepted as preselected, the project keeps the first technician's number.
  frmTecnicos& w = FormInstance<frmTecnicos>::get();
  click(&w, "cmdAceptar");
  EXPECT_EQ(runState.IdTecnico, 1);
  EXPECT_EQ(DatosProyecto.numcarnet, "B-1001");
}

}  // namespace
