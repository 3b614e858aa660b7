#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {
namespace {

// Restores the decimal character after a test that changes it.
class DecimalCharGuard {
public:
  explicit DecimalCharGuard(char c) : saved_(DecimalChar()) { SetDecimalChar(c); }
  ~DecimalCharGuard() { SetDecimalChar(saved_); }

private:
  char saved_;
};

struct FormatCase {
  const char* pattern;
  std::initializer_list<FormatArg> args;
  const char* dot;   // with "." as decimal character
  const char* comma; // with ","
};

TEST(Format, PatternsWithBothDecimalCharacters) {
  const FormatCase cases[] = {
      {"%e", {1.5}, "1.50000000000000E+000", "1,50000000000000E+000"},
      {"%e", {-0.00125}, "-1.25000000000000E-003", "-1,25000000000000E-003"},
      {"%12.5e", {12.3456789}, " 1.2346E+001", " 1,2346E+001"},
      {"%e", {0.0}, "0.00000000000000E+000", "0,00000000000000E+000"},
      {"%e", {1e-300}, "1.00000000000000E-300", "1,00000000000000E-300"},
      {"%e", {1e300}, "1.00000000000000E+300", "1,00000000000000E+300"},
      {"%e", {-2.5e-305}, "-2.50000000000000E-305", "-2,50000000000000E-305"},
      {"%e ", {2.0}, "2.00000000000000E+000 ", "2,00000000000000E+000 "},
      {"%5.4f", {3.14159265}, "3.1416", "3,1416"},
      {"%6.3f", {-0.5}, "-0.500", "-0,500"},
      {"%*.*f", {10, 5, 2.25}, "   2.25000", "   2,25000"},
      {"%*.*f", {3, 0, 2.5}, "  2", "  2"},
      {"%3d %*.*f %*.*f",
       {7, 8, 2, 1.0, 8, 2, -1.0},
       "  7     1.00    -1.00",
       "  7     1,00    -1,00"},
      {"%f", {1.0 / 3}, "0.33", "0,33"},
      {"%6.3f", {-0.0001}, " 0.000", " 0,000"},
      {"%e", {std::numeric_limits<double>::quiet_NaN()}, "NAN", "NAN"},
      {"%8.2f", {-std::numeric_limits<double>::infinity()}, "    -INF", "    -INF"},
      {"%d", {42}, "42", "42"},
      {"%5d", {-42}, "  -42", "  -42"},
      {"%*d", {4, 7}, "   7", "   7"},
      {"%s", {"text"}, "text", "text"},
      {"%12s", {"abc"}, "         abc", "         abc"},
      {"%*s |", {3, " "}, "    |", "    |"},
      {"%-5s|", {"ab"}, "ab   |", "ab   |"},
      {"%5.1f%%", {12.34}, " 12.3%", " 12,3%"},
      {"%d %d. comment = %s", {0, 1, "A*B=C"}, "0 1. comment = A*B=C", "0 1. comment = A*B=C"},
      {"%.3e", {12.3456}, "1.23E+001", "1,23E+001"},
      {"%g", {0.5}, "0.5", "0,5"},
      {"%n", {1234567.891}, "1,234,567.89", "1.234.567,89"},
  };
  for (const FormatCase& c : cases) {
    {
      DecimalCharGuard guard('.');
      EXPECT_EQ(Format(c.pattern, c.args), c.dot) << c.pattern;
    }
    {
      DecimalCharGuard guard(',');
      EXPECT_EQ(Format(c.pattern, c.args), c.comma) << c.pattern;
    }
  }
}

TEST(Format, MismatchedArgumentsAreRefused) {
  EXPECT_THROW(Format("%d", {1.5}), ElmkException);
  EXPECT_THROW(Format("%f", {1}), ElmkException);
  EXPECT_THROW(Format("%d %d", {1}), ElmkException);
  EXPECT_THROW(Format("%q", {1}), ElmkException);
  EXPECT_THROW(Format("50%", {}), ElmkException);
}

TEST(NumberParsing, HonoursTheDecimalCharacter) {
  struct Case {
    const char* text;
    bool okDot;
    double value; // when ok with "."
  };
  const Case cases[] = {
      {"1.5", true, 1.5},        {" -2.25 ", true, -2.25}, {"+3", true, 3},
      {"1e3", true, 1000},       {"1.5E-2", true, 0.015},  {".5", true, 0.5},
      {"5.", true, 5},           {"1,5", false, 0},        {"", false, 0},
      {"abc", false, 0},         {"1e", false, 0},         {"--1", false, 0},
      {"nan", false, 0},         {"inf", false, 0},        {"1e999", false, 0},
      {"1 2", false, 0},         {"0x10", false, 0},       {"1e-400", true, 0},
      {"0.00001e-320", true, 0}, {"12345e-330", true, 0},  {"-1e308", true, -1e308},
      {"1000e306", false, 0},
  };
  DecimalCharGuard guard('.');
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(TryParseDouble(c.text, v), c.okDot) << c.text;
    if (c.okDot) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_THROW(
      {
        try {
          ParseDouble("1,5");
        } catch (const ElmkException& e) {
          EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
          throw;
        }
      },
      ElmkException);
  SetDecimalChar(',');
  double v = 0;
  EXPECT_TRUE(TryParseDouble("1,5", v));
  EXPECT_DOUBLE_EQ(v, 1.5);
  EXPECT_FALSE(TryParseDouble("1.5", v));
}

TEST(NumberParsing, Integers) {
  std::int32_t v = 0;
  EXPECT_TRUE(TryParseInt(" 12 ", v));
  EXPECT_EQ(v, 12);
  EXPECT_TRUE(TryParseInt("-2147483648", v));
  EXPECT_EQ(v, std::numeric_limits<std::int32_t>::min());
  EXPECT_FALSE(TryParseInt("2147483648", v));
  EXPECT_FALSE(TryParseInt("1.0", v));
  EXPECT_FALSE(TryParseInt("", v));
  EXPECT_FALSE(TryParseInt("+-1", v));
  // Found by the number fuzz target: zero padding of any length still gives an integer, while
  // real numbers are refused beyond 400 characters.
  const std::string padded = std::string(758, '0') + "8464475";
  EXPECT_TRUE(TryParseInt(padded, v));
  EXPECT_EQ(v, 8464475);
  double d = 0;
  EXPECT_FALSE(TryParseDouble(padded, d));
}

TEST(Rounding, HalfToEven) {
  const double cases[][2] = {{0.5, 0},   {1.5, 2},    {2.5, 2},   {-0.5, 0},
                             {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
  EXPECT_EQ(RoundToInt32(-3.5), -4);
  EXPECT_THROW(RoundToInt32(3e9), ElmkException);
  EXPECT_THROW(RoundToInt32(std::nan("")), ElmkException);
}

TEST(FixedWidthWriter, AlwaysUsesDot) {
  DecimalCharGuard guard(',');
  EXPECT_EQ(FormatFixedDot(1.5, 10, 8), "1.50000000");
  EXPECT_EQ(FormatFixedDot(-1.5, 12, 8), " -1.50000000");
  EXPECT_EQ(FormatFixedDot(2, 5, 1), "  2.0");
}

TEST(DecimalCharacter, OnlyDotOrComma) {
  EXPECT_THROW(SetDecimalChar(';'), ElmkException);
  DecimalCharGuard guard(',');
  EXPECT_EQ(CsvSeparator(), ';');
  SetDecimalChar('.');
  EXPECT_EQ(CsvSeparator(), ',');
}

} // namespace
} // namespace plexwarp
