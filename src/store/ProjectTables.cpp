/*
 * Ties the columns of the project's database tables to the members that hold their values in
 * memory. Two lists cover the general data and five typed tables cover the supplies; a caller
 * walks one and reaches each value through the member pointer beside its column name. Order is
 * part of the data, so an entry's place matters as much as its content. The lists are
 * function-local statics, built on the first call and returned by const reference, so a caller may
 * keep the reference. recordLength stands apart: it reads the global DatosProyecto directly.
 */
#include "store/ProjectTables.h"

namespace {

using P = ProjectData;

}  // namespace

// A Null is a reported failure in all but three entries: idcliente is cleared, caractedifici
// becomes empty text and CableCUAL becomes 1. The upgrade adds the column as IdCliente while it is
// spelled idcliente here; SQLite matches column names without regard to case. The type of the
// member picks the alternative of GeneralField, so a member that is not a QString, qint16 or
// double does not compile.
const std::vector<GeneralColumn>& dadesVuvColumns() {
  static const std::vector<GeneralColumn> columns = {
      {"numcarnet", &P::numcarnet, NullRule::Fails},
      {"nomtitular", &P::nomtitular, NullRule::Fails},
      // The upgrade leaves Null the owner it matched to no client: no client.
      {"idcliente", &P::idcliente, NullRule::Cleared},
      {"dnititular", &P::dnititular, NullRule::Fails},
      {"direcciotitular", &P::direcciotitular, NullRule::Fails},
      {"poblaciotitular", &P::poblaciotitular, NullRule::Fails},
      {"cptitular", &P::cptitular, NullRule::Fails},
      {"provinciatitular", &P::provinciatitular, NullRule::Fails},
      {"fechalga", &P::fechalga, NullRule::Fails},
      {"tensiolga", &P::tensiolga, NullRule::Fails},
      {"tensioprincipal", &P::tensioprincipal, NullRule::Fails},
      {"cgpinbase", &P::cgpinbase, NullRule::Fails},
      {"cgpincartiux", &P::cgpincartiux, NullRule::Fails},
      {"cgpesquema", &P::cgpesquema, NullRule::Fails},
      {"igmin", &P::igmin, NullRule::Fails},
      {"terra", &P::terra, NullRule::Fails},
      {"valormedicion", &P::valormedicion, NullRule::Fails},
      {"caigudatensiolga", &P::caigudatensiolga, NullRule::Fails},
      {"maxserveiscomuns", &P::maxserveiscomuns, NullRule::Fails},
      {"maxparkings", &P::maxparkings, NullRule::Fails},
      {"maxlocalscomercials", &P::maxlocalscomercials, NullRule::Fails},
      {"maxlocalsindustrials", &P::maxlocalsindustrials, NullRule::Fails},
      {"maxvivendas", &P::maxvivendas, NullRule::Fails},
      {"potenciatotal", &P::potenciatotal, NullRule::Fails},
      {"intensitattotal", &P::intensitattotal, NullRule::Fails},
      {"secciototal", &P::secciototal, NullRule::Fails},
      {"longituttotal", &P::longituttotal, NullRule::Fails},
      {"momenttotal", &P::momenttotal, NullRule::Fails},
      {"caigudaparcialtotal", &P::caigudaparcialtotal, NullRule::Fails},
      {"diametretubtotal", &P::diametretubtotal, NullRule::Fails},
      {"tipuscabletotal", &P::tipuscabletotal, NullRule::Fails},
      {"tensionominalaillamenttotal", &P::tensionominalaillamenttotal, NullRule::Fails},
      {"sensetubprotectortotal", &P::sensetubprotectortotal, NullRule::Fails},
      {"encastattotal", &P::encastattotal, NullRule::Fails},
      {"senseencastattotal", &P::senseencastattotal, NullRule::Fails},
      {"conducteenterrattotal", &P::conducteenterrattotal, NullRule::Fails},
      {"aillamentinstalaciototal", &P::aillamentinstalaciototal, NullRule::Fails},
      {"conducteneutretotal", &P::conducteneutretotal, NullRule::Fails},
      {"conducteprotectotal", &P::conducteprotectotal, NullRule::Fails},
      {"tipusinstalacio", &P::tipusinstalacio, NullRule::Fails},
      {"caractedifici", &P::caractedifici, NullRule::EmptyText},
      {"CableCUAL", &P::CableCUAL, NullRule::Copper},
  };
  return columns;
}

