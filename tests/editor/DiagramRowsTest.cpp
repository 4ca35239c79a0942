/*
 * Saves a project of two dwellings from memory to the database, removes one row the second save
 * needs, and checks what that save reports and still fills in. The header save comes first, then
 * the deletion, then the meter save. The fixture's boxes record the message, and cell reads the
 * outcome back from the row with Id 1.
 */
#include "StoreFixture.h"
#include "store/ProjectSave.h"

namespace {

class DiagramRows : public StoreTest {
 protected:
  QString cell(const QString& table, const QString& column) {
    return db().scalar(QString("SELECT %1 FROM %2 WHERE Id=1").arg(column, table)).toString();
  }
};

// A missing supply row and a missing diagram row are told apart: each box
// names the table that lacks its row, and every other position is filled.
TEST_F(DiagramRows, EachMissingRowIsNamedByItsOwnTable) {
  const struct {
    const char* what;
    const char* removal;
    const char* named;
    const char* tipo0;
    const char* dif1;
  } cases[] = {
      {"the dwelling row of position 0", "DELETE FROM Vivenda WHERE idlga=5 AND SubTipoContador=0",
       "(Vivenda, 0)", "", "B-1"},
      {"the row of the differential switches", "DELETE FROM TempDifContador", "(TempDifContador)",
       "V0", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    resetProjectState();
    // Each case counts its own messages; without this the second case would also find the first
    // one's box.
    boxes.shown.clear();
    place(0, 5, 0, 10, "V0");
    place(1, 5, 1, 10, "V1");
    DatosProyecto.DisjuntorV[0] = "B-0";
    DatosProyecto.DisjuntorV[1] = "B-1";
    runState.TotalContadores = 2;
    runState.CopiarProyecto = true;
    GrabarCabeceraProyecto(5);
    db().execute(c.removal);

    GrabarContadores(5, 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Modulo auxiliar");
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Se ha producido el siguiente error:\n3021, No hay ningún registro "
                             "actual %1.")
                  .arg(QString::fromUtf8(c.named)));
    EXPECT_EQ(cell("TempTipoContador", "Tipo0"), c.tipo0);
    EXPECT_EQ(cell("TempTipoContador", "Tipo1"), "V1");
    // An empty dif1 marks the case whose TempDifContador row was deleted, so there is no cell to
    // compare.
    if (*c.dif1) {
      EXPECT_EQ(cell("TempDifContador", "Dif1"), c.dif1);
    }
  }
}

}  // namespace
