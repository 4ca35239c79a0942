/*
 * Checks the page totals of a document set against rows stored in a fresh database. A table of
 * cases walks the sheet and page limits, the destinations and the three flags, and two further
 * tests cover a project without rows and a failing query. Meters and supply rows are written
 * independently, so each count can be varied alone.
 */
#include "DocumentDatabase.h"
#include "documents/PageCount.h"
#include "frame/Connections.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

namespace {

// The three flags stand in the order ContarPaginas takes them; `what` names the case in a
// failure's trace.
struct Case {
  const char* what;
  int meters;
  int supplyRows;
  const char* destination;
  int fijas, esquema, derivaciones;
  int expected;
};

// Supplies are spread over the five classes so that every table counts.
void addProjectRows(DocumentDatabase& db, int n, int meters, int supplyRows) {
  // These meters have no supply behind them, so they move only the diagram's count. In the next
  // loop the class cycles while the sub number rises every five rows: i = 7 gives class 3, sub 1.
  for (int i = 0; i < meters; ++i) db.addMeter(n, i, 5, i);
  for (int i = 0; i < supplyRows; ++i) db.addSupply(n, 1 + i % 5, i / 5);
}

}  // namespace

TEST(PageCount, TotalsOfTheSetForMetersSupplyRowsAndDestination) {
  // The fixed part adds 5, or 1 for exactly "SHOW". Diagram sheets hold 18 meters each. The first
  // page of supplies holds 21 rows and the second 22, so 43 fill two and 54 need three: 5 + 3 + 3
  // = 11 when printed.
  const Case cases[] = {
      {"no meters, printed", 0, 0, "PRN", 1, 1, 1, 7},
      {"no meters, shown", 0, 0, "SHOW", 1, 1, 1, 3},
      {"18 meters fit one sheet", 18, 0, "PRN", 0, 1, 0, 1},
      {"19 meters need two", 19, 0, "PRN", 0, 1, 0, 2},
      {"36 meters fit two", 36, 0, "PRN", 0, 1, 0, 2},
      {"37 meters need three", 37, 0, "PRN", 0, 1, 0, 3},
      {"54 meters, three sheets", 54, 0, "PRN", 0, 1, 0, 3},
      {"21 supply rows fill one page", 0, 21, "PRN", 0, 0, 1, 1},
      {"22 supply rows need two", 0, 22, "PRN", 0, 0, 1, 2},
      {"43 supply rows fill two", 0, 43, "PRN", 0, 0, 1, 2},
      {"44 supply rows need three", 0, 44, "PRN", 0, 0, 1, 3},
      {"54 meters and supplies, printed", 54, 54, "PRN", 1, 1, 1, 5 + 3 + 3},
      {"54 meters and supplies, shown", 54, 54, "SHOW", 7, 7, 7, 1 + 3 + 3},
      {"lower-case show counts five", 0, 0, "show", 1, 0, 0, 5},
      {"another destination counts five", 0, 0, "PDF", 1, 0, 0, 5},
      {"all flags off", 54, 54, "PRN", 0, 0, 0, 0},
      {"a negative flag counts", 0, 0, "PRN", -1, -1, -1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentDatabase db;
    addProjectRows(db, 12, c.meters, c.supplyRows);
    // Rows of another project never count.
    addProjectRows(db, 13, 40, 30);
    EXPECT_EQ(
        ContarPaginas(12, QString::fromUtf8(c.destination), 99, c.fijas, c.esquema, c.derivaciones),
        c.expected);
  }
}

// The diagram and the supplies take one page each even when empty, hence 5 + 1 + 1 = 7.
TEST(PageCount, AProjectWithoutRowsCountsLikeOneWithoutMeters) {
  DocumentDatabase db;
  EXPECT_EQ(ContarPaginasEsquema(77), 1);
  EXPECT_EQ(ContarPaginasDerivaciones(77), 1);
  EXPECT_EQ(ContarPaginas(77, QStringLiteral("PRN"), 0, 1, 1, 1), 7);
}

// One missing table of the five is enough to fail the supplies' count. With that flag at 0 the
// total is still given, 5 + 1 = 6.
TEST(PageCount, AFailingQueryReachesTheCaller) {
  DocumentDatabase db;
  ConexionLocal().execute(QStringLiteral("DROP TABLE Parking"));
  EXPECT_THROW(ContarPaginasDerivaciones(12), AppError);
  EXPECT_THROW(ContarPaginas(12, QStringLiteral("PRN"), 0, 0, 0, 1), AppError);
  EXPECT_EQ(ContarPaginas(12, QStringLiteral("PRN"), 0, 1, 1, 0), 6);
}