// From viatitular to rutaemplaza a Null is a reported failure; from etiquetalga on it is silent,
// in one of two ways. A Cleared field (nomempre to emailempre, and maxadmissible) loses what it
// held, so nothing of an earlier project stays in it. A Skipped field keeps its value, so what it
// holds after the load depends on what was set before. Some columns near the end, such as
// numplantes and potenciaoriginal, are added to older databases by ActualizarBD_Dato31, which must
// have run before they are named in SQL.
const std::vector<GeneralColumn>& dadesVuv2Columns() {
  // compañia is not plain ASCII and `column` is a const char*, so code that makes a QString of it
  // must decode it in the encoding the compiler gave the literal.
  static const std::vector<GeneralColumn> columns = {
      {"viatitular", &P::viatitular, NullRule::Fails},
      {"numtitular", &P::numtitular, NullRule::Fails},
      {"pistitular", &P::pistitular, NullRule::Fails},
      {"portatitular", &P::portatitular, NullRule::Fails},
      {"idpobtitular", &P::idpobtitular, NullRule::Fails},
      {"telefontitular", &P::telefontitular, NullRule::Fails},
      {"viaemp", &P::viaemp, NullRule::Fails},
      {"direccioemp", &P::direccioemp, NullRule::Fails},
      {"numemp", &P::numemp, NullRule::Fails},
      {"pisemp", &P::pisemp, NullRule::Fails},
      {"portaemp", &P::portaemp, NullRule::Fails},
      {"poblacioemp", &P::poblacioemp, NullRule::Fails},
      {"idpobemp", &P::idpobemp, NullRule::Fails},
      {"cpemp", &P::cpemp, NullRule::Fails},
      {"provinciaemp", &P::provinciaemp, NullRule::Fails},
      {"compañia", &P::compañia, NullRule::Fails},
      {"telfempre", &P::telfempre, NullRule::Fails},
      {"nomtecnic", &P::nomtecnic, NullRule::Fails},
      {"cognomstecnic", &P::cognomstecnic, NullRule::Fails},
      {"rutaemplaza", &P::rutaemplaza, NullRule::Fails},
      // cosinusfilga stands here in the table.
      {"etiquetalga", &P::etiquetalga, NullRule::Skipped},
      {"tipusterra", &P::tipusterra, NullRule::Skipped},
      {"canttipus", &P::canttipus, NullRule::Skipped},
      {"electrodes", &P::electrodes, NullRule::Skipped},
      {"tipuscontadors", &P::tipuscontadors, NullRule::Skipped},
      {"emplazacontadors", &P::emplazacontadors, NullRule::Skipped},
      {"pressupost", &P::pressupost, NullRule::Skipped},
      {"podertall", &P::podertall, NullRule::Skipped},
      {"situacontadors", &P::situacontadors, NullRule::Skipped},
      {"tipusescomesa", &P::tipusescomesa, NullRule::Skipped},
      {"marcacontadors", &P::marcacontadors, NullRule::Skipped},
      {"emailtitular", &P::emailtitular, NullRule::Skipped},
      {"nomempre", &P::nomempre, NullRule::Cleared},
      {"nifempre", &P::nifempre, NullRule::Cleared},
      {"reicempre", &P::reicempre, NullRule::Cleared},
      {"adrempre", &P::adrempre, NullRule::Cleared},
      {"numempre", &P::numempre, NullRule::Cleared},
      {"pisempre", &P::pisempre, NullRule::Cleared},
      {"portaempre", &P::portaempre, NullRule::Cleared},
      {"cpostalempre", &P::cpostalempre, NullRule::Cleared},
      {"poblacioempre", &P::poblacioempre, NullRule::Cleared},
      {"provinciaempre", &P::provinciaempre, NullRule::Cleared},
      {"emailempre", &P::emailempre, NullRule::Cleared},
      {"categoriatecnic", &P::categoriatecnic, NullRule::Skipped},
      {"maxadmissible", &P::maxadmissible, NullRule::Cleared},
      {"observacions", &P::observacions, NullRule::Skipped},
      {"numplantes", &P::numplantes, NullRule::Skipped},
      {"vivendesplanta", &P::vivendesplanta, NullRule::Skipped},
      // projecteinterior stands here in the table.
      {"potenciaoriginal", &P::potenciaoriginal, NullRule::Skipped},
  };
  return columns;
}

