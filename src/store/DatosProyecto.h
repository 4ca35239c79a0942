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
  ContadorVacio = 0,             // empty position
  ContadorServiciosComunes = 1,  // SC, ServeisComuns, 4 rows
  ContadorParking = 2,           // P, Parking, 2 rows
  ContadorLocalComercial = 3,    // LC, LocalComercial, 20 rows
  ContadorLocalIndustrial = 4,   // LI, LocalIndustrial, 10 rows
  ContadorVivienda = 5,          // V, Vivenda, 40 rows
};

constexpr int CapacidadSC = 4;
constexpr int CapacidadP = 2;
constexpr int CapacidadLC = 20;
constexpr int CapacidadLI = 10;
constexpr int CapacidadV = 40;
constexpr int PosicionesContadores = 54;

// The meter board: 54 positions, each [0] = TipoContador of the supply at
// that position (0 empty), [1] = row of its record in its class's lists.
using TablaContadoresT = FixedList<FixedList<qint16, 2>, PosicionesContadores>;

// The individual-branch records of the five classes, held column-wise: one
// list per field; row r of every list of a class forms one record.  A record
// is complete when its Longitud is not 0.
template <int N>
using Textos = FixedList<QString, N>;
template <int N>
using Enteros = FixedList<qint16, N>;
template <int N>
using Decimales = FixedList<double, N>;

struct RegistroDI {
  // Common services (class 1), 4 rows.
  Textos<CapacidadSC> DescripcioSC;
  Decimales<CapacidadSC> WattsSC;
  Decimales<CapacidadSC> PrevAscSC;
  Decimales<CapacidadSC> PrevFrioSC;
  Decimales<CapacidadSC> PrevGrupSC;
  Decimales<CapacidadSC> PrevAlumSC;
  Decimales<CapacidadSC> PrevPiscSC;
  Decimales<CapacidadSC> PrevOtroSC;
  Decimales<CapacidadSC> AmpersSC;
  Enteros<CapacidadSC> IgaSC;
  Textos<CapacidadSC> SeccioSC;
  Enteros<CapacidadSC> TensioLiniaSC;
  Textos<CapacidadSC> TipusSC;
  Enteros<CapacidadSC> LongitudSC;
  Decimales<CapacidadSC> MomentKWSC;
  Decimales<CapacidadSC> CParcialSC;
  Textos<CapacidadSC> TipusCableSC;
  Enteros<CapacidadSC> TensioNominalSC;
  Textos<CapacidadSC> SenseTubSC;
  Enteros<CapacidadSC> AillamentSC;
  Enteros<CapacidadSC> EncastatSC;
  Enteros<CapacidadSC> SenseEncastatSC;
  Enteros<CapacidadSC> ConEnterratSC;
  Enteros<CapacidadSC> ConNeutreSC;
  Enteros<CapacidadSC> ConProtecSC;
  Textos<CapacidadSC> DisjuntorSC;
  Decimales<CapacidadSC> FusibleSC;
  Decimales<CapacidadSC> TallSC;
  Decimales<CapacidadSC> CaixaSC;
  Textos<CapacidadSC> ComentariSC;
  Decimales<CapacidadSC> MAdmissibleSC;

  // Car parks (class 2), 2 rows.
  Textos<CapacidadP> DescripcioP;
  Enteros<CapacidadP> MetrosP;
  Decimales<CapacidadP> WattsP;
  Decimales<CapacidadP> AmpersP;
  Enteros<CapacidadP> IgaP;
  Textos<CapacidadP> SeccioP;
  Textos<CapacidadP> VentForzP;
  Enteros<CapacidadP> TensioLiniaP;
  Textos<CapacidadP> MTipusP;
  Enteros<CapacidadP> LongitudP;
  Decimales<CapacidadP> MomentKWP;
  Decimales<CapacidadP> CParcialP;
  Textos<CapacidadP> TipusCableP;
  Enteros<CapacidadP> TensioNominalP;
  Textos<CapacidadP> SenseTubP;
  Enteros<CapacidadP> AillamentP;
  Enteros<CapacidadP> EncastatP;
  Enteros<CapacidadP> SenseEncastatP;
  Enteros<CapacidadP> ConEnterratP;
  Enteros<CapacidadP> ConNeutreP;
  Enteros<CapacidadP> ConProtecP;
  Textos<CapacidadP> DisjuntorP;
  Decimales<CapacidadP> FusibleP;
  Decimales<CapacidadP> TallP;
  Decimales<CapacidadP> CaixaP;
  Textos<CapacidadP> ComentariP;
  Decimales<CapacidadP> MAdmissibleP;

