#pragma once

#include "store/FixedList.h"

#include <QString>

// The one project being edited, held in memory for the whole run, and the
// run-time state that lives beside it.  Every window and routine reads and
// writes the single instances `DatosProyecto` and `runState` below.
//
// Whole numbers that the database keeps as 16-bit values are `qint16`.
// Lists are fixed-capacity: an index outside the list fails (error 9).

// Supply class of a meter position and of a stored meter row.
enum TipoContador : qint16 {
  MeterEmpty = 0,               // empty position
  MeterCommonServices = 1,      // SC, ServeisComuns, 4 rows
  MeterCarPark = 2,             // P, Parking, 2 rows
  MeterCommercialPremises = 3,  // LC, LocalComercial, 20 rows
  MeterIndustrialPremises = 4,  // LI, LocalIndustrial, 10 rows
  MeterDwelling = 5,            // V, Vivenda, 40 rows
};

constexpr int kCommonServiceCapacity = 4;
constexpr int kCarParkCapacity = 2;
constexpr int kCommercialPremisesCapacity = 20;
constexpr int kIndustrialPremisesCapacity = 10;
constexpr int kDwellingCapacity = 40;
constexpr int kMeterPositions = 54;

// The meter board: 54 positions, each [0] = TipoContador of the supply at
// that position (0 empty), [1] = row of its record in its class's lists.
using MeterTable = FixedList<FixedList<qint16, 2>, kMeterPositions>;

// The individual-branch records of the five classes, held column-wise: one
// list per field; row r of every list of a class forms one record.  A record
// is complete when its Longitud is not 0.
template <int N>
using TextList = FixedList<QString, N>;
template <int N>
using WholeList = FixedList<qint16, N>;
template <int N>
using DecimalList = FixedList<double, N>;

struct RegistroDI {
  // Common services (class 1), 4 rows.
  TextList<kCommonServiceCapacity> DescripcioSC;
  DecimalList<kCommonServiceCapacity> WattsSC;
  DecimalList<kCommonServiceCapacity> PrevAscSC;
  DecimalList<kCommonServiceCapacity> PrevFrioSC;
  DecimalList<kCommonServiceCapacity> PrevGrupSC;
  DecimalList<kCommonServiceCapacity> PrevAlumSC;
  DecimalList<kCommonServiceCapacity> PrevPiscSC;
  DecimalList<kCommonServiceCapacity> PrevOtroSC;
  DecimalList<kCommonServiceCapacity> AmpersSC;
  WholeList<kCommonServiceCapacity> IgaSC;
  TextList<kCommonServiceCapacity> SeccioSC;
  WholeList<kCommonServiceCapacity> TensioLiniaSC;
  TextList<kCommonServiceCapacity> TipusSC;
  WholeList<kCommonServiceCapacity> LongitudSC;
  DecimalList<kCommonServiceCapacity> MomentKWSC;
  DecimalList<kCommonServiceCapacity> CParcialSC;
  TextList<kCommonServiceCapacity> TipusCableSC;
  WholeList<kCommonServiceCapacity> TensioNominalSC;
  TextList<kCommonServiceCapacity> SenseTubSC;
  WholeList<kCommonServiceCapacity> AillamentSC;
  WholeList<kCommonServiceCapacity> EncastatSC;
  WholeList<kCommonServiceCapacity> SenseEncastatSC;
  WholeList<kCommonServiceCapacity> ConEnterratSC;
  WholeList<kCommonServiceCapacity> ConNeutreSC;
  WholeList<kCommonServiceCapacity> ConProtecSC;
  TextList<kCommonServiceCapacity> DisjuntorSC;
  DecimalList<kCommonServiceCapacity> FusibleSC;
  DecimalList<kCommonServiceCapacity> TallSC;
  DecimalList<kCommonServiceCapacity> CaixaSC;
  TextList<kCommonServiceCapacity> ComentariSC;
  DecimalList<kCommonServiceCapacity> MAdmissibleSC;

