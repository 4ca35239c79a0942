/*
 * Checks the power, current, drop and designation arithmetic with plain values, then the
 * protection table queries against a database in a temporary folder. Several calculation tests
 * compare formatted text, so rounding and the decimal comma are checked along with the formula.
 * The table tests share a fixture that opens the local connection before a test and closes it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "frame/Connections.h"
#include "platform/Database.h"
#include "platform/NumberText.h"
#include "sizing/BranchCalculations.h"
#include "store/ProtectionTable.h"
#include "support/TempProgramFolder.h"

using namespace BranchCalc;
using namespace ProtectionTable;
using NumberText::grouped;
using NumberText::plain;

namespace {

const QString kMono = QStringLiteral("Monofásica");
const QString kTri = QStringLiteral("Trifásica");

// Three-phase power is volts x amps x 1,73 x 0,85 / 1000, any other phase type volts x amps /
// 1000. So 400 V and 16 A give 9,4112, whose four decimals show that the power is not cut to two.
TEST(BranchCalculations, PowerFromProtectionIsWrittenUnrounded) {
  struct Case {
    double volts, amps;
    QString phase;
    const char* kw;
  } cases[] = {
      {400, 25, kTri, "14,705"},
      {230, 25, kMono, "5,75"},
      {230, 40, kMono, "9,2"},
      {230, 32, kMono, "7,36"},
      {400, 16, kTri, "9,4112"},
      // Any phase type but "Trifásica" is single-phase, also a typed one.
      {400, 25, QStringLiteral("trifásica"), "10"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plain(powerFromProtection(c.volts, c.amps, c.phase)), c.kw)
        << c.volts << " " << c.amps;
}

TEST(BranchCalculations, BasicThresholdIncludesNinePointTwo) {
  // The power is turned into text and read back before the comparison, so the limit case 230 x 40
  // / 1000 is judged as the written 9,2 and not by the last bits of a product.
  EXPECT_GE(NumberText::parse(plain(powerFromProtection(230, 40, kMono))).value(),
            kBasicThresholdKw);
  EXPECT_LT(NumberText::parse(plain(powerFromProtection(230, 32, kMono))).value(),
            kBasicThresholdKw);
  EXPECT_GE(NumberText::parse(plain(powerFromProtection(400, 16, kTri))).value(),
            kBasicThresholdKw);
}

// The current is watts / (volts x 1,73 x 0,85), or watts / volts for single phase: 7500 / 588,2 =
// 12,75 and 7500 / 230 = 32,61.
TEST(BranchCalculations, CurrentOfALoad) {
  struct Case {
    double volts;
    QString phase;
    const char* amps;
  } cases[] = {{400, kTri, "12,75"},
               {230, kTri, "22,18"},
               {230, kMono, "32,61"},
               // Anything but "Monofásica" takes the three-phase formula.
               {230, QStringLiteral("x"), "22,18"}};
  for (const auto& c : cases)
    EXPECT_EQ(grouped(loadCurrent(7500, c.volts, c.phase), 2), c.amps) << c.volts;
}

// Three-phase drop in percent is 100 x W x m / (56 x mm² x V²), and single-phase drop is twice
// that. For 5750 W over 30 m of 6 mm² at 230 V: 200 x 172500 / (56 x 6 x 52900) = 1,94.
TEST(BranchCalculations, PartialDropByVoltageAndPhaseType) {
  struct Case {
    const char* volts;
    QString phase;
    double watts, length, neutral;
    const char* drop;  // nullptr: no drop for this pair
  } cases[] = {
      {"230", kMono, 5750, 30, 6, "1,94"},
      {"400", kTri, 14705, 61, 10, "1,00"},
      {"400", kTri, 14705, 62, 10, "1,02"},
      {"400", kTri, 7500, 25, 10, "0,21"},
      {"230", kTri, 7500, 25, 10, "0,63"},
      {"230", kMono, 7500, 25, 10, "1,27"},
      {"400", kMono, 7500, 25, 10, nullptr},
      {"380", kTri, 7500, 25, 10, nullptr},
      {"230", QStringLiteral("monofásica"), 7500, 25, 10, nullptr},
      {"400", kTri, 7500, 0, 10, "0,00"},
  };
  for (const auto& c : cases) {
    const auto drop = partialDrop(c.volts, c.phase, c.watts, c.length, c.neutral);
    if (c.drop == nullptr) {
      EXPECT_FALSE(drop.has_value()) << c.volts << " " << c.phase.toStdString();
    } else {
      ASSERT_TRUE(drop.has_value()) << c.volts;
      EXPECT_EQ(grouped(*drop, 2), c.drop) << c.volts << " " << c.length;
    }
  }
}

// In these three classes the limit is 1,5 less the line class, and a drop equal to the limit still
// passes: class 0,5 allows 1,00 and refuses 1,02.
TEST(BranchCalculations, DropLimitPerLineClass) {
  struct Case {
    double lineClass, drop;
    bool exceeds;
  } cases[] = {
      {0.5, 1.00, false}, {0.5, 1.02, true}, {0.5, 1.27, true}, {1, 0.5, false},
      {1, 0.51, true},    {0, 1.5, false},   {0, 1.51, true},   {0.5, 0.21, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dropExceeds(c.drop, c.lineClass), c.exceeds) << c.lineClass << " " << c.drop;
  EXPECT_DOUBLE_EQ(dropLimit(0.5), 1.0);
  EXPECT_DOUBLE_EQ(dropLimit(1), 0.5);
  EXPECT_DOUBLE_EQ(dropLimit(0), 1.5);
}

// Texts are read with a decimal comma and a point for thousands, so "1.000" and "0,5" make 1000,5.
// Empty texts and words count as nothing instead of failing the sum.
TEST(BranchCalculations, LoadsAddUpWhatReadsAsNumbers) {
  EXPECT_DOUBLE_EQ(sumOfLoads({"5", "", "0", "2,5", "abc", "0"}), 7.5);
  EXPECT_DOUBLE_EQ(sumOfLoads({"", "", "", "", "", ""}), 0);
  EXPECT_DOUBLE_EQ(sumOfLoads({"1.000", "0,5"}), 1000.5);
}

TEST(BranchCalculations, DesignationsLengthsAndCableTypes) {
  EXPECT_EQ(conductorCount("4x10"), 4);
  EXPECT_EQ(conductorCount("2x10+10TT"), 2);
  EXPECT_FALSE(conductorCount("x10").has_value());
  EXPECT_FALSE(conductorCount("").has_value());

  // A length must be a whole number from 1 to 32767, the largest signed 16-bit value. Leading
  // zeros are accepted if the number itself is not zero.
  for (const char* refused : {"", "0", "00", "000", "0,4", "abc", "99999", " "})
    EXPECT_FALSE(isEnteredLength(refused)) << refused;
  for (const char* entered : {"1", "25", "007", "32767"})
    EXPECT_TRUE(isEnteredLength(entered)) << entered;

  // The text is cut at the first asterisk and freed of blanks at both ends, so the blank before "*
  // (nota)" goes too.
  EXPECT_EQ(storedCableType("  CU  "), "CU");
  EXPECT_EQ(storedCableType("TOXFREE ZH RZ1-K AS * (nota)"), "TOXFREE ZH RZ1-K AS");
  EXPECT_EQ(storedCableType("A*B*C"), "A");
  EXPECT_EQ(storedCableType(""), "");
}

// Inside this unnamed namespace the fixture hides the namespace of the same name, so the table
// functions are called unqualified through the using directive above.
class ProtectionTable : public ::testing::Test {
 protected:
  void SetUp() override { db.openSqlite(folder.localDatabase()); }
  void TearDown() override { db.close(); }
  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  // The table is read through the program's local connection.
  Connection& db = ConexionLocal();
};

TEST_F(ProtectionTable, ListsComeInTheirOrders) {
  const QStringList designations = designationsOfTable();
  EXPECT_EQ(designations.first(), "2x10+10TT");
  EXPECT_EQ(designations.size(), QSet<QString>(designations.begin(), designations.end()).size());
  QStringList sorted = designations;
  sorted.sort();
  EXPECT_EQ(designations, sorted);

  const QStringList ratings = ratingsOfTable();
  EXPECT_EQ(ratings.first(), "10");
  EXPECT_EQ(ratings.last(), "250");
  // Compared as numbers, since as text "250" would come before "30".
  for (int i = 1; i < ratings.size(); ++i) EXPECT_LT(ratings[i - 1].toInt(), ratings[i].toInt());

  EXPECT_EQ(ratingsFor("230", kMono),
            QStringList({"10", "15", "16", "20", "25", "30", "32", "35", "40", "45", "50", "63"}));
  EXPECT_EQ(ratingsFor("400", kTri).size(), 18);
  EXPECT_TRUE(ratingsFor("400", kMono).isEmpty());
  EXPECT_TRUE(ratingsFor("", kTri).isEmpty());
  EXPECT_TRUE(ratingsFor("cuatrocientos", kTri).isEmpty());
}

// ratingsFor returns the rows as stored: 12 follows 63 here, although by value it belongs after
// 10.
TEST_F(ProtectionTable, StoredOrderIsNotSortedOrder) {
  // A row added after the shipped ones comes last, whatever its rating.
  db.execute("INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, ?, 12, '2x4+4TT')",
             {kMono});
  const QStringList ratings = ratingsFor("230", kMono);
  EXPECT_EQ(ratings.last(), "12");
  EXPECT_EQ(ratings.first(), "10");
}

TEST_F(ProtectionTable, DesignationOfAProtection) {
  struct Case {
    const char* volts;
    QString phase;
    const char* rating;
    const char* designation;  // nullptr: no row
  } cases[] = {
      {"230", kMono, "25", "2x6+6TT"},
      {"230", kMono, "63", "2x16+16TT"},
      {"400", kTri, "25", "4x6+6TT"},
      {"400", kTri, "63", "4x25+16TT"},
      {"400", kMono, "25", nullptr},
      {"230", kTri, "12", nullptr},
      {"", kTri, "25", nullptr},
      {"400", kTri, "", nullptr},
      {"400", "Trifásica' OR '1'='1", "25", nullptr},
  };
  // The phase type with quotes must be matched as plain text and find no row; taken into the SQL,
  // its OR would change the condition.
  for (const auto& c : cases) {
    const auto d = designationFor(c.volts, c.phase, c.rating);
    if (c.designation == nullptr)
      EXPECT_FALSE(d.has_value()) << c.volts << " " << c.rating;
    else
      EXPECT_EQ(d.value_or("<none>"), c.designation) << c.volts << " " << c.rating;
  }
}

}  // namespace
