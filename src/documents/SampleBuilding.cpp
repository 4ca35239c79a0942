#include "documents/SampleBuilding.h"

#include "platform/AppError.h"
#include "platform/NumberText.h"
#include "sizing/BuildingLoad.h"
#include "sizing/CableDesignations.h"
#include "sizing/LineChoice.h"
#include "sizing/SizingFormulas.h"
#include "store/DatosProyecto.h"

#include <cmath>

namespace {

// Voltage drop in % of a copper line: single-phase 2·L·P / (γ·S·U²),
// three-phase L·P / (γ·S·U²), γ = 56 m/(Ω·mm²).
double dropPercent(double metres, double watts, double section, bool threePhase) {
  const double u = threePhase ? 400.0 : 230.0;
  const double factor = threePhase ? 1.0 : 2.0;
  return NumberText::roundHalfAwayFromZero(
      factor * metres * watts / (56.0 * section * u * u) * 100.0, 3);
}

double current(double watts, bool threePhase) {
  return NumberText::roundHalfAwayFromZero(
      threePhase ? watts / (std::sqrt(3.0) * 400.0 * 0.85) : watts / 230.0, 2);
}

// A number as the total-load window reads back what it showed.
double shownNumber(const QString& text) { return NumberText::parse(text).value_or(0); }

}  // namespace