  // Car parks (class 2), 2 rows.
  TextList<kCarParkCapacity> DescripcioP;
  WholeList<kCarParkCapacity> MetrosP;
  DecimalList<kCarParkCapacity> WattsP;
  DecimalList<kCarParkCapacity> AmpersP;
  WholeList<kCarParkCapacity> IgaP;
  TextList<kCarParkCapacity> SeccioP;
  TextList<kCarParkCapacity> VentForzP;
  WholeList<kCarParkCapacity> TensioLiniaP;
  TextList<kCarParkCapacity> MTipusP;
  WholeList<kCarParkCapacity> LongitudP;
  DecimalList<kCarParkCapacity> MomentKWP;
  DecimalList<kCarParkCapacity> CParcialP;
  TextList<kCarParkCapacity> TipusCableP;
  WholeList<kCarParkCapacity> TensioNominalP;
  TextList<kCarParkCapacity> SenseTubP;
  WholeList<kCarParkCapacity> AillamentP;
  WholeList<kCarParkCapacity> EncastatP;
  WholeList<kCarParkCapacity> SenseEncastatP;
  WholeList<kCarParkCapacity> ConEnterratP;
  WholeList<kCarParkCapacity> ConNeutreP;
  WholeList<kCarParkCapacity> ConProtecP;
  TextList<kCarParkCapacity> DisjuntorP;
  DecimalList<kCarParkCapacity> FusibleP;
  DecimalList<kCarParkCapacity> TallP;
  DecimalList<kCarParkCapacity> CaixaP;
  TextList<kCarParkCapacity> ComentariP;
  DecimalList<kCarParkCapacity> MAdmissibleP;

  // Commercial premises (class 3), 20 rows.
  TextList<kCommercialPremisesCapacity> DescripcioLC;
  WholeList<kCommercialPremisesCapacity> MetrosLC;
  DecimalList<kCommercialPremisesCapacity> WattsLC;
  DecimalList<kCommercialPremisesCapacity> AmpersLC;
  WholeList<kCommercialPremisesCapacity> IgaLC;
  TextList<kCommercialPremisesCapacity> SeccioLC;
  WholeList<kCommercialPremisesCapacity> TensioLiniaLC;
  TextList<kCommercialPremisesCapacity> MTipusLC;
  WholeList<kCommercialPremisesCapacity> LongitudLC;
  DecimalList<kCommercialPremisesCapacity> MomentKWLC;
  DecimalList<kCommercialPremisesCapacity> CParcialLC;
  TextList<kCommercialPremisesCapacity> TipusCableLC;
  WholeList<kCommercialPremisesCapacity> TensioNominalLC;
  TextList<kCommercialPremisesCapacity> SenseTubLC;
  WholeList<kCommercialPremisesCapacity> AillamentLC;
  WholeList<kCommercialPremisesCapacity> EncastatLC;
  WholeList<kCommercialPremisesCapacity> SenseEncastatLC;
  WholeList<kCommercialPremisesCapacity> ConEnterratLC;
  WholeList<kCommercialPremisesCapacity> ConNeutreLC;
  WholeList<kCommercialPremisesCapacity> ConProtecLC;
  TextList<kCommercialPremisesCapacity> DisjuntorLC;
  DecimalList<kCommercialPremisesCapacity> FusibleLC;
  DecimalList<kCommercialPremisesCapacity> TallLC;
  DecimalList<kCommercialPremisesCapacity> CaixaLC;
  TextList<kCommercialPremisesCapacity> ComentariLC;
  DecimalList<kCommercialPremisesCapacity> MAdmissibleLC;

