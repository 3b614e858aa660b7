/*
 * Tests the core's number text: Format's printf-like patterns under both decimal characters,
 * padding that counts UTF-8 characters, the fast appenders against Format and snprintf, refusal of
 * mismatched arguments, parsing of doubles and 32-bit integers, half-to-even rounding, the
 * dot-only fixed writer and the CSV separator. The decimal character is global state read by all
 * of these functions. Each test that changes it does so through DecimalCharGuard, which puts the
 * earlier character back when its scope ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {
namespace {

// Restores the decimal character after a test that changes it.
class DecimalCharGuard {
public:
  // The current character is saved before the new one is set, so the destructor restores it even
  // when an expectation in the scope fails.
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
  // The cases show the rules of the patterns. "%e" writes 14 decimals, a capital E and a signed
  // three-digit exponent, and its precision counts significant digits ("%.3e" of 12.3456 gives
  // 1.23E+001). "%f" without a precision gives two decimals (1/3 gives 0.33). -0.0001 at three
  // decimals loses its minus sign. NaN and infinity ignore the decimal character. Star widths and
  // precisions are taken from the arguments in order. "%n" groups thousands with whichever of dot
  // and comma is not the decimal character.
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
  // Each check has its own guard scope, so the character is reset between the two checks and after
  // the loop.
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

// Report headers such as "S²x" hold characters of more than one byte; the columns below them must
// line up, so widths (and the precision of %s) count characters.
TEST(Format, PadsByCharactersNotBytes) {
  const struct {
    const char* pattern;
    std::initializer_list<FormatArg> args;
    const char* expected;
  } cases[] = {
      {"%12s", {"S\u00B2x"}, "         S\u00B2x"},
      {"%-6s|", {"S\u00B2y"}, "S\u00B2y   |"},
      {"%3s", {"\u00B5m"}, " \u00B5m"},
      {"%2s", {"\u00B5m"}, "\u00B5m"},
      {"%1s", {"\u00B5m"}, "\u00B5m"},
      {"%.2s|", {"\u00B2\u00B3\u00B9"}, "\u00B2\u00B3|"},
      {"%4.1s|", {"\u00B2x"}, "   \u00B2|"},
      {"%5s", {"\u20AC"}, "    \u20AC"},
      {"%-4s|", {"\U0001F600"}, "\U0001F600   |"},
  };
  // Width and precision count code points. "%.2s" keeps two of three two-byte characters, and a
  // four-byte character still takes one column of the width.
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern;
}

// The writers' fast paths write what Format writes, and Format's "%e" and "%f" keep printf's
// exact rounding: compared on values of every magnitude, halfway cases and both decimal
// characters.
TEST(Format, AppendersMatchFormatAndPrintfRounding) {
  // Fixed values cover signed zeros, exact halves, subnormals, the largest magnitudes, an integer
  // beyond 2^53 and values close to rounding boundaries.
  std::vector<double> values = {0.0,
                                -0.0,
                                1.0,
                                -1.0,
                                0.5,
                                2.5,
                                0.125,
                                1e-320,
                                -4.9e-324,
                                1e308,
                                -1.7e308,
                                123456789012345678.0,
                                0.0005,
                                -0.0005,
                                9.99999999999999e-5,
                                0.999999999999999951};
  // A fixed seed makes the pseudo-random values, and so any failure, repeatable.
  unsigned long long state = 12345;
  for (int k = 0; k < 3000; ++k) {
    // One linear congruential step. Its 64 bits read as a double reach every exponent, and
    // non-finite patterns are skipped. A second value is built from the top 44 bits at
    // nine-decimal resolution and spans -4000 up to about 13600.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    double x;
    std::memcpy(&x, &state, sizeof x);
    if (std::isfinite(x)) values.push_back(x);
    values.push_back(static_cast<double>(static_cast<long long>(state >> 20)) * 1e-9 - 4e3);
  }
  for (const char decimal : {'.', ','}) {
    DecimalCharGuard guard(decimal);
    for (const double x : values) {
      char expected[700];
      // printf's exponent, such as "e-05", is rebuilt as "E-005" with sign and three digits. The
      // '-' of negative zero is dropped, because Format writes -0.0 without it. With the comma
      // active, the dot is swapped for a comma.
      std::snprintf(expected, sizeof expected, "%.14e", x);
      std::string printf = expected;
      const size_t e = printf.find('e');
      const int exponent = std::atoi(printf.c_str() + e + 1);
      std::snprintf(expected, sizeof expected, "E%c%03d", exponent < 0 ? '-' : '+',
                    std::abs(exponent));
      // For negative zero the substring starts one character later and is one shorter, so it still
      // ends right before the 'e'.
      printf = printf.substr(printf[0] == '-' && x == 0 ? 1 : 0, e - (printf[0] == '-' && x == 0)) +
               expected;
      if (decimal == ',') printf[printf.find('.')] = ',';
      std::string appended;
      AppendExponent(appended, x);
      EXPECT_EQ(appended, printf) << x;
      EXPECT_EQ(Format("%e", {x}), printf) << x;
      // AppendFixed must equal Format for 0, 3 and 8 decimals. AppendFixedDot is compared with
      // printf only below 1e15. Where printf writes a '-' before an all-zero result such as
      // -0.000, the expected text has that sign replaced by a leading space, which keeps the width
      // at 12.
      for (const int decimals : {0, 3, 8}) {
        std::string fixed;
        AppendFixed(fixed, x, 12, decimals);
        EXPECT_EQ(fixed, Format("%*.*f", {12, decimals, x})) << x;
        if (std::fabs(x) < 1e15) {
          std::snprintf(expected, sizeof expected, "%12.*f", decimals, x);
          std::string dot = expected;
          if (dot.find_first_of("123456789") == std::string::npos && dot.find('-') != dot.npos)
            dot = " " + dot.erase(dot.find('-'), 1);
          std::string appendedDot;
          AppendFixedDot(appendedDot, x, 12, decimals);
          EXPECT_EQ(appendedDot, dot) << x;
        }
      }
    }
  }
}

// An argument must match its conversion's type, so a double for %d and an int for %f are both
// refused. Too few arguments, an unknown conversion and a trailing lone percent sign are refused
// too.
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
  // Surrounding spaces, a sign, an exponent and a missing digit on either side of the dot are
  // accepted. NaN, infinity, hex, embedded spaces and overflow such as 1e999 or 1000e306 are
  // refused. Underflow such as 1e-400 succeeds and gives zero.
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
  // The exception is caught inside to check its message, then rethrown so that EXPECT_THROW still
  // sees it.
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
  // Set directly, the comma outlives this line until the guard above restores the dot at the end
  // of the test. While the comma is active, a dot is refused.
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
  // Exact halves go to the even neighbour with either sign (2.5 to 2, -1.5 to -2); other values go
  // to the nearest integer.
  const double cases[][2] = {{0.5, 0},   {1.5, 2},    {2.5, 2},   {-0.5, 0},
                             {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
  // RoundToInt32 rounds the same way but throws for NaN and for results outside 32 bits, as with
  // 3e9.
  EXPECT_EQ(RoundToInt32(-3.5), -4);
  EXPECT_THROW(RoundToInt32(3e9), ElmkException);
  EXPECT_THROW(RoundToInt32(std::nan("")), ElmkException);
}

TEST(FixedWidthWriter, AlwaysUsesDot) {
  DecimalCharGuard guard(',');
  // The arguments are value, width and decimals. A dot is written even with the comma active, and
  // -1.5 at width 12 gets one pad space before its 11 characters.
  EXPECT_EQ(FormatFixedDot(1.5, 10, 8), "1.50000000");
  EXPECT_EQ(FormatFixedDot(-1.5, 12, 8), " -1.50000000");
  EXPECT_EQ(FormatFixedDot(2, 5, 1), "  2.0");
}

TEST(DecimalCharacter, OnlyDotOrComma) {
  // The refused ';' throws before any guard exists, so the character is left as it was.
  EXPECT_THROW(SetDecimalChar(';'), ElmkException);
  DecimalCharGuard guard(',');
  // The separator follows the decimal character: ';' with the comma, ',' with the dot.
  EXPECT_EQ(CsvSeparator(), ';');
  SetDecimalChar('.');
  EXPECT_EQ(CsvSeparator(), ',');
}

} // namespace
} // namespace plexwarp
