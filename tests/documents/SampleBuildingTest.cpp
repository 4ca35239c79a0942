#include "DocumentFixture.h"
#include "documents/SampleBuilding.h"
#include "documents/TechnicalReportRows.h"
#include "documents/rptMemoria.h"
#include "frame/AppState.h"
#include "sizing/BuildingLoad.h"
#include "sizing/LineChoice.h"
#include "sizing/SizingFormulas.h"
#include "store/DatosProyecto.h"
#include "store/GrabarProyecto.h"
#include "store/LookupTables.h"
#include "support/ScriptedBoxes.h"

#include <gtest/gtest.h>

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

// The sample's general supply line is what the sizing rules give for its
// supplies, not a set of figures of its own.
TEST_F(SampleBuilding, ItsGeneralSupplyLineIsSizedByTheSizingRules) {
  fillSampleBuilding();
  const DatosProyectoT& d = DatosProyecto;

  // 20,756 + 24 + 34,5 + 41,568 kW and 40 dwellings of 5,75 kW with the
  // coefficient 15,3 + 19 × 0,5 = 24,8: 263,424 kW, shown as 263,42.
  const double load =
      (PotenciaServiciosComunes() + PotenciaParkings() + PotenciaLocalesComerciales() +
       PotenciaLocalesIndustriales() + PotenciaViviendas()) /
      1000;
  EXPECT_NEAR(load, 263.424, 1e-9);
  EXPECT_DOUBLE_EQ(d.potenciatotal, 263.42);
  EXPECT_DOUBLE_EQ(d.potenciaoriginal, 263.42);
  EXPECT_DOUBLE_EQ(d.intensitattotal, CalculoIntensidad(263.42, 0.85));
  EXPECT_DOUBLE_EQ(d.intensitattotal, 447.31);

  // The smallest cable that carries 447,31 A is the 455 A row: its
  // four-conductor designation, fuse and conduit.
  const Rows candidates = lineCablesCarrying(d.intensitattotal);
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(d.secciototal, candidates.front().text("seccion1"));
  EXPECT_EQ(d.cgpincartiux, candidates.front().number("fusible"));
  EXPECT_EQ(d.diametretubtotal, candidates.front().number("diametrotubo"));
  EXPECT_EQ(d.secciototal, "4x240");
  EXPECT_EQ(d.cgpincartiux, 400);
  EXPECT_EQ(d.diametretubtotal, 250);
  EXPECT_EQ(d.encastattotal, 250);
  EXPECT_EQ(d.conducteneutretotal, 240);
  EXPECT_EQ(d.conducteprotectotal, 240);

  // Moment shown with two decimals, drop of a copper 400 V line, admissible
  // power of a 400 A fuse at 400 V three-phase.
  EXPECT_EQ(d.longituttotal, 15);
  EXPECT_DOUBLE_EQ(d.momenttotal, 3951.3);
  EXPECT_EQ(d.CableCUAL, 1);
  EXPECT_DOUBLE_EQ(d.caigudaparcialtotal, CalculoCaidaTension(263.42, 15, 240));
  EXPECT_DOUBLE_EQ(d.caigudaparcialtotal, 0.1837);
  EXPECT_DOUBLE_EQ(d.maxadmissible, CalculoPotencia(400, 400, 3));
  EXPECT_DOUBLE_EQ(d.maxadmissible, 277.13);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SampleBuilding, ItsTechnicalReportShowsTheLineAndTheEarthing) {
  fillSampleBuilding();
  Estado.CopiarProyecto = true;  // no progress window
  GrabarCabeceraProyecto(12);
  Estado.CopiarProyecto = false;

  const auto head = reportSection(12, QStringLiteral("Cabecera de la instalación"));
  EXPECT_EQ(line(head, QStringLiteral("Fusibles")), "400 A");
  EXPECT_EQ(line(head, QStringLiteral("Línea de enlace con tierra")), "35 mm²");
  EXPECT_EQ(line(head, QStringLiteral("Electrodos: tipo / cantidad")), "Picas / 2");
  EXPECT_EQ(line(head, QStringLiteral("Electrodos")), "2 m");
  EXPECT_EQ(line(head, QStringLiteral("Resistencia medida")), "12 Ω");
  EXPECT_FALSE(hasLine(head, QStringLiteral("Conductor de tierra")));

  const auto building =
      reportSection(12, QStringLiteral("Datos generales del edificio y previsión de cargas"));
  EXPECT_EQ(line(building, QStringLiteral("Potencia total prevista")), "263,42 kW");
  EXPECT_EQ(line(building, QStringLiteral("Potencia máxima admisible")), "277,13 kW");

  const auto supply = reportSection(12, QStringLiteral("Línea general de alimentación"));
  EXPECT_EQ(line(supply, QStringLiteral("Intensidad de cálculo")), "447,31 A");
  EXPECT_EQ(line(supply, QStringLiteral("Fusible")), "400 A");
  EXPECT_EQ(line(supply, QStringLiteral("Sección")), "4x240");
  EXPECT_EQ(line(supply, QStringLiteral("Diámetro del tubo")), "250 mm");
  EXPECT_EQ(line(supply, QStringLiteral("Neutro / protección")), "240 / 240 mm²");
  EXPECT_EQ(line(supply, QStringLiteral("Caída de tensión")), "0,18 % (límite 0,5 %) cumple");
  EXPECT_TRUE(boxes.shown.empty());
}

// The earthing lines take each value once; an empty quantity or electrodes
// text (a simple project keeps "Placas" and nothing else) leaves no stray
// separator.
TEST_F(SampleBuilding, TheEarthingLinesOfAProjectWithoutQuantityOrElectrodes) {
  db.addProject(7, {{"terra", 25}},
                {{"tipusterra", "Placas"}, {"canttipus", ""}, {"electrodes", ""}});
  const auto head = reportSection(7, QStringLiteral("Cabecera de la instalación"));
  EXPECT_EQ(line(head, QStringLiteral("Línea de enlace con tierra")), "25 mm²");
  EXPECT_EQ(line(head, QStringLiteral("Electrodos: tipo / cantidad")), "Placas");
  EXPECT_EQ(line(head, QStringLiteral("Electrodos")), "");

  db.addProject(8, {}, {{"tipusterra", "Mallas"}, {"canttipus", "1"}, {"electrodes", "E2"}});
  const auto other = reportSection(8, QStringLiteral("Cabecera de la instalación"));
  EXPECT_EQ(line(other, QStringLiteral("Electrodos: tipo / cantidad")), "Mallas / 1");
  EXPECT_EQ(line(other, QStringLiteral("Electrodos")), "E2");
}
