/*
 * Maps a supply class number, 1 to 5, to the project lists and run-state counters that belong to
 * it, so that callers need not name them. A record is spread over parallel lists: row n of a class
 * is entry n of each of its columns, so moving rows means treating all the columns alike, which
 * removeRow does through forEachColumn. Board positions lead to a record through the class and row
 * pairs in TablaContadores; completeRecords counts them with positionDone. The functions work
 * directly on the shared DatosProyecto and runState.
 */
#include "editorkit/SupplyClasses.h"

#include "platform/AppError.h"

#include <type_traits>

namespace SupplyClasses {
namespace {

// Being noreturn, it lets the lookups below end in a default case that returns nothing.
[[noreturn]] void noSuchClass() {
  throw AppError(ErrorNumber::InvalidCall,
                 QStringLiteral("Llamada a procedimiento o argumento no válidos"));
}

// Calls f on every column list of the class, in the lists' order.
template <class F>
void forEachColumn(int kind, F&& f) {
  // The element types of the columns may differ, so f has to be generic, as the lambda in
  // removeRow is. A column left out of its case would keep its old rows while the others shift,
  // and its entries would then belong to the wrong records.
  ProjectData& d = DatosProyecto;
  switch (kind) {
    // The column sets are not the same: only classes 2, 3 and 4 have a Metros list here, the Prev
    // lists belong to class 1, VentForzP to class 2, and KwV, NocturnaV and BasicaV to class 5.
    case 1:
      f(d.DescripcioSC), f(d.WattsSC), f(d.PrevAscSC), f(d.PrevFrioSC), f(d.PrevGrupSC),
          f(d.PrevAlumSC), f(d.PrevPiscSC), f(d.PrevOtroSC), f(d.AmpersSC), f(d.IgaSC),
          f(d.SeccioSC), f(d.TensioLiniaSC), f(d.TipusSC), f(d.LongitudSC), f(d.MomentKWSC),
          f(d.CParcialSC), f(d.TipusCableSC), f(d.TensioNominalSC), f(d.SenseTubSC),
          f(d.AillamentSC), f(d.EncastatSC), f(d.SenseEncastatSC), f(d.ConEnterratSC),
          f(d.ConNeutreSC), f(d.ConProtecSC), f(d.DisjuntorSC), f(d.FusibleSC), f(d.TallSC),
          f(d.CaixaSC), f(d.ComentariSC), f(d.MAdmissibleSC);
      break;
    case 2:
      f(d.DescripcioP), f(d.MetrosP), f(d.WattsP), f(d.AmpersP), f(d.IgaP), f(d.SeccioP),
          f(d.VentForzP), f(d.TensioLiniaP), f(d.MTipusP), f(d.LongitudP), f(d.MomentKWP),
          f(d.CParcialP), f(d.TipusCableP), f(d.TensioNominalP), f(d.SenseTubP), f(d.AillamentP),
          f(d.EncastatP), f(d.SenseEncastatP), f(d.ConEnterratP), f(d.ConNeutreP), f(d.ConProtecP),
          f(d.DisjuntorP), f(d.FusibleP), f(d.TallP), f(d.CaixaP), f(d.ComentariP),
          f(d.MAdmissibleP);
      break;
    case 3:
      f(d.DescripcioLC), f(d.MetrosLC), f(d.WattsLC), f(d.AmpersLC), f(d.IgaLC), f(d.SeccioLC),
          f(d.TensioLiniaLC), f(d.MTipusLC), f(d.LongitudLC), f(d.MomentKWLC), f(d.CParcialLC),
          f(d.TipusCableLC), f(d.TensioNominalLC), f(d.SenseTubLC), f(d.AillamentLC),
          f(d.EncastatLC), f(d.SenseEncastatLC), f(d.ConEnterratLC), f(d.ConNeutreLC),
          f(d.ConProtecLC), f(d.DisjuntorLC), f(d.FusibleLC), f(d.TallLC), f(d.CaixaLC),
          f(d.ComentariLC), f(d.MAdmissibleLC);
      break;
    case 4:
      f(d.DescripcioLI), f(d.MetrosLI), f(d.WattsLI), f(d.AmpersLI), f(d.IgaLI), f(d.SeccioLI),
          f(d.TensioLiniaLI), f(d.MTipusLI), f(d.LongitudLI), f(d.MomentKWLI), f(d.CParcialLI),
          f(d.TipusCableLI), f(d.TensioNominalLI), f(d.SenseTubLI), f(d.AillamentLI),
          f(d.EncastatLI), f(d.SenseEncastatLI), f(d.ConEnterratLI), f(d.ConNeutreLI),
          f(d.ConProtecLI), f(d.DisjuntorLI), f(d.FusibleLI), f(d.TallLI), f(d.CaixaLI),
          f(d.ComentariLI), f(d.MAdmissibleLI);
      break;
    case 5:
      f(d.DescripcioV), f(d.TensioLiniaV), f(d.MTipusV), f(d.IgaV), f(d.SeccioV), f(d.KwV),
          f(d.WattsV), f(d.AmpersV), f(d.LongitudV), f(d.MomentKWV), f(d.CParcialV),
          f(d.TipusCableV), f(d.TensioNominalV), f(d.SenseTubV), f(d.AillamentV), f(d.EncastatV),
          f(d.SenseEncastatV), f(d.ConEnterratV), f(d.ConNeutreV), f(d.ConProtecV), f(d.ComentariV),
          f(d.DisjuntorV), f(d.NocturnaV), f(d.FusibleV), f(d.BasicaV), f(d.TallV), f(d.CaixaV),
          f(d.MAdmissibleV);
      break;
    default: noSuchClass();
  }
}

}  // namespace

int capacity(int kind) {
  switch (kind) {
    case 1: return kCommonServiceCapacity;
    case 2: return kCarParkCapacity;
    case 3: return kCommercialPremisesCapacity;
    case 4: return kIndustrialPremisesCapacity;
    case 5: return kDwellingCapacity;
    // An unknown class gives 0 here, where the other lookups by class throw.
    default: return 0;
  }
}

// The result refers into DatosProyecto, so assigning to it changes the project itself.
qint16& configuredCount(int kind) {
  switch (kind) {
    case 1: return DatosProyecto.maxserveiscomuns;
    case 2: return DatosProyecto.maxparkings;
    case 3: return DatosProyecto.maxlocalscomercials;
    case 4: return DatosProyecto.maxlocalsindustrials;
    case 5: return DatosProyecto.maxvivendas;
    default: noSuchClass();
  }
}

// Like rowUnderEdit, this hands out a reference into runState: a write through it changes the
// shared counter.
qint16& rowCounter(int kind) {
  switch (kind) {
    case 1: return runState.IndiceFilaSC;
    case 2: return runState.IndiceFilaP;
    case 3: return runState.IndiceFilaLC;
    case 4: return runState.IndiceFilaLI;
    case 5: return runState.IndiceFilaV;
    default: noSuchClass();
  }
}

qint16& rowUnderEdit(int kind) {
  switch (kind) {
    case 1: return runState.IndiceModificacionSC;
    case 2: return runState.IndiceModificacionP;
    case 3: return runState.IndiceModificacionLC;
    case 4: return runState.IndiceModificacionLI;
    case 5: return runState.IndiceModificacionV;
    default: noSuchClass();
  }
}

// Returns the text by value, so the record cannot be changed through it. The row is used as given;
// the caller keeps it inside the class's list.
QString description(int kind, int row) {
  switch (kind) {
    case 1: return DatosProyecto.DescripcioSC[row];
    case 2: return DatosProyecto.DescripcioP[row];
    case 3: return DatosProyecto.DescripcioLC[row];
    case 4: return DatosProyecto.DescripcioLI[row];
    case 5: return DatosProyecto.DescripcioV[row];
    default: noSuchClass();
  }
}

qint16 length(int kind, int row) {
  switch (kind) {
    case 1: return DatosProyecto.LongitudSC[row];
    case 2: return DatosProyecto.LongitudP[row];
    case 3: return DatosProyecto.LongitudLC[row];
    case 4: return DatosProyecto.LongitudLI[row];
    case 5: return DatosProyecto.LongitudV[row];
    default: noSuchClass();
  }
}

bool positionDone(int position) {
  const auto& pair = DatosProyecto.TablaContadores[position];
  const int kind = pair[0];
  // The class is tested first: a pair whose class is 0 gives false here, without reaching the
  // throw in length. The pair {5, 12} counts as done once LongitudV[12] is not 0.
  return isClass(kind) && length(kind, pair[1]) != 0;
}

qint16 completeRecords(int kind) {
  qint16 count = 0;
  // The cap keeps the loop within kMeterPositions even if TotalContadores is larger; a total of 0
  // gives a count of 0.
  const int inUse = std::min<int>(runState.TotalContadores, kMeterPositions);
  for (int i = 0; i < inUse; ++i)
    if (DatosProyecto.TablaContadores[i][0] == kind && positionDone(i)) ++count;
  return count;
}

// Only the columns change. The class's counters and the row numbers held in TablaContadores stay
// as they were, so the caller has to bring them into line.
void removeRow(int kind, int row) {
  forEachColumn(kind, [row](auto& list) {
    using Value = std::decay_t<decltype(list[0])>;
    (void)list.at(row);  // a row outside the list fails before anything moves
    const int last = list.size() - 1;
    // With 4 entries and row 1, entry 2 goes to 1 and entry 3 to 2, then entry 3 is emptied. Going
    // upwards copies each entry before it is overwritten. For the last row the loop does nothing
    // and only the emptying remains.
    for (int k = row; k < last; ++k) list[k] = list[k + 1];
    list[last] = Value{};
  });
}

}  // namespace SupplyClasses