// The supply columns, by stem; `g` marks a column whose Null a load skips.
#define COL(stem, suffix, g) \
  SupplyColumn<N> { QStringLiteral(#stem #suffix), &RegistroDI::stem##suffix, g }

// COL joins stem and suffix twice, once as text and once as a member name: COL(PrevAsc, SC, true)
// gives the column PrevAscSC and &RegistroDI::PrevAscSC, with a Null skipped on load. Renaming a
// member here therefore also renames the column, and the database must agree.
const SupplyTable<kCommonServiceCapacity>& serveisComunsTable() {
  // COL uses N without taking it as an argument, so a table function has to declare it under this
  // name. It is also part of the member pointer's type: a list of another size does not compile
  // here.
  constexpr int N = kCommonServiceCapacity;
  // The members are filled by position, and three plain strings follow each other, so swapping two
  // of them still compiles. LongitudSC appears twice, as the separate length pointer and among the
  // columns. Of the 31 columns 12 are guarded: the six Prev ones and the last six, from Disjuntor
  // on.
  static const SupplyTable<N> table = {
      MeterCommonServices,
      "ServeisComuns",
      "Servicios Comunes",
      "Modulo auxiliar",
      &RegistroDI::LongitudSC,
      {COL(Descripcio, SC, false),    COL(Watts, SC, false),       COL(PrevAsc, SC, true),
       COL(PrevFrio, SC, true),       COL(PrevGrup, SC, true),     COL(PrevAlum, SC, true),
       COL(PrevPisc, SC, true),       COL(PrevOtro, SC, true),     COL(Ampers, SC, false),
       COL(Iga, SC, false),           COL(Seccio, SC, false),      COL(TensioLinia, SC, false),
       COL(Tipus, SC, false),         COL(Longitud, SC, false),    COL(MomentKW, SC, false),
       COL(CParcial, SC, false),      COL(TipusCable, SC, false),  COL(TensioNominal, SC, false),
       COL(SenseTub, SC, false),      COL(Aillament, SC, false),   COL(Encastat, SC, false),
       COL(SenseEncastat, SC, false), COL(ConEnterrat, SC, false), COL(ConNeutre, SC, false),
       COL(ConProtec, SC, false),     COL(Disjuntor, SC, true),    COL(Fusible, SC, true),
       COL(Tall, SC, true),           COL(Caixa, SC, true),        COL(Comentari, SC, true),
       COL(MAdmissible, SC, true)}};
  return table;
}

// Car parks and both kinds of premises share one column order.
#define PREMISES_COLUMNS(S)                                                                      \
  COL(Descripcio, S, false), COL(Metros, S, false), COL(Watts, S, false), COL(Ampers, S, false), \
      COL(Iga, S, false), COL(Seccio, S, false)
// The list is cut in two because Parking has VentForz between Seccio and TensioLinia. The halves
// hold 6 and 20 columns, so the premises have 26 and Parking 27. An edit to either half changes
// three tables at once; a column that just one of them has belongs beside the macros, as VentForz
// does.
#define PREMISES_COLUMNS_TAIL(S)                                                               \
  COL(TensioLinia, S, false), COL(MTipus, S, false), COL(Longitud, S, false),                  \
      COL(MomentKW, S, false), COL(CParcial, S, false), COL(TipusCable, S, false),             \
      COL(TensioNominal, S, false), COL(SenseTub, S, false), COL(Aillament, S, false),         \
      COL(Encastat, S, false), COL(SenseEncastat, S, false), COL(ConEnterrat, S, false),       \
      COL(ConNeutre, S, false), COL(ConProtec, S, false), COL(Disjuntor, S, true),             \
      COL(Fusible, S, true), COL(Tall, S, true), COL(Caixa, S, true), COL(Comentari, S, true), \
      COL(MAdmissible, S, true)

// P is the column suffix here, not the alias for ProjectData above: COL pastes it to the stem
// before any name is looked up, so Metros becomes MetrosP.
const SupplyTable<kCarParkCapacity>& parkingTable() {
  constexpr int N = kCarParkCapacity;
  static const SupplyTable<N> table = {
      MeterCarPark,
      "Parking",
      "Parkings",
      "Modulo auxiliar",
      &RegistroDI::LongitudP,
      {PREMISES_COLUMNS(P), COL(VentForz, P, false), PREMISES_COLUMNS_TAIL(P)}};
  return table;
}

// Without VentForz the two halves follow each other directly. Neither macro ends in a comma, so
// the one between them here is needed.
const SupplyTable<kCommercialPremisesCapacity>& localComercialTable() {
  constexpr int N = kCommercialPremisesCapacity;
  static const SupplyTable<N> table = {
      MeterCommercialPremises, "LocalComercial",
      "Locales Comerciales",   "Modulo auxiliar",
      &RegistroDI::LongitudLC, {PREMISES_COLUMNS(LC), PREMISES_COLUMNS_TAIL(LC)}};
  return table;
}

// Has the same column order as localComercialTable, with the suffix LI. The capacity is a constant
// of its own, and with different capacities the two tables are different types, so code that
// serves both must be a template.
const SupplyTable<kIndustrialPremisesCapacity>& localIndustrialTable() {
  constexpr int N = kIndustrialPremisesCapacity;
  static const SupplyTable<N> table = {
      MeterIndustrialPremises, "LocalIndustrial",
      "Locales Industriales",  "Modulo auxiliar",
      &RegistroDI::LongitudLI, {PREMISES_COLUMNS(LI), PREMISES_COLUMNS_TAIL(LI)}};
  return table;
}

// Dwellings have their own order, with TensioLinia and MTipus right after Descripcio, so the
// premises macros do not fit. Comentari is unguarded here, though it is guarded in the other four
// tables; the guarded columns are the seven after it. BasicaV is added to older databases by
// ActualizarBD_TipusEscomesa, which must run before a statement names it.
const SupplyTable<kDwellingCapacity>& vivendaTable() {
  constexpr int N = kDwellingCapacity;
  static const SupplyTable<N> table = {
      MeterDwelling,
      "Vivenda",
      "Viviendas",
      "Modulo auxiliar",
      &RegistroDI::LongitudV,
      {COL(Descripcio, V, false),    COL(TensioLinia, V, false),   COL(MTipus, V, false),
       COL(Iga, V, false),           COL(Seccio, V, false),        COL(Kw, V, false),
       COL(Watts, V, false),         COL(Ampers, V, false),        COL(Longitud, V, false),
       COL(MomentKW, V, false),      COL(CParcial, V, false),      COL(TipusCable, V, false),
       COL(TensioNominal, V, false), COL(SenseTub, V, false),      COL(Aillament, V, false),
       COL(Encastat, V, false),      COL(SenseEncastat, V, false), COL(ConEnterrat, V, false),
       COL(ConNeutre, V, false),     COL(ConProtec, V, false),     COL(Comentari, V, false),
       COL(Disjuntor, V, true),      COL(Nocturna, V, true),       COL(Fusible, V, true),
       COL(Basica, V, true),         COL(Tall, V, true),           COL(Caixa, V, true),
       COL(MAdmissible, V, true)}};
  return table;
}

#undef PREMISES_COLUMNS
#undef PREMISES_COLUMNS_TAIL
#undef COL

// A switch is used because the five tables are instances of a template on their capacity and
// cannot be picked from one container by a run-time code. The cases name the same lists as the
// `longitud` pointers above, so the two must be kept in step.
qint16 recordLength(int code, int r) {
  const ProjectData& p = DatosProyecto;
  switch (code) {
    case MeterCommonServices: return p.LongitudSC[r];
    case MeterCarPark: return p.LongitudP[r];
    case MeterCommercialPremises: return p.LongitudLC[r];
    case MeterIndustrialPremises: return p.LongitudLI[r];
    case MeterDwelling: return p.LongitudV[r];
    // An unknown class gives 0 before r is used, so recordLength(9, 500) returns 0 whatever the
    // row.
    default: return 0;
  }
}
