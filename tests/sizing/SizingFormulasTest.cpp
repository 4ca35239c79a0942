#include "platform/StepRunner.h"
#include "sizing/SizingFormulas.h"
#include "support/ReportedFailures.h"

#include <gtest/gtest.h>

namespace {

const QString kDivisionByZero =
    QStringLiteral("Se ha producido el siguiente error:\n11, División por cero");
const QString kOverflow = QStringLiteral("Se ha producido el siguiente error:\n6, Desbordamiento");

enum Material : int16_t { Other = 0, Copper = 1, Aluminium = 2 };

struct Line {
  double tensiolga;
  const char* tensioprincipal;
  int16_t cableKind;
};

// The general supply line, as the head dialogs and the total-load window
// leave it in the project.
SupplyLine supplyLine(const Line& l) {
  return {l.tensiolga, QString::fromUtf8(l.tensioprincipal), l.cableKind};
}

double drop(const Line& l, double power, int16_t length, int16_t section) {
  return CalculoCaidaTension(supplyLine(l), power, length, section);
}

double current(const Line& l, double power, double cosPhi) {
  return CalculoIntensidad(supplyLine(l), power, cosPhi);
}

}  // namespace

TEST(SizingFormulas, VoltageDropOfTheGeneralSupplyLine) {
  struct Case {
    Line line;
    double power;
    int16_t length, section;
    double expected;
  };
  const Case cases[] = {
      {{400, "400/230", Copper}, 100, 20, 95, 0.2350},  // 0.234962… rounded
      {{230, "230", Copper}, 100, 20, 95, 1.4213},      // single-phase: doubled
      {{230, "230", Aluminium}, 100, 20, 95, 2.2741},
      {{400, "400/230", Aluminium}, 100, 20, 95, 0.3759},
      // A 230 V three-phase line takes the three-phase formula, as its current does.
      {{230, "230 Trifàsic", Copper}, 100, 20, 95, 0.7107},
      // Only the exact text marks it three-phase.
      {{230, "230 trifàsic", Copper}, 100, 20, 95, 1.4213},
      {{230, "230 Trifasic", Copper}, 100, 20, 95, 1.4213},
      // No section, or no usable line voltage: 0 without a message.
      {{400, "400/230", Copper}, 100, 20, 0, 0},
      {{0, "", Copper}, 100, 20, 95, 0},
      {{380, "400/230", Copper}, 100, 20, 95, 0},
      {{0, "", Other}, 100, 20, 95, 0},
      {{400, "400/230", Other}, 100, 20, 0, 0},
      // The 16-bit conductance term holds up to 585 mm² of copper, 936 of aluminium.
      {{400, "400/230", Copper}, 100, 20, 585, 0.0382},
      {{400, "400/230", Aluminium}, 100, 20, 936, 0.0382},
      // A half at the fifth decimal goes up, though its binary value lies just below it.
      {{400, "400/230", Copper}, 9.2176, 30, 25, 0.1235},
  };
  for (const Case& c : cases) {
    ReportedFailures boxes;
    EXPECT_DOUBLE_EQ(drop(c.line, c.power, c.length, c.section), c.expected)
        << c.line.tensiolga << " " << c.line.tensioprincipal << " " << c.section;
    EXPECT_TRUE(boxes.shown.empty()) << c.section;
  }
}

TEST(SizingFormulas, VoltageDropFailuresGiveZeroAndOneBox) {
  struct Case {
    Line line;
    int16_t section;
    QString message;
  };
  const Case cases[] = {
      {{400, "400/230", Other}, 95, kDivisionByZero},
      {{230, "230", Other}, 95, kDivisionByZero},
      {{400, "400/230", Copper}, 586, kOverflow},
      {{230, "230 Trifàsic", Copper}, 586, kOverflow},
      {{400, "400/230", Aluminium}, 937, kOverflow},
  };
  for (const Case& c : cases) {
    ReportedFailures boxes;
    EXPECT_DOUBLE_EQ(drop(c.line, 100, 20, c.section), 0) << c.section;
    ASSERT_EQ(boxes.shown.size(), 1u) << c.section;
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Modulo auxiliar"));
    EXPECT_EQ(boxes.shown[0].text, c.message);
  }
}