  // Commercial premises (class 3), 20 rows.
  Textos<CapacidadLC> DescripcioLC;
  Enteros<CapacidadLC> MetrosLC;
  Decimales<CapacidadLC> WattsLC;
  Decimales<CapacidadLC> AmpersLC;
  Enteros<CapacidadLC> IgaLC;
  Textos<CapacidadLC> SeccioLC;
  Enteros<CapacidadLC> TensioLiniaLC;
  Textos<CapacidadLC> MTipusLC;
  Enteros<CapacidadLC> LongitudLC;
  Decimales<CapacidadLC> MomentKWLC;
  Decimales<CapacidadLC> CParcialLC;
  Textos<CapacidadLC> TipusCableLC;
  Enteros<CapacidadLC> TensioNominalLC;
  Textos<CapacidadLC> SenseTubLC;
  Enteros<CapacidadLC> AillamentLC;
  Enteros<CapacidadLC> EncastatLC;
  Enteros<CapacidadLC> SenseEncastatLC;
  Enteros<CapacidadLC> ConEnterratLC;
  Enteros<CapacidadLC> ConNeutreLC;
  Enteros<CapacidadLC> ConProtecLC;
  Textos<CapacidadLC> DisjuntorLC;
  Decimales<CapacidadLC> FusibleLC;
  Decimales<CapacidadLC> TallLC;
  Decimales<CapacidadLC> CaixaLC;
  Textos<CapacidadLC> ComentariLC;
  Decimales<CapacidadLC> MAdmissibleLC;

  // Industrial premises (class 4), 10 rows.
  Textos<CapacidadLI> DescripcioLI;
  Enteros<CapacidadLI> MetrosLI;
  Decimales<CapacidadLI> WattsLI;
  Decimales<CapacidadLI> AmpersLI;
  Enteros<CapacidadLI> IgaLI;
  Textos<CapacidadLI> SeccioLI;
  Enteros<CapacidadLI> TensioLiniaLI;
  Textos<CapacidadLI> MTipusLI;
  Enteros<CapacidadLI> LongitudLI;
  Decimales<CapacidadLI> MomentKWLI;
  Decimales<CapacidadLI> CParcialLI;
  Textos<CapacidadLI> TipusCableLI;
  Enteros<CapacidadLI> TensioNominalLI;
  Textos<CapacidadLI> SenseTubLI;
  Enteros<CapacidadLI> AillamentLI;
  Enteros<CapacidadLI> EncastatLI;
  Enteros<CapacidadLI> SenseEncastatLI;
  Enteros<CapacidadLI> ConEnterratLI;
  Enteros<CapacidadLI> ConNeutreLI;
  Enteros<CapacidadLI> ConProtecLI;
  Textos<CapacidadLI> DisjuntorLI;
  Decimales<CapacidadLI> FusibleLI;
  Decimales<CapacidadLI> TallLI;
  Decimales<CapacidadLI> CaixaLI;
  Textos<CapacidadLI> ComentariLI;
  Decimales<CapacidadLI> MAdmissibleLI;

  // Dwellings (class 5), 40 rows.
  Textos<CapacidadV> DescripcioV;
  Enteros<CapacidadV> TensioLiniaV;
  Textos<CapacidadV> MTipusV;
  Enteros<CapacidadV> IgaV;
  Textos<CapacidadV> SeccioV;
  Decimales<CapacidadV> KwV;
  Decimales<CapacidadV> WattsV;
  Decimales<CapacidadV> AmpersV;
  Enteros<CapacidadV> LongitudV;
  Decimales<CapacidadV> MomentKWV;
  Decimales<CapacidadV> CParcialV;
  Textos<CapacidadV> TipusCableV;
  Enteros<CapacidadV> TensioNominalV;
  Textos<CapacidadV> SenseTubV;
  Enteros<CapacidadV> AillamentV;
  Enteros<CapacidadV> EncastatV;
  Enteros<CapacidadV> SenseEncastatV;
  Enteros<CapacidadV> ConEnterratV;
  Enteros<CapacidadV> ConNeutreV;
  Enteros<CapacidadV> ConProtecV;
  Textos<CapacidadV> ComentariV;
  Textos<CapacidadV> DisjuntorV;
  Textos<CapacidadV> NocturnaV;
  Decimales<CapacidadV> FusibleV;
  Enteros<CapacidadV> BasicaV;
  Decimales<CapacidadV> TallV;
  Decimales<CapacidadV> CaixaV;
  Decimales<CapacidadV> MAdmissibleV;
};

// The project record.  Each field carries the name of its column in DadesVUV
// or DadesVUV2; the branch records and the meter board are inherited from
// RegistroDI and held in TablaContadores.
struct DatosProyectoT : RegistroDI {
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
  TablaContadoresT TablaContadores;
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
  qint16 MaxContadores = PosicionesContadores;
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
extern DatosProyectoT DatosProyecto;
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
