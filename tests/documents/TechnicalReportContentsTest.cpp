/*
 * Each test writes projects into a test database, has the technical report filled from them and
 * compares its lines with the exact text expected. Most checks go through report(), which writes
 * the report's rows, reads them back and hands them to an rptMemoria, and line(), which finds a
 * value by its label, so they need no PDF. The tests of the company's address and of the
 * differentials also print documents and search their text. Several cases share one database
 * within a test, so each uses its own project number.
 */
#include "DocumentFixture.h"
#include "documents/ReportRecordSource.h"
#include "documents/TechnicalReportRows.h"
#include "documents/reports/DocumentReportWindow.h"
#include "documents/reports/DocumentSet.h"
#include "documents/reports/frmRptImprimirEsquema.h"
#include "documents/reports/frmRptImprimirEsquema2.h"
#include "documents/reports/frmRptImprimirEsquema3.h"
#include "documents/reports/frmRptImprimirMemoria.h"
#include "documents/rptMemoria.h"
#include "frame/AppState.h"
#include "platform/FormInstance.h"
#include "store/DatosProyecto.h"
#include "store/ProjectSave.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

// What an inspector reads in the technical report and the diagram: the
// building's load adds up, the owner's address is whole, and nothing shows
// a value that was never given.
namespace {

class TechnicalReportContents : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the report windows are gone while the database and
  // the output folder still exist, and the next test starts without them.
  void TearDown() override {
    FormInstance<frmRptImprimirEsquema>::unload();
    FormInstance<frmRptImprimirEsquema2>::unload();
    FormInstance<frmRptImprimirEsquema3>::unload();
    FormInstance<frmRptImprimirMemoria>::unload();
  }

  // The report of project n, filled as a run fills it, with its lines
  // written first.
  rptMemoria report(int n) {
    // Must come before readRecordSource, which reads the rows written here for the same project.
    RellenarTempMemoria(static_cast<int16_t>(n));
    rptMemoria r;
    r.setParameter(QStringLiteral("Pagina"), 2);
    r.setParameter(QStringLiteral("TotalPaginas"), 7);
    r.setData(readRecordSource(r, static_cast<int16_t>(n)));
    return r;
  }
  // The value of the line `label` of the report's sections; "-" when there is none.
  static QString line(const rptMemoria& r, const QString& label) {
    // The label must match whole, and the first match wins. A line that is there but empty gives
    // "", so a test can tell it from a missing one, which gives "-".
    for (const rptMemoria::Section& s : r.sections())
      for (const auto& [l, v] : s.lines)
        if (l == label) return v;
    return QStringLiteral("-");
  }

  DocumentDatabase db;
  QTemporaryDir out;
};

