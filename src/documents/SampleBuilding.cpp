#include "documents/SampleBuilding.h"

#include "frame/AppState.h"
#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "sizing/BranchCalculations.h"
#include "sizing/BuildingLoad.h"
#include "sizing/CableDesignations.h"
#include "sizing/LineChoice.h"
#include "sizing/SizingFormulas.h"
#include "store/DatosProyecto.h"
#include "store/MainVoltage.h"
#include "store/ProtectionTable.h"
#include "store/StreetTypes.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace {

AppError sampleFailure(const QString& message) {
  return AppError(ErrorNumber::InvalidCall, message);
}

// A number as a branch editor's field holds it and its acceptance reads it
// back: plain, or with two decimals.
double asPlainField(double value) {
  return NumberText::parse(NumberText::plain(value)).value_or(0);
}
double asTwoDecimalField(double value) {
  return NumberText::parse(NumberText::grouped(value, 2)).value_or(0);
}

QString phaseType(bool threePhase) {
  return threePhase ? BranchCalc::kThreePhase : BranchCalc::kSinglePhase;
}

// The branch editors' current of a load: three-phase with their hidden
// root "1,73" and power factor "0,85", single-phase P / U.
double editorCurrent(double watts, double volts, bool threePhase) {
  return BranchCalc::loadCurrent(watts, volts, phaseType(threePhase));
}

// One branch as its editor leaves it: the protection picked from the
// protection table's list for the line, the designation that the protection
// brings, made larger from the designation list only where the drop would
// exceed its limit, the conductors of the designation, the moment and drop
// from the length and the admissible power of the acceptance.
struct BranchDesign {
  qint16 volts = 0;
  QString phase;
  qint16 protection = 0;
  QString designation;
  qint16 neutral = 0;
  qint16 protective = 0;
  double drop = 0;
  double admissible = 0;
};

BranchDesign designBranch(qint16 volts, bool threePhase, double current, double dropWatts,
                          qint16 length) {
  BranchDesign b;
  b.volts = volts;
  b.phase = phaseType(threePhase);
  const QString voltsText = QString::number(volts);
  for (const QString& rating : ProtectionTable::ratingsFor(voltsText, b.phase))
    if (NumberText::parse(rating).value_or(0) >= current) {
      b.protection = NumberText::toWhole16(rating);
      break;
    }
  const std::optional<QString> least =
      b.protection == 0
          ? std::nullopt
          : ProtectionTable::designationFor(voltsText, b.phase, QString::number(b.protection));
  if (!least)
    throw sampleFailure(QStringLiteral("Ninguna protección de %1 V admite %2 A")
                            .arg(volts)
                            .arg(NumberText::plain(current)));

  // The designations of the same conductor count, no smaller than the
  // protection's, smallest first.
  QStringList candidates;
  for (const QString& d : ProtectionTable::designationsOfTable())
    if (d.left(1) == least->left(1) && ObtenerSeccion(d) >= ObtenerSeccion(*least)) candidates << d;
  std::stable_sort(candidates.begin(), candidates.end(), [](const QString& x, const QString& y) {
    return ObtenerSeccion(x) < ObtenerSeccion(y);
  });
  for (const QString& d : candidates) {
    const double neutral = asPlainField(ObtenerSeccion(d));
    // Copper conductors: no cable type is given yet.
    const double drop = asTwoDecimalField(
        BranchCalc::partialDrop(voltsText, b.phase, dropWatts, length, neutral).value_or(0));
    if (BranchCalc::dropExceeds(drop, DatosProyecto.caigudatensiolga)) continue;
    b.designation = d;
    b.neutral = NumberText::toWhole16(neutral);
    const double protective = d.contains(QLatin1Char('+')) ? ObtenerProteccion(d) : 0;
    b.protective = protective == 0 ? b.neutral : NumberText::toWhole16(protective);
    b.drop = drop;
    break;
  }
  if (b.designation.isEmpty())
    throw sampleFailure(
        QStringLiteral("Ninguna sección deja la caída de %1 m dentro del límite").arg(length));
  b.admissible =
      CalculoPotencia(volts, b.protection, static_cast<int16_t>(b.designation.left(1).toInt()));
  return b;
}

