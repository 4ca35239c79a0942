// The total-load window at the alarm's edge, and opened again on a project
// being modified.

#include "TotalLoadFixture.h"

namespace {

class TotalLoadBounds : public TotalLoadFixture {
 protected:
  static bool red(frmCarregaTotal& w) {
    return w.dropLabel()->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
  }
};

// The drop is compared as shown to two decimals: 1,504 is 1,50, within the
// limit; 1,506 is 1,51, over it.
TEST_F(TotalLoadBounds, TheAlarmAtTheEdgeOfOneAndAHalfPercent) {
  runState.NuevoProyecto = true;
  frmCarregaTotal& w = open();
  in<QRadioButton>(&w, "optCU")->click();
  const struct {
    const char *power, *drop;
    bool over;
  } cases[] = {{"22,46", "1,504", false}, {"22,49", "1,506", true}, {"22,46", "1,504", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    FormInstance<frmCaidaTension>::unload();
    in<QLineEdit>(&w, "txtPotenciaTotal")->setText(c.power);
    choose(in<QComboBox>(&w, "cboSeccion"), "4x16");
    in<QLineEdit>(&w, "txtLongitud")->setText("96");
    EXPECT_EQ(text(w, "txtCParcial"), c.drop);
    EXPECT_EQ(red(w), c.over);
    EXPECT_EQ(FormInstance<frmCaidaTension>::loaded(), c.over);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// A modified project opens with what it holds: its section and fuse, the
// material it was saved with, the drop of that material, and the limits
// window only when that drop is over the limit.
TEST_F(TotalLoadBounds, AModifiedProjectReopensWithItsSectionFuseMaterialAndDrop) {
  const struct {
    const char* name;
    int cableKind;
    const char* cableType;
    const char* section;
    int fuse;
    int length;
    bool copper;
    const char* drop;
    bool over;
  } cases[] = {
      {"copper within", 1, "TOXFREE ZH RZ1-K AS", "4x16", 63, 98, true, "1,4937", false},
      {"copper over", 1, "TOXFREE ZH RZ1-K AS", "4x16", 63, 99, true, "1,5089", true},
      {"aluminium within", 2, "TOXFREE ZH RZ1 (AS) AL", "4x16+16", 80, 30, false, "0,7316", false},
      {"aluminium over", 2, "TOXFREE ZH RZ1 (AS) AL", "4x16", 80, 62, false, "1,5119", true},
      {"no material: the cable type's", 0, "CU", "4x16", 63, 98, true, "1,4937", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormInstance<frmCarregaTotal>::unload();
    FormInstance<frmCaidaTension>::unload();
    runState.NuevoProyecto = false;
    ProjectData& p = DatosProyecto;
    p.CableCUAL = c.cableKind;
    p.tipuscabletotal = c.cableType;
    p.secciototal = c.section;
    p.cgpincartiux = c.fuse;
    p.longituttotal = c.length;
    p.conducteneutretotal = 16;
    p.conducteprotectotal = 16;
    p.fechalga = "03/02/2025";
    boxes.shown.clear();

    frmCarregaTotal& w = open();
    EXPECT_EQ(w.windowTitle(), "Carga Total del Edificio Modificación");
    EXPECT_EQ(in<QComboBox>(&w, "cboSeccion")->currentText(), c.section);
    EXPECT_EQ(in<QComboBox>(&w, "InCartuix")->currentText(), QString::number(c.fuse));
    EXPECT_EQ(in<QRadioButton>(&w, "optCU")->isChecked(), c.copper);
    EXPECT_EQ(in<QRadioButton>(&w, "optAl")->isChecked(), !c.copper);
    EXPECT_EQ(text(w, "txtLongitud"), QString::number(c.length));
    EXPECT_EQ(text(w, "txtPotenciaTotal"), "21,85");
    EXPECT_EQ(text(w, "txtCParcial"), c.drop);
    EXPECT_EQ(red(w), c.over);
    EXPECT_EQ(FormInstance<frmCaidaTension>::loaded(), c.over);
    EXPECT_TRUE(boxes.shown.empty());
  }
}

}  // namespace