TEST_F(TechnicalReportContents, TheDwellingsShowTheirSimultaneityCoefficientAndLoad) {
  // The load is the dwellings' sum divided by their number, times the coefficient: 55,20 / 6 =
  // 9,20, and 9,20 × 5,4 = 49,68 kW. One dwelling has the coefficient 1 and keeps its 9,20 kW.
  // With no dwellings there is nothing to divide by, and both lines are left out, while the count
  // still reads "0 suministros".
  struct Case {
    int project;
    int dwellings;
    int premises;
    QString dwellingsLine, coefficient, load, premisesLine;
  } cases[] = {
      {1, 6, 1, "6 suministros, 55,20 kW", "5,4", "55,20 kW / 6 × 5,4 = 49,68 kW",
       "1 suministro, 5,75 kW"},
      {2, 1, 2, "1 suministro, 9,20 kW", "1", "9,20 kW / 1 × 1 = 9,20 kW",
       "2 suministros, 11,50 kW"},
      {3, 0, 1, "0 suministros, 0,00 kW", "-", "-", "1 suministro, 5,75 kW"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    db.addProject(c.project);
    // Type 5 is a dwelling and type 3 commercial premises. Added without values of their own, they
    // count 9,20 kW and 5,75 kW each, so six dwellings make 55,20 kW and two premises 11,50 kW.
    for (int i = 0; i < c.dwellings; ++i) db.addBranch(c.project, 5);
    for (int i = 0; i < c.premises; ++i) db.addBranch(c.project, 3);
    const rptMemoria r = report(c.project);
    EXPECT_EQ(line(r, "Viviendas"), c.dwellingsLine);
    EXPECT_EQ(line(r, "Coeficiente de simultaneidad (ITC-BT-10)"), c.coefficient);
    EXPECT_EQ(line(r, "Carga de las viviendas"), c.load);
    EXPECT_EQ(line(r, "Locales comerciales"), c.premisesLine);
    // No branch of this kind was added, yet the line stays, with zeros.
    EXPECT_EQ(line(r, "Servicios comunes"), "0 suministros, 0,00 kW");
  }
}

TEST_F(TechnicalReportContents, TheOwnersAddressIsPrintedWhole) {
  // The address comes from two sets of columns: `general` has the street's name, postcode, town
  // and province, `second` the kind of street, number, floor and door. The province is added in
  // brackets only when it differs from the town, so Tarragona appears once and Reus gets
  // "(Tarragona)". Parts not given leave no comma behind, as in "Camí Vell".
  struct Case {
    int project;
    QVariantMap general, second;
    QString address;
  } cases[] = {
      {1,
       {{"direcciotitular", "Nova"},
        {"cptitular", "43001"},
        {"poblaciotitular", "Tarragona"},
        {"provinciatitular", "Tarragona"}},
       {{"viatitular", "Rambla"}, {"numtitular", "5"}},
       "Rambla Nova, 5, 43001 Tarragona"},
      {2,
       {{"direcciotitular", "Major"},
        {"cptitular", "43201"},
        {"poblaciotitular", "Reus"},
        {"provinciatitular", "Tarragona"}},
       {{"viatitular", "C/"}, {"numtitular", "12"}, {"pistitular", "3º"}, {"portatitular", "2ª"}},
       "C/ Major, 12 3º 2ª, 43201 Reus (Tarragona)"},
      {3, {{"direcciotitular", "Camí Vell"}}, {}, "Camí Vell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    db.addProject(c.project, c.general, c.second);
    EXPECT_EQ(line(report(c.project), "Domicilio del titular"), c.address);
  }
}

TEST_F(TechnicalReportContents, TheCompanysAddressIsWrittenAsInSpain) {
  const QVariantMap whole{
      {"adrempre", "Carrer Major"},   {"numempre", "12"},        {"pisempre", "2º"},
      {"portaempre", "1ª"},           {"cpostalempre", "43201"}, {"poblacioempre", "Reus"},
      {"provinciaempre", "Tarragona"}};
  // Blanks the columns instead of removing them, so the project is given empty text rather than no
  // value at all.
  auto without = [&](std::initializer_list<const char*> columns) {
    QVariantMap m = whole;
    for (const char* c : columns) m[QLatin1String(c)] = QString();
    return m;
  };
  // Each case drops or changes some parts of the whole address, and the separators must close up
  // around the gap: without floor and door the number is followed directly by the postcode, and a
  // door alone keeps its comma. Unlike the owner's address, a comma stands between number and
  // floor. With every part empty the line is still there, with an empty value.
  struct Case {
    int project;
    QVariantMap company;
    QString address;
  } cases[] = {
      {1, whole, "Carrer Major, 12, 2º 1ª, 43201 Reus (Tarragona)"},
      {2, without({"pisempre", "portaempre"}), "Carrer Major, 12, 43201 Reus (Tarragona)"},
      {3, without({"pisempre"}), "Carrer Major, 12, 1ª, 43201 Reus (Tarragona)"},
      {4, without({"numempre", "cpostalempre"}), "Carrer Major, 2º 1ª, Reus (Tarragona)"},
      {5, without({"provinciaempre"}), "Carrer Major, 12, 2º 1ª, 43201 Reus"},
      {6, without({"poblacioempre", "cpostalempre"}), "Carrer Major, 12, 2º 1ª, (Tarragona)"},
      {7,
       [&] {
         // Town and province are now the same, so the province in brackets goes.
         QVariantMap m = whole;
         m["poblacioempre"] = "Tarragona";
         return m;
       }(),
       "Carrer Major, 12, 2º 1ª, 43201 Tarragona"},
      {8,
       [&] {
         // Spaces at the ends and repeated ones inside are reduced before printing.
         QVariantMap m = whole;
         m["adrempre"] = "  Carrer   Major ";
         return m;
       }(),
       "Carrer Major, 12, 2º 1ª, 43201 Reus (Tarragona)"},
      {9,
       without({"adrempre", "numempre", "pisempre", "portaempre", "cpostalempre", "poblacioempre",
                "provinciaempre"}),
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    db.addProject(c.project, {}, c.company);
    EXPECT_EQ(line(report(c.project), "Domicilio de la empresa"), c.address);
  }

  // The printed report carries it as well.
  runState.NumPagina = 2;
  runState.PaginasTotales = 7;
  FormInstance<frmRptImprimirMemoria>::get().ImprimirReport(1, 1, out.path(), QString());
  // simplified() turns line breaks into single spaces, so the address is found even where it wraps
  // on the page.
  EXPECT_TRUE(pdfText(out.filePath("1_2_Memoria.pdf"))
                  .simplified()
                  .contains("Carrer Major, 12, 2º 1ª, 43201 Reus (Tarragona)"));
}

TEST_F(TechnicalReportContents, ABudgetIsPrintedOnlyWhenOneWasGiven) {
  // Zero and null both mean that no budget was given, and the line is left out altogether rather
  // than printed as 0,00 €.
  struct Case {
    int project;
    QVariant budget;
    QString line;
  } cases[] = {
      {1, 0, "-"},
      {2, QVariant(), "-"},
      {3, 18450, "18.450,00 €"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    db.addProject(c.project, {}, {{"pressupost", c.budget}});
    EXPECT_EQ(line(report(c.project), "Presupuesto"), c.line);
  }
}

// The meter rows carry the names the general-data window gives their fields:
// "Ubicación" for the centralisation, "Emplazamiento" for where it stands.
TEST_F(TechnicalReportContents, TheMeterRowsAreLabelledAsTheGeneralDataWindow) {
  // The column names do not match the labels: emplazacontadors is printed as "ubicación" and
  // situacontadors as "emplazamiento". Pairing them by name would swap the rows' meaning.
  db.addProject(9, {},
                {{"tipuscontadors", "Electrónicos"},
                 {"emplazacontadors", "Local"},
                 {"situacontadors", "Planta baja"}});
  const rptMemoria r = report(9);
  EXPECT_EQ(line(r, "Contadores: tipo"), "Electrónicos");
  EXPECT_EQ(line(r, "Contadores: ubicación"), "Local");
  EXPECT_EQ(line(r, "Contadores: emplazamiento"), "Planta baja");
  // Checks that situacontadors brings no row under its own name.
  EXPECT_EQ(line(r, "Contadores: situación"), "-");
}

// A signed document states the residual-current device the installer typed
// in a branch's "Diferencial", as typed, and nothing where the field was left
// empty: neither the diagram nor the report makes one up from the cable.
TEST_F(TechnicalReportContents, TheDocumentsPrintEachBranchsDifferentialAsTyped) {
  db.addProject(8);
  // Three branches of different types with an empty differential but with a rating and a cable,
  // from which a device could be worked out. The two further down have one typed, in different
  // spellings that must survive unchanged.
  db.addBranch(8, 5,
               {{"DescripcioV", "Vivienda sin diferencial"},
                {"DisjuntorV", ""},
                {"IgaV", 25},
                {"SeccioV", "2x10+10"}});
  db.addBranch(8, 3,
               {{"DescripcioLC", "Local sin diferencial"},
                {"DisjuntorLC", ""},
                {"IgaLC", 32},
                {"SeccioLC", "4x6+6"}});
  db.addBranch(8, 4,
               {{"DescripcioLI", "Taller grande"},
                {"DisjuntorLI", ""},
                {"IgaLI", 200},
                {"SeccioLI", "4x120+70"}});
  db.addBranch(8, 5, {{"DisjuntorV", "2P 40 A / 30 mA"}});
  db.addBranch(8, 1, {{"DisjuntorSC", "4P 25A 300mA clase A"}});
  produceDocumentSet(8, out.path());
  const QString diagram = pdfText(out.filePath("8_1_Esquema.pdf")).simplified();
  const QString report = pdfText(out.filePath("8_2_Memoria.pdf")).simplified();
  for (const QString& text : {diagram, report}) {
    SCOPED_TRACE(text.toStdString());
    // Exactly once in each document: a second one would mean a device printed for a branch that
    // has none. "300mA" has no space, so it does not count as "30 mA" below.
    EXPECT_EQ(text.count(QStringLiteral("2P 40 A / 30 mA")), 1);
    EXPECT_EQ(text.count(QStringLiteral("4P 25A 300mA clase A")), 1);
    // The one typed single-phase device is the only device of 30 mA.
    EXPECT_EQ(text.count(QStringLiteral("30 mA")), 1);
    // Forms an invented device could take: two poles at the dwelling's own 25 A, or four poles at
    // 40 A or with no rating at all. Neither typed text contains any of the three, so a match
    // can't come from them.
    EXPECT_FALSE(text.contains(QStringLiteral("2P 25 A")));
    EXPECT_FALSE(text.contains(QStringLiteral("4P 40 A")));
    EXPECT_FALSE(text.contains(QStringLiteral("4P /")));
  }
}

}  // namespace
