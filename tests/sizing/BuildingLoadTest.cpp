/*
 * Checks the building's load sums in watts: four supply classes that add their rows, and
 * dwellings, whose average power is multiplied by a simultaneity coefficient. Tests write rows and
 * counts into the global DatosProyecto, call the sums and compare both the result and the message
 * boxes that ReportedFailures collects. Coefficients come from the coeficiente table of a database
 * opened for each test, with a rule taking over where a number of dwellings has no row. Because
 * the project state is global, cases call resetProjectState before filling it again.
 */
#include "frame/Connections.h"
#include "sizing/BuildingLoad.h"
#include "store/DatosProyecto.h"
#include "support/ReportedFailures.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

const QString kOutOfRange =
    QStringLiteral("Se ha producido el siguiente error:\n9, El subíndice está fuera del intervalo");

// The folder is a member, so it exists before SetUp opens the database inside it and outlives
// TearDown. Each test gets its own fixture object, and with it its own folder.
class BuildingLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProjectState();
    ConexionLocal().openSqlite(folder.localDatabase());
  }
  void TearDown() override { resetProjectState(); }

  // n dwellings configured, the first ones entered with these powers in kW.
  static void dwellings(qint16 n, const std::vector<double>& kw) {
    // The count and the rows are set independently, so a list shorter or longer than n is allowed.
    // Rows past the list keep what they held, which is why callers reset the project first.
    DatosProyecto.maxvivendas = n;
    for (size_t i = 0; i < kw.size(); ++i) DatosProyecto.KwV[static_cast<int>(i)] = kw[i];
  }

  TempProgramFolder folder{TempProgramFolder::WithDatabases};
};

// The dwellings' load of the project's rows.
double dwellingsLoad() { return PotenciaViviendas(DatosProyecto.KwV, DatosProyecto.maxvivendas); }

// Lets one test body drive all four classes: the member pointer sets the class's count, and watts
// returns a reference so that a row can be written through it. capacity is the number of rows the
// class can hold.
struct ClassSum {
  const char* name;
  std::function<double()> sum;
  qint16 ProjectData::*count;
  std::function<double&(int)> watts;
  int capacity;
};

const std::vector<ClassSum>& classSums() {
  // The lambdas read DatosProyecto when called, not when the list is built, so this static list
  // stays valid across resets. SC must stay first, since a test picks it by index 0.
  static const std::vector<ClassSum> sums = {
      {"SC",
       [] {
         return PotenciaServiciosComunes(DatosProyecto.WattsSC, DatosProyecto.maxserveiscomuns);
       },
       &ProjectData::maxserveiscomuns, [](int i) -> double& { return DatosProyecto.WattsSC[i]; },
       4},
      {"P", [] { return PotenciaParkings(DatosProyecto.WattsP, DatosProyecto.maxparkings); },
       &ProjectData::maxparkings, [](int i) -> double& { return DatosProyecto.WattsP[i]; }, 2},
      {"LC",
       [] {
         return PotenciaLocalesComerciales(DatosProyecto.WattsLC,
                                           DatosProyecto.maxlocalscomercials);
       },
       &ProjectData::maxlocalscomercials, [](int i) -> double& { return DatosProyecto.WattsLC[i]; },
       20},
      {"LI",
       [] {
         return PotenciaLocalesIndustriales(DatosProyecto.WattsLI,
                                            DatosProyecto.maxlocalsindustrials);
       },
       &ProjectData::maxlocalsindustrials,
       [](int i) -> double& { return DatosProyecto.WattsLI[i]; }, 10},
  };
  return sums;
}

}  // namespace

