// The sample building's branches are what the branch editors make: each one,
// opened in its editor, run through the editor's load and drop routines on
// the fields it shows and accepted unchanged, leaves the same row.

#include "PremisesFixture.h"
#include "branches/dwellings/DwellingEditors.h"
#include "branches/dwellings/frmVuvServiciosComunes.h"
#include "branches/dwellings/frmVuvViviendas.h"
#include "documents/SampleBuilding.h"
#include "platform/NumberText.h"

namespace {

using namespace premises_test;

// Every column of a class's row, as text.
QStringList rowText(int kind, int r) {
  // Two calls for the same kind and row can be compared as text. The column order differs between
  // kinds, so rows of different kinds are not comparable.
  const ProjectData& p = DatosProyecto;
  auto n = [](double v) { return NumberText::plain(v); };
  switch (kind) {
    case MeterCommonServices:
      return {p.DescripcioSC[r],     n(p.WattsSC[r]),
              n(p.PrevAscSC[r]),     n(p.PrevFrioSC[r]),
              n(p.PrevGrupSC[r]),    n(p.PrevAlumSC[r]),
              n(p.PrevPiscSC[r]),    n(p.PrevOtroSC[r]),
              n(p.AmpersSC[r]),      n(p.IgaSC[r]),
              p.SeccioSC[r],         n(p.TensioLiniaSC[r]),
              p.TipusSC[r],          n(p.LongitudSC[r]),
              n(p.MomentKWSC[r]),    n(p.CParcialSC[r]),
              p.TipusCableSC[r],     n(p.TensioNominalSC[r]),
              p.SenseTubSC[r],       n(p.AillamentSC[r]),
              n(p.EncastatSC[r]),    n(p.SenseEncastatSC[r]),
              n(p.ConEnterratSC[r]), n(p.ConNeutreSC[r]),
              n(p.ConProtecSC[r]),   p.DisjuntorSC[r],
              n(p.FusibleSC[r]),     n(p.TallSC[r]),
              n(p.CaixaSC[r]),       p.ComentariSC[r],
              n(p.MAdmissibleSC[r])};
    case MeterDwelling:
      return {
          p.DescripcioV[r],       n(p.TensioLiniaV[r]), p.MTipusV[r],         n(p.IgaV[r]),
          p.SeccioV[r],           n(p.KwV[r]),          n(p.WattsV[r]),       n(p.AmpersV[r]),
          n(p.LongitudV[r]),      n(p.MomentKWV[r]),    n(p.CParcialV[r]),    p.TipusCableV[r],
          n(p.TensioNominalV[r]), p.SenseTubV[r],       n(p.AillamentV[r]),   n(p.EncastatV[r]),
          n(p.SenseEncastatV[r]), n(p.ConEnterratV[r]), n(p.ConNeutreV[r]),   n(p.ConProtecV[r]),
          p.ComentariV[r],        p.DisjuntorV[r],      p.NocturnaV[r],       n(p.FusibleV[r]),
          n(p.TallV[r]),          n(p.CaixaV[r]),       n(p.MAdmissibleV[r]), n(p.BasicaV[r])};
    // The three area-based classes share one record type, and areaRecordLists picks the lists that
    // belong to the kind.
    default: {
      const AreaRecord x = areaRecordLists(kind)->get(r);
      return {x.Descripcio,   n(x.Metros),        n(x.Watts),       n(x.Ampers),
              n(x.Iga),       x.Seccio,           x.VentForz,       n(x.TensioLinia),
              x.MTipus,       n(x.Longitud),      n(x.MomentKW),    n(x.CParcial),
              x.TipusCable,   n(x.TensioNominal), x.SenseTub,       n(x.Aillament),
              n(x.Encastat),  n(x.SenseEncastat), n(x.ConEnterrat), n(x.ConNeutre),
              n(x.ConProtec), x.Disjuntor,        n(x.Fusible),     n(x.Tall),
              n(x.Caixa),     x.Comentari,        n(x.MAdmissible)};
    }
  }
}

class SampleBuildingBranches : public PremisesFixture {
 protected:
  // These two windows are unknown to the base fixture, so they go first, while the project data
  // they were opened on is still in place.
  void TearDown() override {
    FormInstance<frmVuvServiciosComunes>::unload();
    FormInstance<frmVuvViviendas>::unload();
    PremisesFixture::TearDown();
  }

