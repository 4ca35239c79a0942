#include "SequenceFixture.h"

#include "store/CargarProyecto.h"

namespace {

// The installation type chosen in the total-load window comes back when the
// saved project is loaded again, and a second acceptance keeps it.
class ReopenType : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    start();
  }

  frmCarregaTotal& open() {
    showFrmCarregaTotal();
    return FormInstance<frmCarregaTotal>::get();
  }
  void accept(frmCarregaTotal& w) {
    boxes.queue(Msg::Yes);
    click(&w, "cmdAceptar");
  }
  int storedType(qint16 id) {
    Connection check("reopen-type-check");
    check.openSqlite(folder.localDatabase());
    return check.scalar("SELECT tipusinstalacio FROM DadesVUV WHERE idlga = ?", {int(id)}).toInt();
  }
};

TEST_F(ReopenType, EachInstallationTypeSurvivesAReopenAndASecondSave) {
  const struct {
    const char* option;
    int type;
  } cases[] = {{"optNueva", 1}, {"optAmpliacion", 2}, {"optReforma", 3}};
  const char* const options[] = {"optNueva", "optAmpliacion", "optReforma"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    // A new project saved with the type chosen.
    runState.NuevoProyecto = true;
    InicializarProyecto();
    runState.IdTecnico = 1;
    frmCarregaTotal& fresh = open();
    in<QRadioButton>(&fresh, c.option)->click();
    accept(fresh);
    qint16 id = runState.IdVUV;
    ASSERT_GT(id, 0);
    ASSERT_EQ(storedType(id), c.type);

    // Loaded again from the database: the window shows the stored type.
    resetProjectState();
    runState.IdVUV = id;
    runState.IdTecnico = 1;
    CargarProyecto(id, {});
    ASSERT_EQ(DatosProyecto.tipusinstalacio, c.type);
    frmCarregaTotal& reopened = open();
    for (const char* option : options)
      EXPECT_EQ(in<QRadioButton>(&reopened, option)->isChecked(), QString(option) == c.option)
          << option;
    accept(reopened);
    EXPECT_EQ(DatosProyecto.tipusinstalacio, c.type);
    EXPECT_EQ(storedType(id), c.type);
  }
  EXPECT_EQ(boxes.shown.size(), 6u);  // only the six save questions
}

}  // namespace
