/*
 * Checks how text in Spanish notation becomes numbers and dates, and the way back. Text that is no
 * number gives an empty result from parse but AppError 13 from toWhole16, which answers a value
 * beyond 16 bits with AppError 6. Two roundings stand side by side: 2,5 becomes 2 through
 * toWhole16, half to even, but 3 through grouped, half away from zero.
 */
#include "platform/AppError.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace NumberText;

TEST(NumberText, ParsesTheDecimalCommaAndThousandsDots) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // A dot groups thousands, so 1.234,5 is 1234.5 while 1.5 is refused rather than read as one and
  // a half. Digits may be absent on one side of the comma, but not on both.
  const Case cases[] = {
      {"2,5", 2.5},
      {"  -3,25 ", -3.25},
      {"1.234,5", 1234.5},
      {"1.234.567", 1234567},
      {"17320", 17320},
      {",5", 0.5},
      {"5,", 5},
      {"+7", 7},
      {"1,5E3", 1500},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"1.5", std::nullopt},
      {"12,3,4", std::nullopt},
      {"2,5 kW", std::nullopt},
      {",", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(QString::fromUtf8(c.text));
    // This has to be an ASSERT: going on after a mismatch could dereference an empty optional
    // below.
    ASSERT_EQ(parsed.has_value(), c.value.has_value()) << c.text;
    if (c.value) {
      EXPECT_DOUBLE_EQ(*parsed, *c.value) << c.text;
    }
  }
}

TEST(NumberText, ValReadsTheLeadingNumberWithAPoint) {
  EXPECT_DOUBLE_EQ(val("3.24"), 3.24);
  // Blanks between digits are skipped, so "1" and "2.5" join into 12.5, and reading stops at the
  // first letter. A comma stops it too, which is why "2,5" gives 2.
  EXPECT_DOUBLE_EQ(val(" 1 2.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(val("abc"), 0);
  EXPECT_DOUBLE_EQ(val("2,5"), 2);
}

TEST(NumberText, WholeNumbersRoundHalfToEvenWithin16Bits) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {{"12,5", 12}, {"13,5", 14}, {"2,5", 2},       {"1,5", 2},        {"3,5", 4},
                        {"-2,5", -2}, {"2,51", 3},  {"32767", 32767}, {"-32768", -32768}};
  for (const Case& c : cases) EXPECT_EQ(toWhole16(QString::fromUtf8(c.text)), c.expected) << c.text;

  // 32767,5 lies halfway, and its even neighbour is 32768, so rounding is what pushes it out of
  // range.
  for (const char* bad : {"32768", "-32769", "32767,5"}) {
    try {
      toWhole16(QString::fromUtf8(bad));
      ADD_FAILURE() << bad;
    } catch (const AppError& e) {
      EXPECT_EQ(e.number(), 6) << bad;
    }
  }
  try {
    toWhole16(QStringLiteral("doce"));
    ADD_FAILURE();
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 13);
  }
  EXPECT_FALSE(tryWhole16("40000").has_value());
  // Another tie that goes to the even side; the result is too large for 16 bits but fits in 32.
  EXPECT_EQ(toWhole32(40000.5), 40000);
}

TEST(NumberText, RoundingRules) {
  // 0.125 and 0.375 are exact in binary and so are true ties, which go to the even digits 2 and 8.
  EXPECT_DOUBLE_EQ(roundHalfEven(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(roundHalfEven(0.375, 2), 0.38);
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(0.125, 2), 0.13);
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(2.675, 2), 2.68);  // 2.67499999… in binary
  EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(-1.005, 2), -1.01);
}

TEST(NumberText, FormatsAsTheWindowsShowNumbers) {
  struct Case {
    double value;
    const char* plainText;
    const char* groupedText;  // "#,##0.00"
  };
  // The grouped column is rounded before it is grouped and signed: 999.995 gains a thousands dot
  // as 1.000,00, and -0.001 becomes 0,00 without its minus.
  const Case cases[] = {
      {14.705, "14,705", "14,71"},
      {9.2, "9,2", "9,20"},
      {16, "16", "16,00"},
      {0, "0", "0,00"},
      {17320, "17320", "17.320,00"},
      {0.1 + 0.2, "0,3", "0,30"},
      {-1234.5, "-1234,5", "-1.234,50"},
      {1234567.891, "1234567,891", "1.234.567,89"},
      {0.125, "0,125", "0,13"},
      {-0.001, "-0,001", "0,00"},
      {999.995, "999,995", "1.000,00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain(c.value), QString::fromUtf8(c.plainText)) << c.value;
    EXPECT_EQ(grouped(c.value, 2), QString::fromUtf8(c.groupedText)) << c.value;
  }
  EXPECT_EQ(fixed(1234.5, 2), "1234,50");
  EXPECT_EQ(grouped(2.5, 0), "3");
}

TEST(NumberText, ShortDates) {
  EXPECT_EQ(shortDate(QDate(2019, 5, 15)), "15/05/19");
  EXPECT_EQ(parseShortDate("15/05/19"), QDate(2019, 5, 15));
  EXPECT_EQ(parseShortDate("01/02/2026"), QDate(2026, 2, 1));
  // A day that does not exist gives an invalid date; it is not carried over into March.
  EXPECT_FALSE(parseShortDate("31/02/19").isValid());
}