// A row of an area-based class (car parks, commercial and industrial
// premises) and where it goes in the project in memory.
struct AreaRow {
  QString Descripcio;
  qint16 Metros = 0;
  double Watts = 0;
  double Ampers = 0;
  qint16 Iga = 0;
  QString Seccio;
  qint16 TensioLinia = 0;
  QString MTipus;
  qint16 Longitud = 0;
  double MomentKW = 0;
  double CParcial = 0;
  QString TipusCable;
  qint16 TensioNominal = 0;
  QString SenseTub = QStringLiteral("NO");
  qint16 Aillament = 500;
  qint16 Encastat = 32;
  qint16 ConNeutre = 0;
  qint16 ConProtec = 0;
  QString Disjuntor;
  QString Comentari;
  double MAdmissible = 0;
};

#define VELMORA_PUT_AREA_ROW(S)            \
  d.Descripcio##S[r] = x.Descripcio;       \
  d.Metros##S[r] = x.Metros;               \
  d.Watts##S[r] = x.Watts;                 \
  d.Ampers##S[r] = x.Ampers;               \
  d.Iga##S[r] = x.Iga;                     \
  d.Seccio##S[r] = x.Seccio;               \
  d.TensioLinia##S[r] = x.TensioLinia;     \
  d.MTipus##S[r] = x.MTipus;               \
  d.Longitud##S[r] = x.Longitud;           \
  d.MomentKW##S[r] = x.MomentKW;           \
  d.CParcial##S[r] = x.CParcial;           \
  d.TipusCable##S[r] = x.TipusCable;       \
  d.TensioNominal##S[r] = x.TensioNominal; \
  d.SenseTub##S[r] = x.SenseTub;           \
  d.Aillament##S[r] = x.Aillament;         \
  d.Encastat##S[r] = x.Encastat;           \
  d.ConNeutre##S[r] = x.ConNeutre;         \
  d.ConProtec##S[r] = x.ConProtec;         \
  d.Disjuntor##S[r] = x.Disjuntor;         \
  d.Comentari##S[r] = x.Comentari;         \
  d.MAdmissible##S[r] = x.MAdmissible

void putAreaRow(qint16 kind, int r, const AreaRow& x) {
  ProjectData& d = DatosProyecto;
  switch (kind) {
    case MeterCarPark:
      VELMORA_PUT_AREA_ROW(P);
      d.VentForzP[r] = QStringLiteral("SI");
      break;
    case MeterCommercialPremises: VELMORA_PUT_AREA_ROW(LC); break;
    case MeterIndustrialPremises: VELMORA_PUT_AREA_ROW(LI); break;
  }
}

#undef VELMORA_PUT_AREA_ROW

// A number as the total-load window reads back what it showed.
double shownNumber(const QString& text) { return NumberText::parse(text).value_or(0); }

}  // namespace

