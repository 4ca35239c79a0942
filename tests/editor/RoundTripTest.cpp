/*
 * Fills a project in memory with recognisable values, saves it, clears memory, loads it again and
 * compares field by field. The fields are listed once in macros that take another macro X, so the
 * same list drives both the filling and the comparison; a field outside the lists is checked only
 * where the test names it. Saving, clearing and loading must follow in that order, because they
 * share the global project state.
 */
#include "StoreFixture.h"
#include "editor/EditorWindows.h"
#include "store/CargarProyecto.h"
#include "store/ProjectSave.h"

// Every field of the project in memory, by kind, as the project record lists
// them.
// clang-format off
#define GENERAL_TEXTS(X)                                                                           \
  X(nomtitular)                                                                                    \
  X(dnititular) X(viatitular) X(direcciotitular) X(numtitular) X(pistitular) X(portatitular)       \
      X(poblaciotitular) X(emailtitular) X(idpobtitular) X(cptitular) X(provinciatitular)          \
          X(telefontitular) X(viaemp) X(direccioemp) X(numemp) X(pisemp) X(portaemp)               \
              X(poblacioemp) X(cpemp) X(provinciaemp) X(idpobemp) X(fechalga) X(observacions)      \
                  X(tensioprincipal) X(tipusterra) X(canttipus) X(electrodes) X(caractedifici)     \
                      X(compañia) X(nomtecnic) X(cognomstecnic) X(numcarnet) X(categoriatecnic)    \
                          X(nifempre) X(nomempre) X(reicempre) X(adrempre) X(numempre) X(pisempre) \
                              X(portaempre) X(cpostalempre) X(poblacioempre) X(provinciaempre)     \
                                  X(telfempre) X(emailempre) X(rutaemplaza) X(etiquetalga)         \
                                      X(tipuscontadors) X(emplazacontadors) X(situacontadors)      \
                                          X(tipusescomesa) X(marcacontadors) X(secciototal)        \
                                              X(tipuscabletotal)
#define GENERAL_WHOLES(X)                                                                    \
  X(idcliente)                                                                               \
  X(cgpinbase) X(cgpincartiux) X(cgpesquema) X(igmin) X(podertall) X(terra) X(valormedicion) \
      X(numplantes) X(vivendesplanta) X(longituttotal) X(diametretubtotal)                   \
          X(tensionominalaillamenttotal) X(sensetubprotectortotal) X(encastattotal)          \
              X(senseencastattotal) X(aillamentinstalaciototal) X(conducteneutretotal)       \
                  X(conducteprotectotal) X(tipusinstalacio) X(CableCUAL)
#define GENERAL_DECIMALS(X)                                                           \
  X(tensiolga)                                                                        \
  X(maxadmissible) X(caigudatensiolga) X(cosinusfilga) X(pressupost) X(potenciatotal) \
      X(intensitattotal) X(potenciaoriginal) X(momenttotal) X(caigudaparcialtotal)    \
          X(conducteenterrattotal)