TEST(SizingFormulas, CurrentOfTheGeneralSupplyLine) {
  struct Case {
    Line line;
    double power, cosPhi;
    double expected;
  };
  const Case cases[] = {
      {{400, "400/230", Copper}, 100, 0.85, 169.81},
      {{230, "230 Trifàsic", Copper}, 50, 0.9, 139.46},
      {{230, "230", Copper}, 9.2, 1, 40},
      {{230, "230 TRIFÀSIC", Copper}, 9.2, 1, 40},  // not the exact text: single-phase
      {{400, "230", Copper}, 100, 0.85, 169.81},    // 400 V is three-phase whatever the text
      {{0, "", Copper}, 100, 0.85, 0},
      {{125, "230", Copper}, 100, 0.85, 0},
      {{230, "230", Other}, 9.2, 1, 40},  // the material does not matter
      // √3 at full precision: 1.73 would give 144.34.
      {{400, "400/230", Copper}, 100, 1, 144.34},
  };
  for (const Case& c : cases) {
    ReportedFailures boxes;
    EXPECT_DOUBLE_EQ(current(c.line, c.power, c.cosPhi), c.expected)
        << c.line.tensiolga << " " << c.line.tensioprincipal << " " << c.power;
    EXPECT_TRUE(boxes.shown.empty());
  }
}

TEST(SizingFormulas, CurrentWithAZeroPowerFactorGivesZeroAndOneBox) {
  for (const Line& line : {Line{400, "400/230", Copper}, Line{230, "230", Copper},
                           Line{230, "230 Trifàsic", Copper}}) {
    ReportedFailures boxes;
    EXPECT_DOUBLE_EQ(current(line, 100, 0), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Modulo auxiliar"));
    EXPECT_EQ(boxes.shown[0].text, kDivisionByZero);
  }
}

TEST(SizingFormulas, AdmissiblePower) {
  struct Case {
    int16_t tension;
    double intensidad;
    int16_t kind;
    double expected;
  };
  const Case cases[] = {
      {400, 250, 3, 173.21},
      {230, 40, 2, 9.2},
      {230, 63, 3, 25.1},
      {230, 63, 4, 25.1},
      {400, 40, 2, 27.71},  // three-phase: the voltage is not 230
      {230, 40, 0, 9.2},    // any kind but 3 and 4 is single-phase at 230 V
      {230, 40, 5, 9.2},
      {127, 40, 2, 8.8},  // 127·40·√3/1000 = 8.799…
      // An exact half goes to the even neighbour.
      {230, 125.0 / 230, 2, 0.12},
      {230, 375.0 / 230, 2, 0.38},
      {230, 0, 2, 0},
  };
  ReportedFailures boxes;
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CalculoPotencia(c.tension, c.intensidad, c.kind), c.expected)
        << c.tension << " " << c.intensidad << " " << c.kind;
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(SizingFormulas, AdmissiblePowerShowsAndClearsTheCallersPendingFailure) {
  ReportedFailures boxes;
  StepRunner caller(QStringLiteral("Vivenda"));
  caller.run([] { throw AppError(13, QStringLiteral("No coinciden los tipos")); });
  EXPECT_DOUBLE_EQ(CalculoPotencia(230, 40, 2, &caller), 9.2);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Funciones - CalculoPotencia"));
  EXPECT_EQ(boxes.shown[0].text,
            QStringLiteral("Se ha producido el siguiente error:\n13, No coinciden los tipos"));
  EXPECT_FALSE(caller.failed());
  caller.finish();  // the caller's own check finds nothing left
  EXPECT_EQ(boxes.shown.size(), 1u);

  // Nothing pending: nothing shown.
  StepRunner clean(QStringLiteral("Vivenda"));
  EXPECT_DOUBLE_EQ(CalculoPotencia(400, 250, 3, &clean), 173.21);
  clean.finish();
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(SizingFormulas, AdmissiblePowerHandsItsOwnFailureToTheCaller) {
  ReportedFailures boxes;
  StepRunner caller(QStringLiteral("Vivenda"));
  caller.run([] { throw AppError(13, QStringLiteral("No coinciden los tipos")); });
  EXPECT_THROW(CalculoPotencia(400, std::numeric_limits<double>::infinity(), 3, &caller), AppError);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(caller.failed());
  caller.finishSilently();
}
