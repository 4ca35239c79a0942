// The cable type the total load stores: a note after a "*" stays out of the
// project, in memory and in the saved row.

#include "TotalLoadFixture.h"

namespace {

class TotalLoadCableType : public TotalLoadFixture {};

TEST_F(TotalLoadCableType, TheTypeIsStoredUpToItsFirstStar) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"TOXFREE ZH RZ1-K AS*", "TOXFREE ZH RZ1-K AS"},
      {"  Cable propio * nota * otra ", "Cable propio"},
      {"*solo nota", ""},
      {"  CU  ", "CU"},
  };
  runState.IdTecnico = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    frmCarregaTotal& w = open();
    choose(in<QComboBox>(&w, "cboSeccion"), "4x16");
    in<QLineEdit>(&w, "txtLongitud")->setText("30");
    in<QComboBox>(&w, "cboTipoCable")->setEditText(QString::fromUtf8(c.typed));
    boxes.shown.clear();
    boxes.queue(Msg::Yes);
    click(&w, "cmdAceptar");
    ASSERT_FALSE(FormInstance<frmCarregaTotal>::loaded());
    ASSERT_EQ(boxes.shown.size(), 1u);  // only the save question
    EXPECT_EQ(DatosProyecto.tipuscabletotal, QString::fromUtf8(c.stored));
    Connection check("cable-type-check");
    check.openSqlite(folder.localDatabase());
    EXPECT_EQ(check.scalar("SELECT tipuscabletotal FROM DadesVUV WHERE idlga = ?", {runState.IdVUV})
                  .toString(),
              QString::fromUtf8(c.stored));
    check.close();
  }
}

}  // namespace