TEST_F(BuildingLoadTest, NoSuppliesConfiguredGiveZero) {
  // Powers entered in rows that no count reaches are not summed.
  DatosProyecto.WattsSC[0] = 3000;
  DatosProyecto.KwV[0] = 9.2;
  ReportedFailures boxes;
  for (const ClassSum& c : classSums()) EXPECT_EQ(c.sum(), 0) << c.name;
  // The average divides by the number of dwellings, so a count of 0 must give 0 without a division
  // error.
  EXPECT_EQ(dwellingsLoad(), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BuildingLoadTest, EachClassSumsItsConfiguredRowsInWatts) {
  ReportedFailures boxes;
  for (const ClassSum& c : classSums()) {
    resetProjectState();
    // Every row holds a power; the count decides how many are summed.
    for (int i = 0; i < c.capacity; ++i) c.watts(i) = 1000 * (i + 1) + 0.5;
    for (qint16 count = 1; count <= c.capacity; ++count) {
      DatosProyecto.*c.count = count;
      // Row i holds 1000 × (i + 1) + 0.5, so a count of 3 gives 6000 + 1.5 = 6001.5; the halves
      // would expose any rounding to whole watts.
      const double expected = 1000.0 * count * (count + 1) / 2 + 0.5 * count;
      EXPECT_DOUBLE_EQ(c.sum(), expected) << c.name << " " << count;
    }
  }
  // A row never entered counts as 0.
  resetProjectState();
  DatosProyecto.maxserveiscomuns = 3;
  DatosProyecto.WattsSC[0] = 4600;
  DatosProyecto.WattsSC[2] = 2300;
  // Row 1 was skipped above: 4600 + 0 + 2300.
  EXPECT_DOUBLE_EQ(classSums()[0].sum(), 6900);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BuildingLoadTest, DwellingsTakeTheSimultaneityCoefficient) {
  struct Case {
    qint16 n;
    std::vector<double> kw;
    double expected;
  };
  // Expected loads are the sum in watts / n × coefficient. The mixed case is 42550 / 5 = 8510,
  // times 4.6 = 39146.
  const Case cases[] = {
      {10, std::vector<double>(10, 5.75), 48875},  // 5750 × 8.5
      {1, {9.2}, 9200},                            // coefficient 1
      {21, std::vector<double>(21, 5.75), 5750 * 15.3},
      {22, std::vector<double>(22, 5.75), 5750 * 15.8},  // no row: 15.3 + 0.5
      {30, std::vector<double>(30, 5.75), 5750 * 19.8},
      {40, std::vector<double>(40, 5.75), 5750 * 24.8},
      // Ten configured, three entered: still divided by ten.
      {10, {9.2, 9.2, 9.2}, 27600.0 / 10 * 8.5},
      // Mixed powers: their average times the coefficient (5 dwellings: 4.6).
      {5, {5.75, 9.2, 7.36, 5.75, 14.49}, (5750 + 9200 + 7360 + 5750 + 14490) / 5.0 * 4.6},
  };
  ReportedFailures boxes;
  for (const Case& c : cases) {
    resetProjectState();
    dwellings(c.n, c.kw);
    EXPECT_NEAR(dwellingsLoad(), c.expected, 1e-6) << c.n;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BuildingLoadTest, TheCoefficientComesFromTheTableWhereItHasARow) {
  ConexionLocal().execute("UPDATE coeficiente SET coefsimultaneidad = 4 WHERE numviviendas = 5");
  ConexionLocal().execute("INSERT INTO coeficiente VALUES (22, 16)");
  ConexionLocal().execute("INSERT INTO coeficiente VALUES (22, 99)");  // only the first counts
  ConexionLocal().execute("DELETE FROM coeficiente WHERE numviviendas = 3");
  struct Case {
    qint16 n;
    double coefficient;
  };
  // With no row for 3 dwellings the rule gives 15.3 − 18 × 0.5 = 6.3.
  const Case cases[] = {{5, 4}, {22, 16}, {3, 6.3}, {10, 8.5}};
  ReportedFailures boxes;
  for (const Case& c : cases) {
    resetProjectState();
    // Equal 5 kW dwellings average 5000 W for every n, so the result depends only on the
    // coefficient.
    dwellings(c.n, std::vector<double>(static_cast<size_t>(c.n), 5));
    EXPECT_NEAR(dwellingsLoad(), 5000 * c.coefficient, 1e-6) << c.n;
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BuildingLoadTest, CountsBeyondTheListsSumWhatFitsAndReportTheIndex) {
  for (const ClassSum& c : classSums()) {
    resetProjectState();
    for (int i = 0; i < c.capacity; ++i) c.watts(i) = 100;
    // Two rows too many still give one box: the first bad index ends the summing and keeps the
    // total so far. For SC, a count of 6 sums four rows to 400.
    DatosProyecto.*c.count = static_cast<qint16>(c.capacity + 2);
    ReportedFailures boxes;
    EXPECT_DOUBLE_EQ(c.sum(), 100.0 * c.capacity) << c.name;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Modulo auxiliar"));
    EXPECT_EQ(boxes.shown[0].text, kOutOfRange);
  }
  // 41 dwellings: the 40 rows are summed and divided by 41, coefficient 25.3.
  resetProjectState();
  dwellings(41, std::vector<double>(40, 5));
  ReportedFailures boxes;
  // The failed index does not stop the later steps: the division and the coefficient, 15.3 + 20 ×
  // 0.5, still apply.
  EXPECT_NEAR(dwellingsLoad(), 200000.0 / 41 * 25.3, 1e-6);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Modulo auxiliar"));
  EXPECT_EQ(boxes.shown[0].text, kOutOfRange);
}

TEST_F(BuildingLoadTest, CoefficientFailures) {
  struct Case {
    const char* name;
    const char* sql;
    double expected;
    const char* message;  // the end of the box's text; null: the database's own
  };
  // The order matters: the table is not restored between cases, so the one that drops it comes
  // last.
  const Case cases[] = {
      // An empty coefficient leaves it at 0.
      {"null", "UPDATE coeficiente SET coefsimultaneidad = NULL WHERE numviviendas = 10", 0,
       "94, Uso no válido de Null"},
      // No table: the rule for n dwellings, 15.3 − 11 × 0.5 = 9.8.
      {"missing", "DROP TABLE coeficiente", 5750 * 9.8, nullptr},
  };
  for (const Case& c : cases) {
    ConexionLocal().execute(QString::fromUtf8(c.sql));
    resetProjectState();
    dwellings(10, std::vector<double>(10, 5.75));
    ReportedFailures boxes;
    EXPECT_NEAR(dwellingsLoad(), c.expected, 1e-6) << c.name;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Modulo auxiliar"));
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Se ha producido el siguiente error:\n"));
    // The database words its own error, so only the common opening is checked for that case.
    if (c.message) {
      EXPECT_TRUE(boxes.shown[0].text.endsWith(QString::fromUtf8(c.message))) << c.name;
    }
  }
}
