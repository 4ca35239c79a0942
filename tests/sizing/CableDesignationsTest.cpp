#include "sizing/CableDesignations.h"
#include "support/ReportedFailures.h"

#include <gtest/gtest.h>

namespace {

struct Designation {
  const char* text;
  double section;
  double protection;
};

}  // namespace

TEST(CableDesignations, ReadPhaseAndProtectiveSections) {
  const Designation cases[] = {
      {"4x95", 95, 0},
      {"3x240", 240, 0},
      {"2x2,5+2,5TT", 2.5, 2.5},
      {"4x16+16TT", 16, 16},
      {"95", 0, 0},  // no "x": no phase section
      {"", 0, 0},
      {"4X50", 50, 0},             // upper-case X
      {"4 x 16 + 16 TT", 16, 16},  // blanks are skipped
      {"2x2.5", 25, 0},            // a point is skipped, not read as the decimal mark
      {"4x16+", 16, 0},            // nothing after "+"
      {"4x+16", 0, 16},            // nothing between "x" and "+"
      {"4x25x3+2x16", 253, 216},   // digits run together across skipped characters
      {"x,5", 0.5, 0},
      {"+10", 0, 10},  // no "x" but a protective section
  };
  ReportedFailures boxes;
  for (const Designation& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_DOUBLE_EQ(ObtenerSeccion(text), c.section) << c.text;
    EXPECT_DOUBLE_EQ(ObtenerProteccion(text), c.protection) << c.text;
    EXPECT_EQ(text, QString::fromUtf8(c.text));
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(CableDesignations, AnUnreadableSectionGivesZeroAndItsOwnBox) {
  struct Case {
    const char* text;
    double (*reader)(const QString&);
    const char* title;
  };
  const Case cases[] = {
      {"4x2,5,0", ObtenerSeccion, "Funciones - ObtenerSeccion"},
      {"4x,", ObtenerSeccion, "Funciones - ObtenerSeccion"},
      {"4x16+1,6,0TT", ObtenerProteccion, "Funciones - ObtenerProteccion"},
  };
  for (const Case& c : cases) {
    ReportedFailures boxes;
    EXPECT_DOUBLE_EQ(c.reader(QString::fromUtf8(c.text)), 0) << c.text;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.text;
    EXPECT_EQ(boxes.shown[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Se ha producido el siguiente error:\n13, No coinciden los tipos"));
  }
  // The other section of the same text still reads.
  ReportedFailures boxes;
  EXPECT_DOUBLE_EQ(ObtenerProteccion(QStringLiteral("4x2,5,0+16")), 16);
  EXPECT_DOUBLE_EQ(ObtenerSeccion(QStringLiteral("4x16+1,6,0TT")), 16);
  EXPECT_TRUE(boxes.shown.empty());
}
