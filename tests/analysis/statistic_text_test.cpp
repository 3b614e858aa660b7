// p-values and scientific notation as the report writes them.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "analysis/statistic_text.h"
#include "core/number_format.h"

namespace plexwarp {
namespace {

TEST(StatisticText, PValuesNeverReadZero) {
  struct Case {
    double p;
    const char* dot;
    const char* comma;
  };
  // From 0.0001 up, p is printed with four decimals; below that it switches to two significant
  // digits. So 0.0000999 rounds up to 1.0e-04 rather than reading 0.0000.
  const Case cases[] = {
      {1, "1.0000", "1,0000"},
      {0.5, "0.5000", "0,5000"},
      {1.0 / 1000, "0.0010", "0,0010"},
      {0.0001, "0.0001", "0,0001"},
      {0.00012, "0.0001", "0,0001"},
      {1.0 / 100000, "1.0e-05", "1,0e-05"}, // 99 999 permutations, none reaching the observed
      {0.0000999, "1.0e-04", "1,0e-04"},
      {1.0 / 300001, "3.3e-06", "3,3e-06"},
      {1.0 / 1000001, "1.0e-06", "1,0e-06"},
      {0, "0.0e+00", "0,0e+00"},
  };
  for (const char decimal : {'.', ','}) {
    SetDecimalChar(decimal);
    for (const Case& c : cases)
      EXPECT_EQ(PValueText(c.p), decimal == '.' ? c.dot : c.comma) << c.p;
  }
  // The decimal character is shared state, so it is reset for the tests that follow.
  SetDecimalChar('.');
}

TEST(StatisticText, ScientificNotation) {
  struct Case {
    double x;
    int digits;
    std::string text;
  };
  // digits counts significant digits: 9.96 rounds up to 1.0e+01, one digit drops the point, and
  // the exponent keeps at least two digits.
  const Case cases[] = {
      {1.6123e10, 2, "1.6e+10"},   {5321.7, 2, "5.3e+03"},
      {9.96, 2, "1.0e+01"},        {1, 1, "1e+00"},
      {-2.5e-7, 3, "-2.50e-07"},   {1e-100, 2, "1.0e-100"},
      {123456789, 4, "1.235e+08"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScientificText(c.x, c.digits), c.text) << c.x;
  // Infinity is written exactly as %g writes it.
  EXPECT_EQ(ScientificText(std::numeric_limits<double>::infinity()),
            Format("%g", {std::numeric_limits<double>::infinity()}));
}

} // namespace
} // namespace plexwarp