// S is pasted onto the name, so one list serves three classes: with P, Descripcio##S becomes
// DescripcioP, and LC and LI give the fields of the commercial and industrial premises.
#define PREMISES_TEXTS(X, S) \
  X(Descripcio##S)           \
  X(Seccio##S) X(MTipus##S) X(TipusCable##S) X(SenseTub##S) X(Disjuntor##S) X(Comentari##S)
#define PREMISES_WHOLES(X, S)                                                                   \
  X(Metros##S)                                                                                  \
  X(Iga##S) X(TensioLinia##S) X(Longitud##S) X(TensioNominal##S) X(Aillament##S) X(Encastat##S) \
      X(SenseEncastat##S) X(ConEnterrat##S) X(ConNeutre##S) X(ConProtec##S)
#define PREMISES_DECIMALS(X, S)                                                   \
  X(Watts##S)                                                                     \
  X(Ampers##S) X(MomentKW##S) X(CParcial##S) X(Fusible##S) X(Tall##S) X(Caixa##S) \
      X(MAdmissible##S)

#define SC_TEXTS(X) \
  X(DescripcioSC) X(SeccioSC) X(TipusSC) X(TipusCableSC) X(SenseTubSC) X(DisjuntorSC) X(ComentariSC)
#define SC_WHOLES(X)                                                             \
  X(IgaSC)                                                                       \
  X(TensioLiniaSC) X(LongitudSC) X(TensioNominalSC) X(AillamentSC) X(EncastatSC) \
      X(SenseEncastatSC) X(ConEnterratSC) X(ConNeutreSC) X(ConProtecSC)
#define SC_DECIMALS(X)                                                                           \
  X(WattsSC)                                                                                     \
  X(PrevAscSC) X(PrevFrioSC) X(PrevGrupSC) X(PrevAlumSC) X(PrevPiscSC) X(PrevOtroSC) X(AmpersSC) \
      X(MomentKWSC) X(CParcialSC) X(FusibleSC) X(TallSC) X(CaixaSC) X(MAdmissibleSC)
#define V_TEXTS(X) \
  X(DescripcioV)   \
  X(MTipusV) X(SeccioV) X(TipusCableV) X(SenseTubV) X(ComentariV) X(DisjuntorV) X(NocturnaV)
#define V_WHOLES(X)                                                                   \
  X(TensioLiniaV)                                                                     \
  X(IgaV) X(LongitudV) X(TensioNominalV) X(AillamentV) X(EncastatV) X(SenseEncastatV) \
      X(ConEnterratV) X(ConNeutreV) X(ConProtecV) X(BasicaV)
#define V_DECIMALS(X) \
  X(KwV)              \
  X(WattsV) X(AmpersV) X(MomentKWV) X(CParcialV) X(FusibleV) X(TallV) X(CaixaV) X(MAdmissibleV)
// clang-format on

namespace {

class RoundTripTest : public StoreTest {};

TEST_F(RoundTripTest, SaveThenLoadGivesBackEveryFieldOfAFullBoard) {
  ProjectData& d = DatosProyecto;
  // i runs on through the fill macros, so neighbouring fields get different values and a swapped
  // pair of columns shows.
  int i = 0;
// #f is the field's name as text, so the first field holds "nomtitular·ñàÇ 1"; the letters beyond
// ASCII check that the encoding survives.
#define FILL_TEXT(f) d.f = QString(#f "·ñàÇ %1").arg(++i);
// 55 texts come before the whole numbers, so idcliente is number 56 and gets 56 * 7 - 300 = 92.
#define FILL_WHOLE(f) d.f = static_cast<qint16>(++i * 7 - 300);
// An eighth is exact in binary, so the values can be compared with plain equality after the round
// trip.
#define FILL_DECIMAL(f) d.f = ++i + 0.125;
  GENERAL_TEXTS(FILL_TEXT)
  GENERAL_WHOLES(FILL_WHOLE)
  GENERAL_DECIMALS(FILL_DECIMAL)
  d.tipusescomesa = "";  // an empty text comes back empty
  d.observacions = "  con blancos  ";
  // The five maxima add up to 54, the length of the board, and match the capacities below.
  d.maxserveiscomuns = 4;
  d.maxparkings = 2;
  d.maxlocalscomercials = 20;
  d.maxlocalsindustrials = 10;
  d.maxvivendas = 18;
  runState.projecteinterior = true;

  // Rows of every class, every list field a distinct value.
  auto fillRows = [&](int rows, auto fillRow) {
    for (int r = 0; r < rows; ++r) fillRow(r);
  };
// The row macros use the name r, so a lambda that expands them must call its parameter r.
#define ROW_TEXT(f) d.f[r] = QString(#f " %1 é").arg(r);
// The remainder plus one lies between 1 and 40 and the rows are 50 apart, so row 2 holds values
// from 101 to 140 and shares none with another row. Zero cannot occur, which matters for Longitud:
// the save passes over an element of zero length.
#define ROW_WHOLE(f) d.f[r] = static_cast<qint16>(r * 50 + ++i % 40 + 1);
#define ROW_DECIMAL(f) d.f[r] = r * 3 + (++i % 40) / 8.0 + 0.5;
  fillRows(4, [&](int r) { SC_TEXTS(ROW_TEXT) SC_WHOLES(ROW_WHOLE) SC_DECIMALS(ROW_DECIMAL) });
  fillRows(2, [&](int r) {
    // VentForzP is filled and compared by name, as the list shared with LC and LI does not hold
    // it.
    PREMISES_TEXTS(ROW_TEXT, P)
    PREMISES_WHOLES(ROW_WHOLE, P)
    PREMISES_DECIMALS(ROW_DECIMAL, P) d.VentForzP[r] = QString("VentForz %1").arg(r);
  });
  fillRows(20, [&](int r) {
    PREMISES_TEXTS(ROW_TEXT, LC) PREMISES_WHOLES(ROW_WHOLE, LC) PREMISES_DECIMALS(ROW_DECIMAL, LC)
  });
  fillRows(10, [&](int r) {
    PREMISES_TEXTS(ROW_TEXT, LI) PREMISES_WHOLES(ROW_WHOLE, LI) PREMISES_DECIMALS(ROW_DECIMAL, LI)
  });
  fillRows(18, [&](int r) { V_TEXTS(ROW_TEXT) V_WHOLES(ROW_WHOLE) V_DECIMALS(ROW_DECIMAL) });
  d.ComentariV[5] = "";

  // A full board of 54 positions, the classes interleaved, each class's
  // rows in board order.
  const int capacity[6] = {0, 4, 2, 20, 10, 18};
  // The next free row of each class. Both arrays are indexed by the class number, 1 to 5, and
  // entry 0 is not used.
  int next[6] = {0, 0, 0, 0, 0, 0};
  int position = 0;
  while (position < 54)
    for (int c = 5; c >= 1 && position < 54; --c)
      if (next[c] < capacity[c]) {
        // Each round deals classes 5, 4, 3, 2, 1, so position 0 is dwelling row 0 and position 5
        // dwelling row 1. Class 2 is full after two rounds, which puts row 2 of class 1 at
        // position 13. The rows of a class must rise with the position: the save numbers them from
        // zero in board order, so another order would come back changed.
        d.TablaContadores[position][0] = static_cast<qint16>(c);
        d.TablaContadores[position][1] = static_cast<qint16>(next[c]++);
        ++position;
      }
  runState.TotalContadores = 54;
  runState.CopiarProyecto = true;
  // A full copy is needed, because d refers to the global project that the reset clears and the
  // load fills again.
  const ProjectData saved = d;

  GrabarCabeceraProyecto(77);
  resetProjectState();
  qint16 id = 77;
  CargarProyecto(id, showFrmTecnicos);

  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(runState.TotalContadores, 54);
  EXPECT_TRUE(runState.projecteinterior);
  EXPECT_FALSE(runState.NuevoProyecto);
// clang-format off
#define SAME(f) EXPECT_EQ(d.f, saved.f) << #f;
  GENERAL_TEXTS(SAME)
  GENERAL_WHOLES(SAME)
  GENERAL_DECIMALS(SAME)
  SAME(maxserveiscomuns)
  SAME(maxparkings)
  SAME(maxlocalscomercials)
  SAME(maxlocalsindustrials)
  SAME(maxvivendas)
#define SAME_ROWS(f) \
  for (int r = 0; r < d.f.size(); ++r) EXPECT_EQ(d.f[r], saved.f[r]) << #f << r;
  SC_TEXTS(SAME_ROWS) SC_WHOLES(SAME_ROWS) SC_DECIMALS(SAME_ROWS)
  PREMISES_TEXTS(SAME_ROWS, P) PREMISES_WHOLES(SAME_ROWS, P) PREMISES_DECIMALS(SAME_ROWS, P)
  SAME_ROWS(VentForzP)
  PREMISES_TEXTS(SAME_ROWS, LC) PREMISES_WHOLES(SAME_ROWS, LC) PREMISES_DECIMALS(SAME_ROWS, LC)
  PREMISES_TEXTS(SAME_ROWS, LI) PREMISES_WHOLES(SAME_ROWS, LI) PREMISES_DECIMALS(SAME_ROWS, LI)
  V_TEXTS(SAME_ROWS) V_WHOLES(SAME_ROWS) V_DECIMALS(SAME_ROWS)
      // clang-format on
      for (int p = 0; p < 54; ++p) {
    // Class and row are compared apart, so a failure tells which of the two is wrong at position
    // p.
    EXPECT_EQ(d.TablaContadores[p][0], saved.TablaContadores[p][0]) << p;
    EXPECT_EQ(d.TablaContadores[p][1], saved.TablaContadores[p][1]) << p;
  }
}

}  // namespace
