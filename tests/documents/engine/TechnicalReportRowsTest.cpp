/*
 * Runs RellenarTempMemoria against a small database built for each case and reads back the lines
 * it leaves in TempMemoria. A test first opens a DocumentDatabase, then adds the project with its
 * supplies and meters, and only then runs the fill, which works from what is stored at that
 * moment. The general supply line comes out as orden 1 and the branch lines follow by board
 * position. Expected numbers are mostly the stored ones rounded to cents, with watts turned into
 * kilowatts. The last tests check the print marker and the rounding function on their own.
 */
#include "DocumentDatabase.h"
#include "documents/TechnicalReportRows.h"
#include "frame/Connections.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

namespace {

// Each call queries the table again, so a result taken before a fill does not follow it. The sort
// on orden makes element 0 the general supply line.
Rows lines() {
  return ConexionLocal().select(QStringLiteral("SELECT * FROM TempMemoria ORDER BY orden"));
}

std::vector<int> ordens() {
  std::vector<int> out;
  for (const Row& r : lines()) out.push_back(r.whole(QStringLiteral("orden")));
  return out;
}

// A missing line is recorded as a failure without ending the test, and the empty row returned lets
// the caller's remaining checks run.
Row lineOf(int orden) {
  for (const Row& r : lines())
    if (r.whole(QStringLiteral("orden")) == orden) return r;
  ADD_FAILURE() << "no line " << orden;
  return Row();
}

}  // namespace

// Only sensetubprotectortotal is set by this test; the other expected values rest on what
// addProject stores when it is given no value for a column.
TEST(TechnicalReportRows, TheGeneralSupplyLineAloneWhenThereAreNoMeters) {
  DocumentDatabase db;
  db.addProject(12, {{"sensetubprotectortotal", -1}});
  RellenarTempMemoria(12);
  const Rows all = lines();
  ASSERT_EQ(all.size(), 1u);
  const Row& v = all[0];
  EXPECT_EQ(v.whole("IdVuv"), 12);
  EXPECT_EQ(v.whole("orden"), 1);
  // Tipo is 0 for the general line; a branch line carries its supply class, 1 to 5, in the same
  // column.
  EXPECT_EQ(v.whole("Tipo"), 0);
  EXPECT_EQ(v.text("Dato1"), "VUV");
  EXPECT_DOUBLE_EQ(v.number("Dato2"), 100);
  EXPECT_DOUBLE_EQ(v.number("Dato3"), 123.46);
  EXPECT_DOUBLE_EQ(v.number("Dato4"), 0.85);
  EXPECT_DOUBLE_EQ(v.number("Dato5"), 178.2);
  EXPECT_EQ(v.text("Dato6"), "4x95");
  EXPECT_DOUBLE_EQ(v.number("Dato7"), 18);
  EXPECT_DOUBLE_EQ(v.number("Dato8"), 2222.208);  // not rounded
  EXPECT_DOUBLE_EQ(v.number("Dato9"), 0.46);
  EXPECT_DOUBLE_EQ(v.number("Dato10"), 0.46);
  EXPECT_EQ(v.text("Dato11"), "RZ1-K (AS) 0,6/1 kV Cu");
  EXPECT_DOUBLE_EQ(v.number("Dato12"), 1000);
  EXPECT_EQ(v.text("Dato13"), "NO");  // -1: not chosen
  EXPECT_DOUBLE_EQ(v.number("Dato14"), 140);
  EXPECT_DOUBLE_EQ(v.number("Dato18"), 50);
  EXPECT_DOUBLE_EQ(v.number("Dato19"), 50);
  EXPECT_EQ(v.text("Dato20"), "");
  // The text comparison alone might not tell a stored empty text from a missing value, so the null
  // check is made as well.
  EXPECT_FALSE(v.isNull("Dato20"));
  EXPECT_EQ(v.text("Dato21"), "");
  EXPECT_DOUBLE_EQ(v.number("Dato22"), 0);
}