  // Industrial premises (class 4), 10 rows.
  TextList<kIndustrialPremisesCapacity> DescripcioLI;
  WholeList<kIndustrialPremisesCapacity> MetrosLI;
  DecimalList<kIndustrialPremisesCapacity> WattsLI;
  DecimalList<kIndustrialPremisesCapacity> AmpersLI;
  WholeList<kIndustrialPremisesCapacity> IgaLI;
  TextList<kIndustrialPremisesCapacity> SeccioLI;
  WholeList<kIndustrialPremisesCapacity> TensioLiniaLI;
  TextList<kIndustrialPremisesCapacity> MTipusLI;
  WholeList<kIndustrialPremisesCapacity> LongitudLI;
  DecimalList<kIndustrialPremisesCapacity> MomentKWLI;
  DecimalList<kIndustrialPremisesCapacity> CParcialLI;
  TextList<kIndustrialPremisesCapacity> TipusCableLI;
  WholeList<kIndustrialPremisesCapacity> TensioNominalLI;
  TextList<kIndustrialPremisesCapacity> SenseTubLI;
  WholeList<kIndustrialPremisesCapacity> AillamentLI;
  WholeList<kIndustrialPremisesCapacity> EncastatLI;
  WholeList<kIndustrialPremisesCapacity> SenseEncastatLI;
  WholeList<kIndustrialPremisesCapacity> ConEnterratLI;
  WholeList<kIndustrialPremisesCapacity> ConNeutreLI;
  WholeList<kIndustrialPremisesCapacity> ConProtecLI;
  TextList<kIndustrialPremisesCapacity> DisjuntorLI;
  DecimalList<kIndustrialPremisesCapacity> FusibleLI;
  DecimalList<kIndustrialPremisesCapacity> TallLI;
  DecimalList<kIndustrialPremisesCapacity> CaixaLI;
  TextList<kIndustrialPremisesCapacity> ComentariLI;
  DecimalList<kIndustrialPremisesCapacity> MAdmissibleLI;

  // Dwellings (class 5), 40 rows.
  TextList<kDwellingCapacity> DescripcioV;
  WholeList<kDwellingCapacity> TensioLiniaV;
  TextList<kDwellingCapacity> MTipusV;
  WholeList<kDwellingCapacity> IgaV;
  TextList<kDwellingCapacity> SeccioV;
  DecimalList<kDwellingCapacity> KwV;
  DecimalList<kDwellingCapacity> WattsV;
  DecimalList<kDwellingCapacity> AmpersV;
  WholeList<kDwellingCapacity> LongitudV;
  DecimalList<kDwellingCapacity> MomentKWV;
  DecimalList<kDwellingCapacity> CParcialV;
  TextList<kDwellingCapacity> TipusCableV;
  WholeList<kDwellingCapacity> TensioNominalV;
  TextList<kDwellingCapacity> SenseTubV;
  WholeList<kDwellingCapacity> AillamentV;
  WholeList<kDwellingCapacity> EncastatV;
  WholeList<kDwellingCapacity> SenseEncastatV;
  WholeList<kDwellingCapacity> ConEnterratV;
  WholeList<kDwellingCapacity> ConNeutreV;
  WholeList<kDwellingCapacity> ConProtecV;
  TextList<kDwellingCapacity> ComentariV;
  TextList<kDwellingCapacity> DisjuntorV;
  TextList<kDwellingCapacity> NocturnaV;
  DecimalList<kDwellingCapacity> FusibleV;
  WholeList<kDwellingCapacity> BasicaV;
  DecimalList<kDwellingCapacity> TallV;
  DecimalList<kDwellingCapacity> CaixaV;
  DecimalList<kDwellingCapacity> MAdmissibleV;
};

// The project record.  Each field carries the name of its column in DadesVUV
// or DadesVUV2; the branch records and the meter board are inherited from
// RegistroDI and held in TablaContadores.
struct ProjectData : RegistroDI {
  // Owner of the installation.
  qint16 idcliente = 0;
  QString nomtitular;
  QString dnititular;
  QString viatitular;
  QString direcciotitular;
  QString numtitular;
  QString pistitular;
  QString portatitular;
  QString poblaciotitular;
  QString emailtitular;
  QString idpobtitular;
  QString cptitular;
  QString provinciatitular;
  QString telefontitular;

  // Installation site.
  QString viaemp;
  QString direccioemp;
  QString numemp;
  QString pisemp;
  QString portaemp;
  QString poblacioemp;
  QString cpemp;
  QString provinciaemp;
  QString idpobemp;

  // Project header.
  QString fechalga;
  QString observacions;

  // Head of the general supply line (CGP, IGM, earthing).
  QString tensioprincipal;
  double tensiolga = 0;
  qint16 cgpinbase = 0;
  qint16 cgpincartiux = 0;
  double maxadmissible = 0;
  qint16 cgpesquema = 0;
  qint16 igmin = 0;
  qint16 podertall = 0;
  qint16 terra = 0;
  qint16 valormedicion = 0;
  QString tipusterra;
  QString canttipus;
  QString electrodes;