  // Opens the branch at a board position in its editor, as the board does
  // for a position that holds a record.
  QWidget* openPosition(int position) {
    const int kind = DatosProyecto.TablaContadores[position][0];
    const qint16 row = DatosProyecto.TablaContadores[position][1];
    // Both flags mark the position as holding a record, which puts the editor into modification
    // instead of entry of a new branch.
    runState.ModoModificacion = true;
    runState.ContadorActual = static_cast<qint16>(position);
    runState.ContadorConDatos = true;
    switch (kind) {
      case MeterCommonServices:
        runState.IndiceModificacionSC = row;
        showFrmVuvServiciosComunes();
        return FormInstance<frmVuvServiciosComunes>::ifLoaded();
      case MeterDwelling:
        runState.IndiceModificacionV = row;
        showFrmVuvViviendas();
        return FormInstance<frmVuvViviendas>::ifLoaded();
      default: {
        // A kind that is neither car park nor commercial is taken as industrial; the two other
        // classes have been handled by the cases above.
        const Member m = kind == MeterCarPark              ? carPark()
                         : kind == MeterCommercialPremises ? commercial()
                                                           : industrial();
        m.rowUnderEdit = row;
        // Sets member but not w, so the fixture's control helpers cannot be used after this call.
        // The test searches the returned window instead.
        member.emplace(m);
        m.show();
        return m.window();
      }
    }
  }
};

}  // namespace

TEST_F(SampleBuildingBranches, EveryBranchIsWhatItsEditorMakesOfIt) {
  fillSampleBuilding();
  ASSERT_EQ(runState.TotalContadores, 54);
  // Records for each class in the sample, with index 0 as a filler: 2 + 2 + 8 + 2 + 40 = 54, the
  // total asserted above. A change to the sample building has to be followed here.
  const qint16 counts[] = {0, 2, 2, 8, 2, 40};
  // The next free rows are set again on each pass, so an acceptance that moved one cannot
  // influence the following position.
  for (int position = 0; position < runState.TotalContadores; ++position) {
    const int kind = DatosProyecto.TablaContadores[position][0];
    const int row = DatosProyecto.TablaContadores[position][1];
    // The next free row of each class: its complete records.
    runState.IndiceFilaSC = counts[1];
    runState.IndiceFilaP = counts[2];
    runState.IndiceFilaLC = counts[3];
    runState.IndiceFilaLI = counts[4];
    runState.IndiceFilaV = counts[5];
    // Taken before the editor opens; this is the text the row must still have after acceptance. As
    // the trace message it also shows which branch a failed check belongs to.
    const std::string stored = rowText(kind, row).join(QStringLiteral(" | ")).toStdString();
    SCOPED_TRACE(stored);

    QWidget* editor = openPosition(position);
    ASSERT_NE(editor, nullptr);
    // The cast gives null for the common services and dwelling editors, which skip this step. For
    // the others the load is worked out before the length is left, because the moment depends on
    // the load.
    if (auto* area = qobject_cast<AreaBranchEditor*>(editor)) {
      // The load routine on the shown area and line: load and current.
      area->Potencias_Click();
    }
    // The length left as it is: moment and drop again from the fields.
    const QString lengthName = qobject_cast<AreaBranchEditor*>(editor)
                                   ? QStringLiteral("Longitud(0)")
                                   : QStringLiteral("Longitud");
    leave(control<QLineEdit>(editor, lengthName));
    // Checked before accepting and before closeLimitsWindow below, which would hide the evidence.
    EXPECT_FALSE(FormInstance<frmCaidaTension>::loaded()) << "drop beyond its limit";
    click(control<QPushButton>(editor, "cmdAceptar"));
    settle();
    EXPECT_EQ(rowText(kind, row).join(QStringLiteral(" | ")).toStdString(), stored);
    // The list is not cleared between positions, so one unexpected message box also fails the
    // check for the positions after it.
    EXPECT_TRUE(boxes.shown.empty());
    // Leaves no limits window behind that would make the next position fail its drop check.
    closeLimitsWindow();
  }
}