// Without a usable stored factor, 400 V or a three-phase 230 V supply gives 0.85 and the rest give
// 1. A stored factor wins only if it is not 0 and the project has exactly one DadesVUV2 row; it is
// then rounded, so 0.876 becomes 0.88.
TEST(TechnicalReportRows, PowerFactorOfTheGeneralSupplyLine) {
  struct Case {
    const char* what;
    QVariant tensiolga;
    QVariant tensioprincipal;
    int dadesVuv2Rows;
    QVariant cosinus;
    double expected;
  };
  const Case cases[] = {
      {"400 V", 400, "400/230", 1, QVariant(), 0.85},
      {"230 V single-phase", 230, "230", 1, QVariant(), 1},
      {"230 V three-phase", 230, "230 Trifàsic", 1, QVariant(), 0.85},
      {"stored factor overrides", 400, "400/230", 1, 0.9, 0.9},
      {"stored factor is rounded", 230, "230", 1, 0.876, 0.88},
      {"stored 0 does not override", 230, "230", 1, 0.0, 1},
      {"two second rows do not override", 230, "230", 2, 0.9, 1},
      {"no second row", 230, "230 Trifàsic", 0, QVariant(), 0.85},
      {"absent voltage compares as not equal", QVariant(), QVariant(), 1, QVariant(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentDatabase db;
    QVariantMap second{{"cosinusfilga", c.cosinus}};
    // This key, which is no column, asks for a project without a DadesVUV2 row; an empty
    // cosinusfilga would still leave a row there.
    if (c.dadesVuv2Rows == 0) second[QStringLiteral("-none-")] = 1;
    db.addProject(5, {{"tensiolga", c.tensiolga}, {"tensioprincipal", c.tensioprincipal}}, second);
    // The extra row is inserted after addProject has written the first. With two rows the 0.9 is
    // ignored and single-phase 230 V gives 1.
    if (c.dadesVuv2Rows == 2)
      ConexionLocal().execute(
          QStringLiteral("INSERT INTO DadesVUV2 (idlga, cosinusfilga) VALUES (5, 0.9)"));
    RellenarTempMemoria(5);
    EXPECT_DOUBLE_EQ(lineOf(1).number("Dato4"), c.expected);
  }
}

TEST(TechnicalReportRows, BranchLinesInBoardOrderWithTheColumnsOfEachClass) {
  DocumentDatabase db;
  db.addProject(12);
  // Board order differs from insertion order: IdContador decides.
  db.addSupply(12, 1, 0,
               {{"IgaSC", 25}, {"AmpersSC", 11.11}, {"WattsSC", 4400.0}, {"TipusSC", "Trifásica"}});
  db.addSupply(12, 2, 0, {{"WattsP", 3450.0}, {"AmpersP", 15.004}, {"MetrosP", 300}, {"IgaP", 20}});
  db.addSupply(12, 5, 0,
               {{"KwV", 9.2}, {"AmpersV", 40.0}, {"CParcialV", 1.004}, {"SeccioV", QVariant()}});
  db.addSupply(12, 4, 0, {{"WattsLI", 10125.0}, {"MTipusLI", "Trifásica"}, {"MetrosLI", 150}});
  db.addSupply(12, 3, 0, {{"DescripcioLC", "Local 1"}, {"MetrosLC", 95}});
  // The arguments are project, board position, supply class and the row within that class. The
  // meters are added out of order on purpose: position 0 holds class 5 and position 4 holds class
  // 1, so the lines must read 5, 2, 3, 4, 1 after the general one.
  db.addMeter(12, 4, 1, 0);
  db.addMeter(12, 0, 5, 0);
  db.addMeter(12, 1, 2, 0);
  db.addMeter(12, 2, 3, 0);
  db.addMeter(12, 3, 4, 0);
  RellenarTempMemoria(12);

  ASSERT_EQ(ordens(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  std::vector<int> kinds;
  for (const Row& r : lines()) kinds.push_back(r.whole("Tipo"));
  EXPECT_EQ(kinds, (std::vector<int>{0, 5, 2, 3, 4, 1}));

  const Row dwelling = lineOf(2);
  EXPECT_DOUBLE_EQ(dwelling.number("Dato3"), 9.2);  // already kW
  EXPECT_DOUBLE_EQ(dwelling.number("Dato4"), 1);
  EXPECT_DOUBLE_EQ(dwelling.number("Dato5"), 40);
  EXPECT_TRUE(dwelling.isNull("Dato6"));  // copied as stored
  EXPECT_DOUBLE_EQ(dwelling.number("Dato9"), 1.0);
  EXPECT_DOUBLE_EQ(dwelling.number("Dato10"), 1.46);  // 1.004 + 0.46
  // Dato22 takes the supply's length for classes 2, 3 and 4, here 300, 95 and 150, and is 0 for
  // classes 5 and 1.
  EXPECT_DOUBLE_EQ(dwelling.number("Dato22"), 0);

  const Row park = lineOf(3);
  // WattsP is stored in watts: 3450 / 1000 = 3.45. The dwelling's KwV above needs no such
  // division.
  EXPECT_DOUBLE_EQ(park.number("Dato3"), 3.45);
  EXPECT_DOUBLE_EQ(park.number("Dato5"), 15);  // the current
  EXPECT_EQ(park.text("Dato20"), "20");
  EXPECT_DOUBLE_EQ(park.number("Dato22"), 300);

  const Row shop = lineOf(4);
  EXPECT_EQ(shop.text("Dato1"), "Local 1");
  EXPECT_DOUBLE_EQ(shop.number("Dato22"), 95);

  const Row works = lineOf(5);
  EXPECT_DOUBLE_EQ(works.number("Dato3"), 10.13);  // 10.125 rounds away from zero
  EXPECT_DOUBLE_EQ(works.number("Dato4"), 0.85);
  EXPECT_EQ(works.text("Dato6"), "2x16+16");
  EXPECT_DOUBLE_EQ(works.number("Dato7"), 20);
  EXPECT_DOUBLE_EQ(works.number("Dato8"), 184);
  EXPECT_EQ(works.text("Dato11"), "H07Z1-K (AS)");
  EXPECT_DOUBLE_EQ(works.number("Dato12"), 750);
  EXPECT_EQ(works.text("Dato13"), "NO");
  EXPECT_DOUBLE_EQ(works.number("Dato14"), 32);
  EXPECT_DOUBLE_EQ(works.number("Dato17"), 1);
  EXPECT_DOUBLE_EQ(works.number("Dato18"), 16);
  EXPECT_DOUBLE_EQ(works.number("Dato19"), 16);
  EXPECT_EQ(works.text("Dato21"), "40 A / 30 mA");
  EXPECT_DOUBLE_EQ(works.number("Dato22"), 150);

  const Row common = lineOf(6);
  EXPECT_DOUBLE_EQ(common.number("Dato5"), 25);  // protection rating, not the current
  EXPECT_EQ(common.text("Dato20"), "25");
  EXPECT_DOUBLE_EQ(common.number("Dato3"), 4.4);
  EXPECT_DOUBLE_EQ(common.number("Dato4"), 0.85);
  EXPECT_DOUBLE_EQ(common.number("Dato22"), 0);
}

// A branch line's orden is its board position plus 2, whether or not the earlier positions wrote a
// line. Positions 1 and 3 write nothing here, so 3 and 5 are left out and the rest keep their
// numbers.
TEST(TechnicalReportRows, MeterRowsThatWriteNothingLeaveGapsInTheOrder) {
  DocumentDatabase db;
  db.addProject(12);
  db.addBranch(12, 5);       // position 0
  db.addMeter(12, 1, 3, 7);  // supply row missing
  db.addBranch(12, 5);       // position 2
  db.addMeter(12, 3, 9, 0);  // not a supply class
  db.addBranch(12, 1);       // position 4
  RellenarTempMemoria(12);
  EXPECT_EQ(ordens(), (std::vector<int>{1, 2, 4, 6}));
}

// The first fill writes three lines and the second two. Finding only two, both of project 2, shows
// that lines of another project are removed too, not just those of the project being filled.
TEST(TechnicalReportRows, EachFillReplacesWhateverTheTableHeld) {
  DocumentDatabase db;
  db.addProject(1);
  db.addBranch(1, 5);
  db.addBranch(1, 5);
  db.addProject(2);
  db.addBranch(2, 3);
  RellenarTempMemoria(1);
  RellenarTempMemoria(2);
  const Rows all = lines();
  ASSERT_EQ(all.size(), 2u);
  for (const Row& r : all) EXPECT_EQ(r.whole("IdVuv"), 2);
}

TEST(TechnicalReportRows, MissingValuesStopTheFillAndTheCallersTransactionUndoesIt) {
  struct Case {
    const char* what;
    bool project;
    // The general values go to addProject and the supply values to addBranch, so a case can take
    // one required value away from either side.
    QVariantMap general;
    QVariantMap supply;
  };
  const Case cases[] = {
      {"no general data", false, {}, {}},
      {"no total power", true, {{"potenciatotal", QVariant()}}, {}},
      {"no cable designation of the line", true, {{"secciototal", QVariant()}}, {}},
      {"no branch length", true, {}, {{"LongitudV", QVariant()}}},
      {"no branch drop", true, {}, {{"CParcialV", QVariant()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentDatabase db;
    db.addProject(3);
    RellenarTempMemoria(3);  // the lines that stand before
    if (c.project) db.addProject(4, c.general);
    db.addBranch(4, 5, c.supply);
    // The fill replaces the table's content, so a failure part of the way could lose the earlier
    // lines. Run inside inTransaction, the AppError rolls the work back and project 3's single
    // line must be there again.
    EXPECT_THROW(ConexionLocal().inTransaction([] { RellenarTempMemoria(4); }), AppError);
    const Rows all = lines();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].whole("IdVuv"), 3);
  }
}

// A missing value copied to a branch line stays null, whereas the general line turns its missing
// sensetubprotectortotal into the text NO.
TEST(TechnicalReportRows, ValuesCopiedAsStoredMayBeMissing) {
  DocumentDatabase db;
  db.addProject(4, {{"sensetubprotectortotal", QVariant()}});
  db.addBranch(
      4, 2, {{"DescripcioP", QVariant()}, {"DisjuntorP", QVariant()}, {"SenseTubP", QVariant()}});
  RellenarTempMemoria(4);
  EXPECT_EQ(lineOf(1).text("Dato13"), "NO");
  const Row park = lineOf(2);
  EXPECT_TRUE(park.isNull("Dato1"));
  EXPECT_TRUE(park.isNull("Dato13"));
  EXPECT_TRUE(park.isNull("Dato21"));
}

// Of the values tried in these tests, 1 reads SI, while -1 and a missing value read NO.
TEST(TechnicalReportRows, SheathlessLineReadsSi) {
  DocumentDatabase db;
  db.addProject(4, {{"sensetubprotectortotal", 1}});
  RellenarTempMemoria(4);
  EXPECT_EQ(lineOf(1).text("Dato13"), "SI");
}

TEST(TechnicalReportRows, ThePrintMarkerNamesTheProject) {
  DocumentDatabase db;
  setPrintMarker(31);
  EXPECT_EQ(ConexionLocal()
                .scalar(QStringLiteral("SELECT imprimirVUV FROM imprimir WHERE Id = 1"))
                .toInt(),
            31);
  // The count shows that setting the marker leaves one row in the table, the one with Id 1.
  EXPECT_EQ(ConexionLocal().scalar(QStringLiteral("SELECT COUNT(*) FROM imprimir")).toInt(), 1);
}

TEST(TechnicalReportRows, RoundingToCentsTakesHalvesAwayFromZero) {
  // 2.675 has no exact double and is held slightly below the half, yet it must still round up.
  EXPECT_DOUBLE_EQ(roundToCents(2.675), 2.68);
  // 0.125 is exact in binary, so this is a true half: rounding to even would give 0.12.
  EXPECT_DOUBLE_EQ(roundToCents(0.125), 0.13);
  EXPECT_DOUBLE_EQ(roundToCents(-0.125), -0.13);
  EXPECT_DOUBLE_EQ(roundToCents(1.004), 1.0);
}
