#include "DocumentFixture.h"
#include "documents/SampleBuilding.h"
#include "documents/TechnicalReportRows.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "documents/rptMemoria.h"
#include "editor/frmVuvTerra.h"
#include "frame/Connections.h"
#include "platform/FormInstance.h"
#include "sizing/BuildingLoad.h"
#include "sizing/CableDesignations.h"
#include "sizing/LineChoice.h"
#include "sizing/SizingFormulas.h"
#include "store/DatosProyecto.h"
#include "store/LookupTables.h"
#include "store/ProjectSave.h"
#include "store/StreetTypes.h"
#include "support/Controls.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The lines of one section of the technical report's fixed pages.
std::vector<std::pair<QString, QString>> reportSection(int16_t project, const QString& title) {
  RellenarTempMemoria(project);
  rptMemoria report;
  report.setData(ConexionLocal().select(report.recordSource(), {project}));
  for (const rptMemoria::Section& s : report.sections())
    if (s.title == title) return s.lines;
  ADD_FAILURE() << "no section " << title.toStdString();
  return {};
}

QString line(const std::vector<std::pair<QString, QString>>& lines, const QString& label) {
  for (const auto& l : lines)
    if (l.first == label) return l.second;
  ADD_FAILURE() << "no line " << label.toStdString();
  return {};
}

bool hasLine(const std::vector<std::pair<QString, QString>>& lines, const QString& label) {
  for (const auto& l : lines)
    if (l.first == label) return true;
  return false;
}

class SampleBuilding : public ::testing::Test {
 protected:
  DocumentDatabase db;
  ScriptedBoxes boxes;
};

}  // namespace

// The cable the total-load window lists first for a current: the lowest row of
// AmpersSeccio that carries it, with its fuse and conduit (shipped rows).
TEST_F(SampleBuilding, TheSmallestCableThatCarriesACurrent) {
  const struct {
    double current;
    double intensidad;
    const char *four, *three;
    double conduit, fuse;
  } cases[] = {
      {0, 60, "4x10", "3x10", 75, 50},           {60, 60, "4x10", "3x10", 75, 50},
      {60.01, 80, "4x16", "3x16", 75, 63},       {100, 106, "4x25", "3x25", 100, 80},
      {245, 245, "4x95", "3x95", 150, 200},      {338, 338, "4x150", "3x150", 160, 250},
      {447.31, 455, "4x240", "3x240", 250, 400}, {455, 455, "4x240", "3x240", 250, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    const std::optional<LineCable> cable = smallestLineCableCarrying(c.current);
    ASSERT_TRUE(cable);
    EXPECT_EQ(cable->intensidad, c.intensidad);
    EXPECT_EQ(cable->seccion1, c.four);
    EXPECT_EQ(cable->seccion2, c.three);
    EXPECT_EQ(cable->diametrotubo, c.conduit);
    EXPECT_EQ(cable->fusible, c.fuse);
    // The head of the candidates that fill the window's lists.
    const Rows candidates = lineCablesCarrying(c.current);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front().text("seccion1"), cable->seccion1);
    EXPECT_EQ(candidates.front().number("fusible"), cable->fusible);
    EXPECT_EQ(candidates.front().number("diametrotubo"), cable->diametrotubo);
  }
  EXPECT_FALSE(smallestLineCableCarrying(455.01));
  EXPECT_TRUE(boxes.shown.empty());
}

