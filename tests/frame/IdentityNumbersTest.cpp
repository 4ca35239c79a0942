/*
 * Checks the control characters of Spanish identity numbers: the letter computed from the digits,
 * and the validation of whole NIF, NIE and CIF texts. The validators take upper or lower case and
 * answer false to malformed text.
 */
#include "frame/IdentityNumbers.h"

#include <gtest/gtest.h>

TEST(IdentityNumbers, LetraNIF) {
  EXPECT_EQ(LetraNIF("00000000"), "T");
  EXPECT_EQ(LetraNIF("12345678"), "Z");
  // The letter depends on the remainder by 23, so 23 gives remainder 0 and the same "T" as 0.
  EXPECT_EQ(LetraNIF("00000023"), "T");
  EXPECT_EQ(LetraNIF("123456"), "");
  EXPECT_EQ(LetraNIF(""), "");
  EXPECT_EQ(LetraNIF("1234567A"), "");
  EXPECT_EQ(LetraNIF("99999999999"), "");  // beyond 32 bits: no letter
}

TEST(IdentityNumbers, ValidarNIF) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"00000000T", true}, {"00000023T", true},  {"1234567L", true},    {"00000000t", true},
      {"12345678Z", true}, {"00000000R", false}, {"ABCDEFGHT", false},  {"12345678", false},
      {"123456T", false},  {"", false},          {"12345678ZZ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidarNIF(c.text), c.valid) << c.text;
}

TEST(IdentityNumbers, ValidarCIFNIE) {
  struct Case {
    const char* text;
    bool valid;
  };
  // For the digits 1234567 the even places add 2+4+6=12 and the doubled odd ones 2+6+1+5=14; 26
  // needs 4 to reach 30, written as "4" or "D".
  const Case cases[] = {
      // NIE
      {"X0000000T", true},
      {"Y0000000Z", true},
      {"Z0000000M", true},
      {"X1234567L", true},
      {"x0000000t", true},
      {"X0000000R", false},
      // CIF with a control digit
      {"B00000000", true},
      {"B12345674", true},
      {"A58818501", true},
      {"B1234567D", false},
      {"B12345675", false},
      // CIF with a control letter
      {"Q1234567D", true},
      {"P0000000J", true},
      {"S1234567D", true},
      {"P00000000", false},
      {"K1234567E", false},
      // malformed
      {"I1234567D", false},
      {"T12345674", false},
      {"O12345674", false},
      {"B123456749", false},
      {"B1234,674", false},
      {"B1234567", false},
      {"", false},
      {"112345674", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidarCIFNIE(c.text), c.valid) << c.text;
}
