// The record lists of the three area-based classes, read and written a whole
// row at a time.

#include "branches/premises/AreaBranchEditor.h"
#include "store/DatosProyecto.h"

namespace {

// Binds one class's lists by reference, one member per AreaRecord field. No row is stored here.
// Every list has the same capacity N, so a row that fits one of them fits them all. AREA_COLUMNS
// fills the members by position, so their order here and in the macro must stay the same.
template <int N>
struct Columns {
  TextList<N>& Descripcio;
  WholeList<N>& Metros;
  DecimalList<N>& Watts;
  DecimalList<N>& Ampers;
  WholeList<N>& Iga;
  TextList<N>& Seccio;
  // A pointer, unlike the other members, because the two premises classes have no such list and
  // pass null.
  TextList<N>* VentForz;  // car parks only
  WholeList<N>& TensioLinia;
  TextList<N>& MTipus;
  WholeList<N>& Longitud;
  DecimalList<N>& MomentKW;
  DecimalList<N>& CParcial;
  TextList<N>& TipusCable;
  WholeList<N>& TensioNominal;
  TextList<N>& SenseTub;
  WholeList<N>& Aillament;
  WholeList<N>& Encastat;
  WholeList<N>& SenseEncastat;
  WholeList<N>& ConEnterrat;
  WholeList<N>& ConNeutre;
  WholeList<N>& ConProtec;
  TextList<N>& Disjuntor;
  DecimalList<N>& Fusible;
  DecimalList<N>& Tall;
  DecimalList<N>& Caixa;
  TextList<N>& Comentari;
  DecimalList<N>& MAdmissible;
};

// Joins the common row interface to lists whose capacity is part of their type. Each class gets
// its own instantiation, and callers see only AreaRecordLists. A new column needs a line in both
// get and put, or it is lost on the way in or out.
template <int N>
class ListsOf : public AreaRecordLists {
 public:
  explicit ListsOf(Columns<N> c) : c_(c) {}

  AreaRecord get(int r) const override {
    c_.Descripcio.at(r);  // a row outside the lists fails here, before any read
    AreaRecord x;
    x.Descripcio = c_.Descripcio[r];
    x.Metros = c_.Metros[r];
    x.Watts = c_.Watts[r];
    x.Ampers = c_.Ampers[r];
    x.Iga = c_.Iga[r];
    x.Seccio = c_.Seccio[r];
    // For premises the field stays an empty text in the returned record.
    if (c_.VentForz) x.VentForz = (*c_.VentForz)[r];
    x.TensioLinia = c_.TensioLinia[r];
    x.MTipus = c_.MTipus[r];
    x.Longitud = c_.Longitud[r];
    x.MomentKW = c_.MomentKW[r];
    x.CParcial = c_.CParcial[r];
    x.TipusCable = c_.TipusCable[r];
    x.TensioNominal = c_.TensioNominal[r];
    x.SenseTub = c_.SenseTub[r];
    x.Aillament = c_.Aillament[r];
    x.Encastat = c_.Encastat[r];
    x.SenseEncastat = c_.SenseEncastat[r];
    x.ConEnterrat = c_.ConEnterrat[r];
    x.ConNeutre = c_.ConNeutre[r];
    x.ConProtec = c_.ConProtec[r];
    x.Disjuntor = c_.Disjuntor[r];
    x.Fusible = c_.Fusible[r];
    x.Tall = c_.Tall[r];
    x.Caixa = c_.Caixa[r];
    x.Comentari = c_.Comentari[r];
    x.MAdmissible = c_.MAdmissible[r];
    return x;
  }

  void put(int r, const AreaRecord& x) override {
    // Checked before the first assignment, so a bad row cannot leave a record half written.
    c_.Descripcio.at(r);
    c_.Descripcio[r] = x.Descripcio;
    c_.Metros[r] = x.Metros;
    c_.Watts[r] = x.Watts;
    c_.Ampers[r] = x.Ampers;
    c_.Iga[r] = x.Iga;
    c_.Seccio[r] = x.Seccio;
    // A VentForz given for premises is dropped, as there is no list to hold it.
    if (c_.VentForz) (*c_.VentForz)[r] = x.VentForz;
    c_.TensioLinia[r] = x.TensioLinia;
    c_.MTipus[r] = x.MTipus;
    c_.Longitud[r] = x.Longitud;
    c_.MomentKW[r] = x.MomentKW;
    c_.CParcial[r] = x.CParcial;
    c_.TipusCable[r] = x.TipusCable;
    c_.TensioNominal[r] = x.TensioNominal;
    c_.SenseTub[r] = x.SenseTub;
    c_.Aillament[r] = x.Aillament;
    c_.Encastat[r] = x.Encastat;
    c_.SenseEncastat[r] = x.SenseEncastat;
    c_.ConEnterrat[r] = x.ConEnterrat;
    c_.ConNeutre[r] = x.ConNeutre;
    c_.ConProtec[r] = x.ConProtec;
    c_.Disjuntor[r] = x.Disjuntor;
    c_.Fusible[r] = x.Fusible;
    c_.Tall[r] = x.Tall;
    c_.Caixa[r] = x.Caixa;
    c_.Comentari[r] = x.Comentari;
    c_.MAdmissible[r] = x.MAdmissible;
  }

 private:
  // Copying this copies only the bindings, so put writes straight into the project's own lists.
  Columns<N> c_;
};

// Builds the braced initializer of a Columns from the suffix of a class's lists: with S as LC,
// p.Metros##S becomes p.MetrosLC. It expects a ProjectData named p in scope. Swapping two entries
// of the same list type would still compile and exchange their columns unnoticed.
#define AREA_COLUMNS(S, VENT)                                                                 \
  {                                                                                           \
    p.Descripcio##S, p.Metros##S, p.Watts##S, p.Ampers##S, p.Iga##S, p.Seccio##S, VENT,       \
        p.TensioLinia##S, p.MTipus##S, p.Longitud##S, p.MomentKW##S, p.CParcial##S,           \
        p.TipusCable##S, p.TensioNominal##S, p.SenseTub##S, p.Aillament##S, p.Encastat##S,    \
        p.SenseEncastat##S, p.ConEnterrat##S, p.ConNeutre##S, p.ConProtec##S, p.Disjuntor##S, \
        p.Fusible##S, p.Tall##S, p.Caixa##S, p.Comentari##S, p.MAdmissible##S                 \
  }

}  // namespace

// The returned object refers to the lists inside DatosProyecto, not to the local p, so it stays
// usable after the return. Any class other than the three gives null, which the caller must
// expect.
std::unique_ptr<AreaRecordLists> areaRecordLists(int supplyClass) {
  ProjectData& p = DatosProyecto;
  switch (supplyClass) {
    case MeterCarPark:
      return std::make_unique<ListsOf<kCarParkCapacity>>(
          Columns<kCarParkCapacity> AREA_COLUMNS(P, &p.VentForzP));
    case MeterCommercialPremises:
      return std::make_unique<ListsOf<kCommercialPremisesCapacity>>(
          Columns<kCommercialPremisesCapacity> AREA_COLUMNS(LC, nullptr));
    case MeterIndustrialPremises:
      return std::make_unique<ListsOf<kIndustrialPremisesCapacity>>(
          Columns<kIndustrialPremisesCapacity> AREA_COLUMNS(LI, nullptr));
    default: return nullptr;
  }
}