// The cable taken for a line: the first candidate whose fuse is at least the
// current; a cable whose fuse stops below it is passed over (shipped rows).
TEST_F(SampleBuilding, TheFirstCableWhoseFuseTakesTheCurrent) {
  const struct {
    double current;
    const char* four;  // nullptr: none
    double fuse;
  } cases[] = {
      {0, "4x10", 50},      {50, "4x10", 50},       {50.01, "4x16", 63},    {63.01, "4x25", 80},
      {160, "4x70", 160},   {160.01, "4x95", 200},  {200.01, "4x120", 250}, {245.5, "4x120", 250},
      {250, "4x120", 250},  {250.01, "4x240", 400}, {312.33, "4x240", 400}, {400, "4x240", 400},
      {400.01, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    const std::optional<LineCable> cable = protectedLineCable(c.current);
    if (!c.four) {
      EXPECT_FALSE(cable);
      continue;
    }
    ASSERT_TRUE(cable);
    EXPECT_EQ(cable->seccion1, c.four);
    EXPECT_EQ(cable->fusible, c.fuse);
    EXPECT_LE(c.current, cable->fusible);
    EXPECT_LE(cable->fusible, cable->intensidad);
    // One of the window's candidates for that current.
    bool listed = false;
    for (const Row& row : lineCablesCarrying(c.current))
      listed = listed || row.text("seccion1") == cable->seccion1;
    EXPECT_TRUE(listed);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SampleBuilding, TheLowestRatingOfAListThatTakesACurrent) {
  const struct {
    double current;
    std::optional<int16_t> igm, base;
  } cases[] = {
      {0, 160, 160},
      {160, 160, 160},
      {160.01, 250, 250},
      {250, 250, 250},
      {250.5, 320, 400},
      {320, 320, 400},
      {320.01, std::nullopt, 400},
      {600, std::nullopt, 600},
      {800.5, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    EXPECT_EQ(lowestRatingAtLeast(kIgmRatings, c.current), c.igm);
    EXPECT_EQ(lowestRatingAtLeast(kCgpBaseRatings, c.current), c.base);
  }
  const int16_t unordered[] = {400, 160, 250};
  EXPECT_EQ(lowestRatingAtLeast(unordered, 200), 250);
  EXPECT_EQ(lowestRatingAtLeast({}, 1), std::nullopt);
}

// The sample's general supply line and head are what the sizing rules give
// for its supplies, not a set of figures of their own.
TEST_F(SampleBuilding, ItsGeneralSupplyLineIsSizedByTheSizingRules) {
  fillSampleBuilding();
  const ProjectData& d = DatosProyecto;

  // 3,45 + 6 + 8 + 28 + 20,7 kW and 40 dwellings of 5,75 kW with the
  // coefficient 15,3 + 19 × 0,5 = 24,8: 208,75 kW at cos φ 1.
  const double load = (PotenciaServiciosComunes(d.WattsSC, d.maxserveiscomuns) +
                       PotenciaParkings(d.WattsP, d.maxparkings) +
                       PotenciaLocalesComerciales(d.WattsLC, d.maxlocalscomercials) +
                       PotenciaLocalesIndustriales(d.WattsLI, d.maxlocalsindustrials) +
                       PotenciaViviendas(d.KwV, d.maxvivendas)) /
                      1000;
  EXPECT_NEAR(load, 208.75, 1e-9);
  EXPECT_DOUBLE_EQ(d.potenciatotal, 208.75);
  EXPECT_DOUBLE_EQ(d.potenciaoriginal, 208.75);
  EXPECT_DOUBLE_EQ(d.cosinusfilga, 1);
  EXPECT_DOUBLE_EQ(d.intensitattotal, CalculoIntensidad(supplyLineOf(d), 208.75, 1));
  EXPECT_DOUBLE_EQ(d.intensitattotal, 301.3);

  // The window's first candidate, 4x150 (338 A), has a 250 A fuse: the line
  // takes the next, 4x240 with 400 A, and its conduit.
  const Rows candidates = lineCablesCarrying(d.intensitattotal);
  ASSERT_GE(candidates.size(), 2u);
  EXPECT_EQ(candidates.front().text("seccion1"), "4x150");
  EXPECT_EQ(d.secciototal, candidates[1].text("seccion1"));
  EXPECT_EQ(d.cgpincartiux, candidates[1].number("fusible"));
  EXPECT_EQ(d.diametretubtotal, candidates[1].number("diametrotubo"));
  EXPECT_EQ(d.secciototal, "4x240");
  EXPECT_EQ(d.cgpincartiux, 400);
  EXPECT_EQ(d.diametretubtotal, 250);
  EXPECT_EQ(d.encastattotal, 250);
  EXPECT_EQ(d.conducteneutretotal, 240);
  EXPECT_EQ(d.conducteprotectotal, 240);

  // The head: the CGP base that takes the fuse, the general switch that
  // takes the current, from their dialogs' lists.
  EXPECT_EQ(d.cgpinbase, 400);
  EXPECT_EQ(d.igmin, 320);

  // Moment shown with two decimals, drop of a copper 400 V line, admissible
  // power of a 400 A fuse at 400 V three-phase.
  EXPECT_EQ(d.longituttotal, 15);
  EXPECT_DOUBLE_EQ(d.momenttotal, 3131.25);
  EXPECT_EQ(d.CableCUAL, 1);
  EXPECT_DOUBLE_EQ(d.caigudaparcialtotal, CalculoCaidaTension(supplyLineOf(d), 208.75, 15, 240));
  EXPECT_DOUBLE_EQ(d.caigudaparcialtotal, 0.1456);
  EXPECT_DOUBLE_EQ(d.maxadmissible, CalculoPotencia(400, 400, 3));
  EXPECT_DOUBLE_EQ(d.maxadmissible, 277.13);
  EXPECT_TRUE(boxes.shown.empty());
}

// The stored sample is a design an installer can sign: the line's current
// within its fuse and the fuse within the cable, a general switch that takes
// the current, a CGP base that takes the fuse, and every branch under a
// protection that carries its current and that the protection table allows
// for its cable.
TEST_F(SampleBuilding, ItsStoredDesignHolds) {
  fillSampleBuilding();
  runState.CopiarProyecto = true;  // no progress window
  GrabarCabeceraProyecto(12);
  runState.CopiarProyecto = false;
  InicializarProyecto();  // what follows reads the stored rows only
  Connection& local = ConexionLocal();

  const std::optional<Row> line = local.selectOne(
      QStringLiteral("SELECT intensitattotal, secciototal, cgpincartiux, cgpinbase, igmin "
                     "FROM DadesVUV WHERE idlga = 12"));
  ASSERT_TRUE(line);
  const double ib = line->number("intensitattotal");
  const double fuse = line->number("cgpincartiux");
  const std::optional<Row> cable =
      local.selectOne(QStringLiteral("SELECT intensidad FROM AmpersSeccio WHERE seccion1 = ?"),
                      {line->text("secciototal")});
  ASSERT_TRUE(cable) << line->text("secciototal").toStdString();
  EXPECT_GT(ib, 0);
  EXPECT_LE(ib, fuse);
  EXPECT_LE(fuse, cable->number("intensidad"));
  EXPECT_GE(line->number("igmin"), ib);
  EXPECT_GE(line->number("cgpinbase"), fuse);

  const struct {
    const char *table, *suffix, *phase;
    int count;
  } classes[] = {
      {"ServeisComuns", "SC", "TipusSC", 2},   {"Parking", "P", "MTipusP", 2},
      {"LocalComercial", "LC", "MTipusLC", 8}, {"LocalIndustrial", "LI", "MTipusLI", 2},
      {"Vivenda", "V", "MTipusV", 40},
  };
  for (const auto& c : classes) {
    const QString s = QString::fromLatin1(c.suffix);
    const Rows branches = local.select(
        QStringLiteral("SELECT Descripcio%1 AS name, TensioLinia%1 AS volts, %2 AS phase, "
                       "Iga%1 AS protection, Seccio%1 AS cable, Ampers%1 AS amps FROM %3 "
                       "WHERE idlga = 12")
            .arg(s, QLatin1String(c.phase), QLatin1String(c.table)));
    EXPECT_EQ(static_cast<int>(branches.size()), c.count) << c.table;
    for (const Row& b : branches) {
      SCOPED_TRACE(b.text("name").toStdString());
      // The cable's current: the highest rating of the protection table
      // whose cable, for the branch's voltage and phase, is no larger.
      double carried = 0;
      for (const Row& iga : local.select(
               QStringLiteral("SELECT ICPM, Seccion FROM IGA WHERE Tension = ? AND Tipo = ?"),
               {b.number("volts"), b.text("phase")}))
        if (ObtenerSeccion(iga.text("Seccion")) <= ObtenerSeccion(b.text("cable")))
          carried = std::max(carried, iga.number("ICPM"));
      EXPECT_GT(b.number("amps"), 0);
      EXPECT_LE(b.number("amps"), b.number("protection"));
      EXPECT_LE(b.number("protection"), carried) << b.text("cable").toStdString();
    }
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SampleBuilding, ItsTechnicalReportShowsTheLineAndTheEarthing) {
  fillSampleBuilding();
  runState.CopiarProyecto = true;  // no progress window
  GrabarCabeceraProyecto(12);
  runState.CopiarProyecto = false;

  const auto head = reportSection(12, QStringLiteral("Cabecera de la instalación"));
  EXPECT_EQ(line(head, QStringLiteral("Intensidad de la base")), "400 A");
  EXPECT_EQ(line(head, QStringLiteral("Fusibles")), "400 A");
  EXPECT_EQ(line(head, QStringLiteral("Interruptor general de maniobra")), "320 A");
  EXPECT_EQ(line(head, QStringLiteral("Línea de enlace con tierra")), "35 mm²");
  EXPECT_EQ(line(head, QStringLiteral("Electrodos")), "2 picas de 2 m");
  EXPECT_EQ(line(head, QStringLiteral("Resistencia medida")), "12 Ω");
  EXPECT_FALSE(hasLine(head, QStringLiteral("Conductor de tierra")));

  const auto building =
      reportSection(12, QStringLiteral("Datos generales del edificio y previsión de cargas"));
  EXPECT_EQ(line(building, QStringLiteral("Potencia total prevista")), "208,75 kW");
  EXPECT_EQ(line(building, QStringLiteral("Potencia máxima admisible")), "277,13 kW");

  const auto supply = reportSection(12, QStringLiteral("Línea general de alimentación"));
  EXPECT_EQ(line(supply, QStringLiteral("Intensidad de cálculo")), "301,30 A");
  EXPECT_EQ(line(supply, QStringLiteral("Fusible")), "400 A");
  EXPECT_EQ(line(supply, QStringLiteral("Sección")), "4x240");
  EXPECT_EQ(line(supply, QStringLiteral("Diámetro del tubo")), "250 mm");
  EXPECT_EQ(line(supply, QStringLiteral("Neutro / protección")), "240 / 240 mm²");
  EXPECT_EQ(line(supply, QStringLiteral("Caída de tensión")), "0,15 % (límite 0,5 %) cumple");
  EXPECT_TRUE(boxes.shown.empty());
}

// The owner's street type is one the owner window lists, and the street's
// name does not say it again; the earthing reads the same on the diagram and
// in the report.
TEST_F(SampleBuilding, ItsOwnerAndEarthingReadAlikeEverywhere) {
  fillSampleBuilding();
  const ProjectData& d = DatosProyecto;
  EXPECT_EQ(streetTypeName(d.viatitular), "Avinguda");
  EXPECT_EQ(streetTypeName(d.viaemp), "Calle");
  for (const QString& word : {streetTypeName(d.viatitular), d.viatitular})
    EXPECT_FALSE(d.direcciotitular.startsWith(word.left(2), Qt::CaseInsensitive))
        << d.direcciotitular.toStdString();
  runState.CopiarProyecto = true;  // no progress window
  GrabarCabeceraProyecto(12);
  runState.CopiarProyecto = false;

  QTemporaryDir out;
  produceDocumentSet(12, out.path());
  // pdftotext breaks lines where the layout wraps them, also at a hyphen:
  // compare without blanks and hyphens.
  const auto squeezed = [](QString s) { return s.remove(QRegularExpression("[\\s-]+")); };
  const QString diagram = squeezed(pdfText(out.filePath("12_1_Esquema.pdf")));
  const QString report = squeezed(pdfText(out.filePath("12_4_Memoria.pdf")));
  for (const QString& text : {diagram, report}) {
    EXPECT_TRUE(text.contains(squeezed("2 picas de 2 m"))) << text.toStdString();
    EXPECT_FALSE(text.contains(squeezed("2 Picas"))) << text.toStdString();
  }
  EXPECT_TRUE(report.contains(squeezed("av. Prat de la Riba, 48"))) << report.toStdString();
  EXPECT_TRUE(boxes.shown.empty());
  FormInstance<frmRptImprimirEsquema>::unload();
  FormInstance<frmRptImprimirEsquema2>::unload();
  FormInstance<frmRptImprimirEsquema3>::unload();
  FormInstance<frmRptImprimirMemoria>::unload();
}

// The electrodes line reads as one sentence whatever the earthing dialog was
// given: its "Electrodos" (4 characters) is the length of each electrode in
// metres; any other text is shown as typed, named by its field; empty parts
// leave no stray word.
TEST_F(SampleBuilding, TheElectrodesLineReadsAsOneSentence) {
  const struct {
    const char *type, *quantity, *electrodes, *shown;
  } cases[] = {
      {"Picas de acero-cobre", "2", "2", "2 picas de acero-cobre de 2 m"},
      {"Picas de acero-cobre", "2", "2 m", "2 picas de acero-cobre de 2 m"},
      {"Picas", "3", "1,5", "3 picas de 1,5 m"},
      {"Picas", "3", "1.5m", "3 picas de 1,5 m"},
      {"Picas", "2", "2,0", "2 picas de 2 m"},
      {"Mallas", "2", "acer", "2 mallas (electrodos: acer)"},
      {"Mallas", "", "E2", "Mallas (electrodos: E2)"},
      {"Picas", "2", "0", "2 picas (electrodos: 0)"},
      {"Placas", "", "", "Placas"},
      // One electrode in the singular, two in the plural, for each type the
      // dialog offers.
      {"Placas", "1", "", "1 placa"},
      {"Placas", "1", "2", "1 placa de 2 m"},
      {"Placas", "2", "2", "2 placas de 2 m"},
      {"Picas", "1", "2", "1 pica de 2 m"},
      {"Picas", "2", "2", "2 picas de 2 m"},
      {"Mallas", "1", "", "1 malla"},
      {"Mallas", "1", "2", "1 malla de 2 m"},
      {"Mallas", "2", "", "2 mallas"},
      {"Picas de acero-cobre", "1", "2", "1 pica de acero-cobre de 2 m"},
      {"Picas", "1,0", "1,5", "1,0 pica de 1,5 m"},
      {"", "1", "2", "1 electrodo de 2 m"},
      {"TT", "1", "", "1 TT"},
      {"TT", "4", "", "4 TT"},
      {"", "", "2 m", "Electrodos de 2 m"},
      {"", "3", "2", "3 electrodos de 2 m"},
      {"", "", "Cu", "Electrodos: Cu"},
      {"", "", "", ""},
      {"  Picas  ", " 2 ", " 2  m ", "2 picas de 2 m"},
  };
  int project = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    db.addProject(
        project, {{"terra", 25}},
        {{"tipusterra", c.type}, {"canttipus", c.quantity}, {"electrodes", c.electrodes}});
    const auto head = reportSection(static_cast<int16_t>(project++),
                                    QStringLiteral("Cabecera de la instalación"));
    EXPECT_EQ(line(head, QStringLiteral("Línea de enlace con tierra")), "25 mm²");
    EXPECT_EQ(line(head, QStringLiteral("Electrodos")), QString::fromUtf8(c.shown));
    EXPECT_FALSE(hasLine(head, QStringLiteral("Electrodos: tipo / cantidad")));
  }
}

// The earthing typed key by key into its dialog, as a user does, is stored
// as the dialog takes it and reads as one sentence on the diagram and in the
// report; the sample building's earthing is what that dialog accepts.
TEST_F(SampleBuilding, TheEarthingTypedIntoItsDialogReadsWellOnTheDocuments) {
  const struct {
    const char *type, *quantity, *typed, *stored, *sentence;
  } cases[] = {
      {"Picas", "2", "2", "2", "2 picas de 2 m"},
      {"Picas de acero-cobre", "1", "2", "2", "1 pica de acero-cobre de 2 m"},
      {"Picas", "3", "1,5 m", "1,5 ", "3 picas de 1,5 m"},
      // A material does not fit the field: what it keeps is shown as typed.
      {"Mallas", "2", "acero-cobre", "acer", "2 mallas (electrodos: acer)"},
  };
  const auto typeInto = [](QWidget* field, const QString& text) {
    QWidget* target = field;
    if (auto* combo = qobject_cast<QComboBox*>(field)) target = combo->lineEdit();
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(target, &release);
    }
  };
  // pdftotext breaks lines where the layout wraps them, also at a hyphen:
  // compare without blanks and hyphens.
  const auto squeezed = [](QString s) { return s.remove(QRegularExpression("[\\s-]+")); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentence);
    fillSampleBuilding();
    const ProjectData sample = DatosProyecto;
    runState.NuevoProyecto = false;
    frmVuvTerra& dialog = FormInstance<frmVuvTerra>::get();
    auto* type = control<QComboBox>(&dialog, QStringLiteral("cboTipoTierra"));
    auto* quantity = control<QLineEdit>(&dialog, QStringLiteral("txtCantidad"));
    auto* electrodes = control<QLineEdit>(&dialog, QStringLiteral("txtElectrodos"));
    ASSERT_TRUE(type && quantity && electrodes);
    type->setEditText(QString());
    quantity->clear();
    electrodes->clear();
    typeInto(type, QString::fromUtf8(c.type));
    typeInto(quantity, QString::fromUtf8(c.quantity));
    typeInto(electrodes, QString::fromUtf8(c.typed));
    control<QPushButton>(&dialog, QStringLiteral("cmdAceptar"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormInstance<frmVuvTerra>::loaded());
    EXPECT_EQ(DatosProyecto.tipusterra, QString::fromUtf8(c.type));
    EXPECT_EQ(DatosProyecto.canttipus, QString::fromUtf8(c.quantity));
    EXPECT_EQ(DatosProyecto.electrodes, QString::fromUtf8(c.stored));
    if (&c == &cases[0]) {
      EXPECT_EQ(DatosProyecto.tipusterra, sample.tipusterra);
      EXPECT_EQ(DatosProyecto.canttipus, sample.canttipus);
      EXPECT_EQ(DatosProyecto.electrodes, sample.electrodes);
    }

    runState.CopiarProyecto = true;  // no progress window
    GrabarCabeceraProyecto(12);
    runState.CopiarProyecto = false;
    QTemporaryDir out;
    produceDocumentSet(12, out.path());
    const QString diagram = squeezed(pdfText(out.filePath("12_1_Esquema.pdf")));
    const QString report = squeezed(pdfText(out.filePath("12_4_Memoria.pdf")));
    for (const QString& text : {diagram, report})
      EXPECT_TRUE(text.contains(squeezed(QString::fromUtf8(c.sentence)))) << text.toStdString();
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
  }
  EXPECT_TRUE(boxes.shown.empty());
}