  // Line class and supply counts.
  double caigudatensiolga = 0;
  double cosinusfilga = 0.85;
  qint16 maxserveiscomuns = 0;
  qint16 maxparkings = 0;
  qint16 maxlocalscomercials = 0;
  qint16 maxlocalsindustrials = 0;
  qint16 maxvivendas = 0;
  QString caractedifici;
  double pressupost = 0;

  // Technician and installer company (nifempre .. emailempre: the company
  // snapshot).
  QString compañia;
  QString nomtecnic;
  QString cognomstecnic;
  QString numcarnet;
  QString categoriatecnic;
  QString nifempre;
  QString nomempre;
  QString reicempre;
  QString adrempre;
  QString numempre;
  QString pisempre;
  QString portaempre;
  QString cpostalempre;
  QString poblacioempre;
  QString provinciaempre;
  QString telfempre;
  QString emailempre;

  // Site map and general data.
  QString rutaemplaza;
  QString etiquetalga;
  qint16 numplantes = 0;
  qint16 vivendesplanta = 0;
  QString tipuscontadors;
  QString emplazacontadors;
  QString situacontadors;
  QString tipusescomesa;
  QString marcacontadors;

  // Total load and the general supply line.
  double potenciatotal = 0;
  double intensitattotal = 0;
  QString secciototal;
  qint16 longituttotal = 0;
  double potenciaoriginal = 0;
  double momenttotal = 0;
  double caigudaparcialtotal = 0;
  qint16 diametretubtotal = 0;
  QString tipuscabletotal;
  qint16 tensionominalaillamenttotal = 0;
  qint16 sensetubprotectortotal = 0;
  qint16 encastattotal = 0;
  qint16 senseencastattotal = 0;
  double conducteenterrattotal = 0;
  qint16 aillamentinstalaciototal = 0;
  qint16 conducteneutretotal = 0;
  qint16 conducteprotectotal = 0;
  qint16 tipusinstalacio = 0;
  qint16 CableCUAL = 1;

  // The meter board.
  MeterTable TablaContadores;
};

// Run-time state beside the project; none of it is stored with the project.
struct RunState {
  bool NuevoProyecto = false;
  // The general data window has been shown for the project in memory since
  // its reset: a new project takes the default voltage-drop class only at
  // that window's first opening.
  bool generalDataShown = false;
  bool CopiarProyecto = false;
  bool projecteinterior = false;
  bool DesdePelmor = false;
  qint16 IdProyectoPelmor = 0;
  qint16 IdVUV = 0;
  qint16 IdTecnico = 0;

  qint16 TotalContadores = 0;
  qint16 MaxContadores = kMeterPositions;
  qint16 PaginaContadores = 1;
  qint16 ContadorActual = 0;
  bool ContadorConDatos = false;
  bool ModoModificacion = false;
  qint16 IndiceFilaSC = 0;
  qint16 IndiceFilaP = 0;
  qint16 IndiceFilaLC = 0;
  qint16 IndiceFilaLI = 0;
  qint16 IndiceFilaV = 0;
  qint16 IndiceModificacionSC = 0;
  qint16 IndiceModificacionP = 0;
  qint16 IndiceModificacionLC = 0;
  qint16 IndiceModificacionLI = 0;
  qint16 IndiceModificacionV = 0;
  bool AvisoCaidaTension = false;

  qint16 NumPagina = 0;
  qint16 PaginasTotales = 0;
};

// The single instances, reachable from every subsystem.
extern ProjectData DatosProyecto;
extern RunState runState;

// Resets the project in memory: texts empty and numbers 0 but cosinusfilga
// (0.85) and CableCUAL (1); maxadmissible and the company snapshot but
// telfempre keep their values; every row of every class and every board
// position cleared; MaxContadores 54, PaginaContadores 1, the five
// IndiceFila 0, the general data window not yet shown.  Nothing else of
// the run-time state changes.
void InicializarProyecto();

// Tests: the project and the run-time state as at program start.
void resetProjectState();
