#pragma once

// The total-load window over a small new building at 400 V: two dwellings of
// 9,2 kW and 3.450 W of common services, 21,85 kW and 37,1 A.

#include "SequenceFixture.h"

#include "editorkit/frmCaidaTension.h"

class TotalLoadFixture : public SequenceTest {
 protected:
  void SetUp() override {
    SequenceTest::SetUp();
    start();
    runState.NuevoProyecto = true;
    InicializarProyecto();
    ProjectData& p = DatosProyecto;
    p.tensiolga = 400;
    p.tensioprincipal = "400/230";
    p.terra = 25;
    p.maxvivendas = 2;
    p.maxserveiscomuns = 1;
    p.KwV[0] = p.KwV[1] = 9.2;
    p.LongitudV[0] = p.LongitudV[1] = 10;
    p.WattsSC[0] = 3450;
    p.LongitudSC[0] = 10;
    runState.TotalContadores = 3;
    boxes.shown.clear();
  }
  void TearDown() override {
    FormInstance<frmCaidaTension>::unload();
    SequenceTest::TearDown();
  }
  frmCarregaTotal& open() {
    showFrmCarregaTotal();
    return FormInstance<frmCarregaTotal>::get();
  }
  static QString text(QWidget& w, const char* name) { return in<QLineEdit>(&w, name)->text(); }
  // Picks an entry as the user does: selected, then activated.
  static void choose(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
};