void fillSampleBuilding() {
  InicializarProyecto();
  DatosProyectoT& d = DatosProyecto;

  d.nomtitular = QStringLiteral("Comunidad de Propietarios Residencial Mar Blava");
  d.dnititular = QStringLiteral("H43876512");
  d.viatitular = QStringLiteral("AV");
  d.direcciotitular = QStringLiteral("Avinguda de Prat de la Riba 48");
  d.cptitular = QStringLiteral("43201");
  d.poblaciotitular = QStringLiteral("Reus");
  d.provinciatitular = QStringLiteral("Tarragona");
  d.viaemp = QStringLiteral("C/");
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

  d.tensioprincipal = QStringLiteral("400/230");
  d.tensiolga = 400;
  d.cosinusfilga = 0.9;
  d.cgpesquema = 9;
  d.podertall = 25;
  // The earthing as its dialog takes it: the link line's conductor from its
  // list, the type typed into its list field, the quantity, and the
  // electrodes' length within the field's 4 characters.
  d.terra = 35;
  d.valormedicion = 12;
  d.tipusterra = QStringLiteral("Picas de acero-cobre");
  d.canttipus = QStringLiteral("2");
  d.electrodes = QStringLiteral("2 m");
  d.caigudatensiolga = 0.5;
  d.tipuscontadors = QStringLiteral("Electrónicos");
  d.emplazacontadors = QStringLiteral("Local");
  d.situacontadors = QStringLiteral("Planta baja");
  d.tipusescomesa = QStringLiteral("Subterránea");
  d.pressupost = 18450;

  int position = 0;
  auto place = [&](qint16 tipo, int row) {
    d.TablaContadores[position][0] = tipo;
    d.TablaContadores[position][1] = static_cast<qint16>(row);
    ++position;
  };

  // Common services.
  const char* services[] = {"Servicios generales: alumbrado y portero", "Ascensor"};
  const double serviceWatts[] = {3450, 6000};
  for (int r = 0; r < 2; ++r) {
    const bool tri = r == 1;
    const double s = tri ? 10 : 6;
    d.DescripcioSC[r] = QString::fromUtf8(services[r]);
    d.WattsSC[r] = serviceWatts[r];
    d.AmpersSC[r] = current(serviceWatts[r], tri);
    d.IgaSC[r] = 16;
    d.SeccioSC[r] = tri ? QStringLiteral("4x10+10") : QStringLiteral("2x6+6");
    d.TensioLiniaSC[r] = tri ? 400 : 230;
    d.TipusSC[r] = tri ? QStringLiteral("Trifásica") : QStringLiteral("Monofásica");
    d.LongitudSC[r] = static_cast<qint16>(12 + 6 * r);
    d.MomentKWSC[r] = d.LongitudSC[r] * serviceWatts[r] / 1000;
    d.CParcialSC[r] = dropPercent(d.LongitudSC[r], serviceWatts[r], s, tri);
    d.TipusCableSC[r] = QStringLiteral("H07Z1-K (AS)");
    d.TensioNominalSC[r] = 750;
    d.SenseTubSC[r] = QStringLiteral("NO");
    d.AillamentSC[r] = 1;
    d.EncastatSC[r] = 32;
    d.ConNeutreSC[r] = static_cast<qint16>(s);
    d.ConProtecSC[r] = static_cast<qint16>(s);
    d.DisjuntorSC[r] = tri ? QStringLiteral("4P 25 A / 300 mA") : QStringLiteral("2P 40 A / 30 mA");
    d.ComentariSC[r] =
        tri ? QStringLiteral("Ascensor de 6 kW") : QStringLiteral("Alumbrado escalera");
    place(ContadorServiciosComunes, r);
  }

  // Car parks (20 W/m² with forced ventilation), commercial premises
  // (100 W/m²) and small workshops (125 W/m²): area-based loads, each under
  // the lowest protection that the protection table lists above its current.
  struct Area {
    qint16 tipo;
    int count;
    const char* name;
    qint16 metres;
    double watts;
    bool tri;
    qint16 protection;
  };
  const Area areas[] = {
      {ContadorParking, 2, "Aparcamiento planta sótano", 200, 4000, true, 10},
      {ContadorLocalComercial, 6, "Local comercial", 35, 3450, false, 16},
      {ContadorLocalIndustrial, 4, "Taller", 28, 3500, true, 10},
  };
  for (const Area& a : areas) {
    for (int r = 0; r < a.count; ++r) {
      const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(a.name)).arg(r + 1);
      const double s = a.tri ? 10 : 10;
      const QString cable = a.tri ? QStringLiteral("4x10+10") : QStringLiteral("2x10+10");
      const qint16 length = static_cast<qint16>(8 + 3 * r);
      const double amps = current(a.watts, a.tri);
      const QString phase = a.tri ? QStringLiteral("Trifásica") : QStringLiteral("Monofásica");
      const qint16 volts = a.tri ? 400 : 230;
      const QString dif =
          a.tri ? QStringLiteral("4P 25 A / 300 mA") : QStringLiteral("2P 25 A / 30 mA");
      switch (a.tipo) {
        case ContadorParking:
          d.DescripcioP[r] = name;
          d.MetrosP[r] = a.metres;
          d.WattsP[r] = a.watts;
          d.AmpersP[r] = amps;
          d.IgaP[r] = a.protection;
          d.SeccioP[r] = cable;
          d.VentForzP[r] = QStringLiteral("SI");
          d.TensioLiniaP[r] = volts;
          d.MTipusP[r] = phase;
          d.LongitudP[r] = length;
          d.MomentKWP[r] = length * a.watts / 1000;
          d.CParcialP[r] = dropPercent(length, a.watts, s, a.tri);
          d.TipusCableP[r] = QStringLiteral("H07Z1-K (AS)");
          d.TensioNominalP[r] = 750;
          d.SenseTubP[r] = QStringLiteral("NO");
          d.AillamentP[r] = 1;
          d.EncastatP[r] = 32;
          d.ConNeutreP[r] = 10;
          d.ConProtecP[r] = 10;
          d.DisjuntorP[r] = dif;
          d.ComentariP[r] = QStringLiteral("Ventilación forzada");
          break;
        case ContadorLocalComercial:
          d.DescripcioLC[r] = name;
          d.MetrosLC[r] = a.metres;
          d.WattsLC[r] = a.watts;
          d.AmpersLC[r] = amps;
          d.IgaLC[r] = a.protection;
          d.SeccioLC[r] = cable;
          d.TensioLiniaLC[r] = volts;
          d.MTipusLC[r] = phase;
          d.LongitudLC[r] = length;
          d.MomentKWLC[r] = length * a.watts / 1000;
          d.CParcialLC[r] = dropPercent(length, a.watts, s, a.tri);
          d.TipusCableLC[r] = QStringLiteral("H07Z1-K (AS)");
          d.TensioNominalLC[r] = 750;
          d.SenseTubLC[r] = QStringLiteral("NO");
          d.AillamentLC[r] = 1;
          d.EncastatLC[r] = 32;
          d.ConNeutreLC[r] = 10;
          d.ConProtecLC[r] = 10;
          d.DisjuntorLC[r] = dif;
          break;
        case ContadorLocalIndustrial:
          d.DescripcioLI[r] = name;
          d.MetrosLI[r] = a.metres;
          d.WattsLI[r] = a.watts;
          d.AmpersLI[r] = amps;
          d.IgaLI[r] = a.protection;
          d.SeccioLI[r] = cable;
          d.TensioLiniaLI[r] = volts;
          d.MTipusLI[r] = phase;
          d.LongitudLI[r] = length;
          d.MomentKWLI[r] = length * a.watts / 1000;
          d.CParcialLI[r] = dropPercent(length, a.watts, s, a.tri);
          d.TipusCableLI[r] = QStringLiteral("RZ1-K (AS)");
          d.TensioNominalLI[r] = 1000;
          d.SenseTubLI[r] = QStringLiteral("NO");
          d.AillamentLI[r] = 2;
          d.EncastatLI[r] = 40;
          d.ConNeutreLI[r] = 10;
          d.ConProtecLI[r] = 10;
          d.DisjuntorLI[r] = dif;
          break;
      }
      place(a.tipo, r);
    }
  }

  // Dwellings: five a floor on eight floors, basic electrification 5,75 kW.
  for (int r = 0; r < 40; ++r) {
    const int floor = r / 5 + 1;
    const QString door = QString(QChar('A' + r % 5));
    const qint16 length = static_cast<qint16>(6 + 3 * floor);
    const double s = floor > 5 ? 16 : 10;
    d.DescripcioV[r] = QStringLiteral("Vivienda %1º %2").arg(floor).arg(door);
    d.TensioLiniaV[r] = 230;
    d.MTipusV[r] = QStringLiteral("Monofásica");
    d.IgaV[r] = 25;
    d.SeccioV[r] = QStringLiteral("2x%1+%1").arg(s);
    d.KwV[r] = 5.75;
    d.WattsV[r] = 5750;
    d.AmpersV[r] = 25;
    d.LongitudV[r] = length;
    d.MomentKWV[r] = length * 5.75;
    d.CParcialV[r] = dropPercent(length, 5750, s, false);
    d.TipusCableV[r] = QStringLiteral("H07Z1-K (AS)");
    d.TensioNominalV[r] = 750;
    d.SenseTubV[r] = QStringLiteral("NO");
    d.AillamentV[r] = 1;
    d.EncastatV[r] = 32;
    d.ConNeutreV[r] = static_cast<qint16>(s);
    d.ConProtecV[r] = static_cast<qint16>(s);
    d.DisjuntorV[r] = QStringLiteral("2P 40 A / 30 mA");
    d.NocturnaV[r] = QStringLiteral("NO");
    d.BasicaV[r] = 1;
    place(ContadorVivienda, r);
  }

  d.maxserveiscomuns = 2;
  d.maxparkings = 2;
  d.maxlocalscomercials = 6;
  d.maxlocalsindustrials = 4;
  d.maxvivendas = 40;
  Estado.TotalContadores = static_cast<qint16>(position);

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
  d.potenciatotal = shownNumber(NumberText::grouped(
      (PotenciaServiciosComunes() + PotenciaParkings() + PotenciaLocalesComerciales() +
       PotenciaLocalesIndustriales() + PotenciaViviendas()) /
          1000,
      2));
  d.intensitattotal = CalculoIntensidad(d.potenciatotal, d.cosinusfilga);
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
  d.conducteprotectotal = d.conducteneutretotal;
  d.longituttotal = 15;
  d.momenttotal = shownNumber(NumberText::grouped(d.potenciatotal * d.longituttotal, 2));
  d.caigudaparcialtotal =
      CalculoCaidaTension(d.potenciatotal, d.longituttotal, d.conducteneutretotal);
  d.tipuscabletotal = QStringLiteral("RZ1-K (AS) 0,6/1 kV Cu");
  d.tensionominalaillamenttotal = 1000;
  d.sensetubprotectortotal = 0;
  d.encastattotal = d.diametretubtotal;
  d.aillamentinstalaciototal = 2;
  d.potenciaoriginal = d.potenciatotal;
}
