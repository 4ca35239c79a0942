#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/Database.h"
#include "support/TempProgramFolder.h"

namespace {

// Current capacity of a copper section in conduit (ITC-BT-19 table 1, method
// B, PVC columns: the thermoplastic H07Z1-K / ES07Z1-K cable offered first;
// the 0.6/1 kV cables carry more, so these hold for both families).
struct Capacity {
  int section;  // mm2
  int twoLoaded;
  int threeLoaded;
};
constexpr Capacity kCapacities[] = {
    {6, 36, 32},     {10, 50, 44},    {16, 66, 59},    {25, 84, 77},
    {35, 104, 96},   {50, 125, 117},  {70, 160, 149},  {95, 194, 180},
    {120, 225, 208}, {150, 260, 236}, {185, 297, 268}, {240, 350, 315},
};
constexpr int kMinimumSection = 6;  // individual branches

// The smallest section whose capacity is at least the rating, never below the
// minimum; nothing when no section carries it.
std::optional<int> phaseSection(int rating, int loadedConductors) {
  for (const Capacity& c : kCapacities) {
    const int iz = loadedConductors == 2 ? c.twoLoaded : c.threeLoaded;
    if (c.section >= kMinimumSection && iz >= rating) return c.section;
  }
  return std::nullopt;
}

// ITC-BT-18 table 2: equal up to 16 mm2, 16 mm2 up to 35 mm2, half above,
// rounded up to a section of the list.
int protectiveSection(int phase) {
  if (phase <= 16) return phase;
  if (phase <= 35) return 16;
  for (const Capacity& c : kCapacities)
    if (2 * c.section >= phase) return c.section;
  return phase;
}

TEST(ProtectionTableRows, EveryRowCarriesItsRatingOnTheSmallestSection) {
  TempProgramFolder folder{TempProgramFolder::WithDatabases};
  Connection db{"iga-rule"};
  db.openSqlite(folder.localDatabase());

  const Rows rows =
      db.select(QStringLiteral("SELECT Tension, Tipo, ICPM, Seccion FROM IGA ORDER BY rowid"));
  EXPECT_EQ(rows.size(), 48u);
  for (const Row& row : rows) {
    const int volts = row.whole(QStringLiteral("Tension"));
    const QString phase = row.text(QStringLiteral("Tipo"));
    const int rating = row.whole(QStringLiteral("ICPM"));
    const QString designation = row.text(QStringLiteral("Seccion"));
    const QString where = QStringLiteral("%1 V %2 %3 A").arg(volts).arg(phase).arg(rating);

    const bool single = phase == QStringLiteral("Monofásica");
    ASSERT_TRUE(single || phase == QStringLiteral("Trifásica")) << where.toStdString();
    EXPECT_TRUE(volts == 230 || (volts == 400 && !single)) << where.toStdString();

    const auto section = phaseSection(rating, single ? 2 : 3);
    ASSERT_TRUE(section.has_value()) << where.toStdString();
    const QString expected = QStringLiteral("%1x%2+%3TT")
                                 .arg(single ? 2 : 4)
                                 .arg(*section)
                                 .arg(protectiveSection(*section));
    EXPECT_EQ(designation.toStdString(), expected.toStdString()) << where.toStdString();
  }
}

}  // namespace