void fillSampleBuilding() {
  InicializarProyecto();
  ProjectData& d = DatosProyecto;

  d.nomtitular = QStringLiteral("Comunidad de Propietarios Residencial Mar Blava");
  d.dnititular = QStringLiteral("H43876512");
  // Street types as the owner window stores them: the Id of a listed type.
  d.viatitular = streetTypeId(QStringLiteral("Avinguda"));
  d.direcciotitular = QStringLiteral("Prat de la Riba");
  d.numtitular = QStringLiteral("48");
  d.cptitular = QStringLiteral("43201");
  d.poblaciotitular = QStringLiteral("Reus");
  d.provinciatitular = QStringLiteral("Tarragona");
  d.viaemp = streetTypeId(QStringLiteral("Calle"));
  d.direccioemp = QStringLiteral("Major");
  d.numemp = QStringLiteral("12");
  d.poblacioemp = QStringLiteral("Reus");
  d.cpemp = QStringLiteral("43201");
  d.provinciaemp = QStringLiteral("Tarragona");
  d.fechalga = QStringLiteral("17/12/26");
  d.etiquetalga = QStringLiteral("Residencial Mar Blava");
  d.caractedifici = QStringLiteral("Edificio de viviendas con locales, talleres y aparcamiento");
  d.numplantes = 8;
  d.vivendesplanta = 5;
  d.nomtecnic = QStringLiteral("Marta");
  d.cognomstecnic = QStringLiteral("Puig Ferrer");
  d.numcarnet = QStringLiteral("IBTE-4411");
  d.categoriatecnic = QStringLiteral("E");
  d.nomempre = QStringLiteral("Instal·lacions Elèctriques del Camp SL");
  d.nifempre = QStringLiteral("B43123456");
  d.reicempre = QStringLiteral("43/0001234");
  d.adrempre = QStringLiteral("C/ de l'Escorxador");
  d.numempre = QStringLiteral("5");
  d.cpostalempre = QStringLiteral("43205");
  d.poblacioempre = QStringLiteral("Reus");
  d.provinciaempre = QStringLiteral("Tarragona");
  d.telfempre = QStringLiteral("977 000 111");
  d.emailempre = QStringLiteral("oficina@example.com");
  d.observacions =
      QStringLiteral("Centralización de contadores en planta baja, cuarto de contadores.");

  d.tensioprincipal = MainVoltage::kThreePhase400;
  d.tensiolga = 400;
  d.cosinusfilga = 1;
  d.cgpesquema = 9;
  d.podertall = 25;
  // The earthing as its dialog takes it: the link line's conductor from its
  // list, the type typed into its list field, the quantity, and in the
  // 4-character "Electrodos" the length of each electrode in metres.
  d.terra = 35;
  d.valormedicion = 12;
  d.tipusterra = QStringLiteral("Picas");
  d.canttipus = QStringLiteral("2");
  d.electrodes = QStringLiteral("2");
  d.caigudatensiolga = 0.5;
  d.tipuscontadors = QStringLiteral("Electrónicos");
  d.emplazacontadors = QStringLiteral("Local");
  d.situacontadors = QStringLiteral("Planta baja");
  d.tipusescomesa = QStringLiteral("Subterránea");
  d.pressupost = 18450;

  int position = 0;
  auto place = [&](qint16 kind, int row) {
    d.TablaContadores[position][0] = kind;
    d.TablaContadores[position][1] = static_cast<qint16>(row);
    ++position;
  };

  // Every branch is entered as in its editor: the loads and the line, the
  // current the editor computes, the lowest protection of its list that
  // carries the current, the designation that protection brings (a larger
  // one of the list where the drop asks for it), the length, then the cable
  // fields and the differential typed in.  The numbers are kept as the
  // editor's fields show them.

  // Common services: their forecasts in kW give the total in W.
  struct Service {
    const char* name;
    double lightingKw, liftKw;
    bool threePhase;
    qint16 length;
    const char* differential;
    const char* comment;
  };
  const Service services[] = {
      {"Servicios generales: alumbrado y portero", 3.45, 0, false, 12, "2P 25 A / 30 mA",
       "Alumbrado escalera"},
      {"Ascensor", 0, 6, true, 18, "4P 25 A / 30 mA", "Ascensor de 6 kW"},
  };
  for (int r = 0; r < 2; ++r) {
    const Service& s = services[r];
    const qint16 volts = s.threePhase ? 400 : 230;
    d.DescripcioSC[r] = QString::fromUtf8(s.name);
    d.PrevAlumSC[r] = s.lightingKw;
    d.PrevAscSC[r] = s.liftKw;
    d.WattsSC[r] = asPlainField((s.lightingKw + s.liftKw) * 1000.0);
    d.AmpersSC[r] = asTwoDecimalField(editorCurrent(d.WattsSC[r], volts, s.threePhase));
    const BranchDesign b = designBranch(volts, s.threePhase, d.AmpersSC[r], d.WattsSC[r], s.length);
    d.TensioLiniaSC[r] = b.volts;
    d.TipusSC[r] = b.phase;
    d.IgaSC[r] = b.protection;
    d.SeccioSC[r] = b.designation;
    d.ConNeutreSC[r] = b.neutral;
    d.ConProtecSC[r] = b.protective;
    d.LongitudSC[r] = s.length;
    d.MomentKWSC[r] = asPlainField(s.length * d.WattsSC[r] / 1000.0);
    d.CParcialSC[r] = b.drop;
    d.MAdmissibleSC[r] = b.admissible;
    d.TipusCableSC[r] = QStringLiteral("TOXFREE ZH H07Z1-K AS");
    d.TensioNominalSC[r] = 750;
    d.SenseTubSC[r] = QStringLiteral("NO");
    d.AillamentSC[r] = 500;
    d.EncastatSC[r] = 32;
    d.DisjuntorSC[r] = QString::fromUtf8(s.differential);
    d.ComentariSC[r] = QString::fromUtf8(s.comment);
    place(MeterCommonServices, r);
  }

  // Car parks (20 W/m² with forced ventilation), commercial premises
  // (100 W/m², at least 3450 W) and small workshops (125 W/m², at least
  // 10350 W): the load of the area and its current.  The premises editors
  // write the protection's admissible power as "W / Total"; the installer
  // types the area's load over it, as the building's load counts it.
  struct Area {
    qint16 kind;
    int count;
    const char* name;
    qint16 metres;
    double rate, minimum;
    bool threePhase;
    const char* cableType;
    qint16 ratedVoltage;
    const char* differential;
    const char* comment;
  };
  const Area areas[] = {
      {MeterCarPark, 2, "Aparcamiento planta sótano", 200, 20, 3450, true, "TOXFREE ZH H07Z1-K AS",
       750, "4P 25 A / 30 mA", "Ventilación forzada"},
      {MeterCommercialPremises, 8, "Local comercial", 35, 100, 3450, false, "TOXFREE ZH H07Z1-K AS",
       750, "2P 25 A / 30 mA", ""},
      {MeterIndustrialPremises, 2, "Taller", 28, 125, 10350, true, "TOXFREE ZH RZ1-K AS", 1000,
       "4P 25 A / 300 mA", ""},
  };
  for (const Area& a : areas) {
    for (int r = 0; r < a.count; ++r) {
      const qint16 volts = a.threePhase ? 400 : 230;
      const qint16 length = static_cast<qint16>(8 + 3 * r);
      const double watts = std::max(NumberText::roundHalfEven(a.metres * a.rate), a.minimum);
      const double amps = asTwoDecimalField(editorCurrent(watts, volts, a.threePhase));
      const BranchDesign b = designBranch(volts, a.threePhase, amps, watts, length);
      AreaRow x;
      x.Descripcio = QStringLiteral("%1 %2").arg(QString::fromUtf8(a.name)).arg(r + 1);
      x.Metros = a.metres;
      x.Watts = asPlainField(watts);
      x.Ampers = amps;
      x.Iga = b.protection;
      x.Seccio = b.designation;
      x.TensioLinia = b.volts;
      x.MTipus = b.phase;
      x.Longitud = length;
      x.MomentKW = asPlainField(length * (watts / 1000.0));
      x.CParcial = b.drop;
      x.TipusCable = QString::fromUtf8(a.cableType);
      x.TensioNominal = a.ratedVoltage;
      x.ConNeutre = b.neutral;
      x.ConProtec = b.protective;
      x.Disjuntor = QString::fromUtf8(a.differential);
      x.Comentari = QString::fromUtf8(a.comment);
      x.MAdmissible = b.admissible;
      putAreaRow(a.kind, r, x);
      place(a.kind, r);
    }
  }

  // Dwellings: five a floor on eight floors, basic electrification: the
  // 25 A protection gives 5,75 kW and the current.
  for (int r = 0; r < 40; ++r) {
    const int floor = r / 5 + 1;
    const QString door = QString(QChar('A' + r % 5));
    const qint16 length = static_cast<qint16>(6 + 3 * floor);
    const qint16 protection = 25;
    d.DescripcioV[r] = QStringLiteral("Vivienda %1º %2").arg(floor).arg(door);
    d.KwV[r] = asPlainField(230.0 * protection / 1000.0);
    d.AmpersV[r] = protection;
    const BranchDesign b = designBranch(230, false, protection, d.KwV[r] * 1000.0, length);
    d.TensioLiniaV[r] = b.volts;
    d.MTipusV[r] = b.phase;
    d.IgaV[r] = b.protection;
    d.SeccioV[r] = b.designation;
    d.ConNeutreV[r] = b.neutral;
    d.ConProtecV[r] = b.protective;
    d.LongitudV[r] = length;
    d.MomentKWV[r] = asPlainField(length * d.KwV[r]);
    d.CParcialV[r] = b.drop;
    d.MAdmissibleV[r] = b.admissible;
    d.TipusCableV[r] = QStringLiteral("TOXFREE ZH H07Z1-K AS");
    d.TensioNominalV[r] = 750;
    d.SenseTubV[r] = QStringLiteral("NO");
    d.AillamentV[r] = 500;
    d.EncastatV[r] = 32;
    d.DisjuntorV[r] = QStringLiteral("2P 40 A / 30 mA");
    d.NocturnaV[r] = QStringLiteral("NO");
    place(MeterDwelling, r);
  }

  d.maxserveiscomuns = 2;
  d.maxparkings = 2;
  d.maxlocalscomercials = 8;
  d.maxlocalsindustrials = 2;
  d.maxvivendas = 40;
  runState.TotalContadores = static_cast<qint16>(position);

  // General supply line, sized as the total-load window sizes it: the
  // building's load from the five sums (the 40 dwellings with their
  // simultaneity coefficient), shown with two decimals, and its current.
  // From the window's candidates for that current, the first cable whose
  // fuse is at least the current, with that cable's fuse and conduit; the
  // CGP base and the general switch the lowest ratings of their dialogs'
  // lists that take the fuse and the current.  Then the neutral and
  // protective sections of the designation, the moment, the drop and the
  // fuse's admissible power.
  d.CableCUAL = 1;  // copper
  d.potenciatotal = shownNumber(NumberText::grouped(buildingLoad(d) / 1000, 2));
  d.intensitattotal = CalculoIntensidad(supplyLineOf(d), d.potenciatotal, d.cosinusfilga);
  const std::optional<LineCable> cable = protectedLineCable(d.intensitattotal);
  const std::optional<int16_t> igm = lowestRatingAtLeast(kIgmRatings, d.intensitattotal);
  if (!cable || !igm)
    throw AppError(ErrorNumber::InvalidCall,
                   QStringLiteral("Ninguna línea general de alimentación admite %1 A")
                       .arg(NumberText::plain(d.intensitattotal)));
  d.secciototal = cable->seccion1;
  d.cgpincartiux = NumberText::toWhole16(cable->fusible);
  const std::optional<int16_t> base = lowestRatingAtLeast(kCgpBaseRatings, d.cgpincartiux);
  if (!base)
    throw AppError(
        ErrorNumber::InvalidCall,
        QStringLiteral("Ninguna base de CGP admite fusibles de %1 A").arg(d.cgpincartiux));
  d.cgpinbase = *base;
  d.igmin = *igm;
  d.maxadmissible = CalculoPotencia(NumberText::toWhole16(d.tensiolga), d.cgpincartiux, 3);
  d.diametretubtotal = NumberText::toWhole16(cable->diametrotubo);
  d.conducteneutretotal = NumberText::toWhole16(ObtenerSeccion(d.secciototal));
  // The protective conductor: what follows a "+" of the designation, else
  // the neutral's section.
  const double protective =
      d.secciototal.contains(QLatin1Char('+')) ? ObtenerProteccion(d.secciototal) : 0;
  d.conducteprotectotal =
      protective == 0 ? d.conducteneutretotal : NumberText::toWhole16(protective);
  d.longituttotal = 15;
  d.momenttotal = shownNumber(NumberText::grouped(d.potenciatotal * d.longituttotal, 2));
  d.caigudaparcialtotal =
      CalculoCaidaTension(supplyLineOf(d), d.potenciatotal, d.longituttotal, d.conducteneutretotal);
  d.tipuscabletotal = QStringLiteral("RZ1-K (AS) 0,6/1 kV Cu");
  d.tensionominalaillamenttotal = 1000;
  d.sensetubprotectortotal = 0;
  d.encastattotal = d.diametretubtotal;
  d.aillamentinstalaciototal = 2;
  d.potenciaoriginal = d.potenciatotal;
}
