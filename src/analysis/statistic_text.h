#pragma once
// How the report writes the numbers of the statistical tests: p-values, and numbers whose size
// a fixed count of decimals would hide (condition numbers), in the program's decimal character
// (core/number_format.h), and the lines that say what the tests' degrees of freedom are.
#include <string>

namespace plexwarp {

// A p-value for the report's p column: four decimals from 0.0001 up ("0.0010"), below that
// two significant digits in scientific notation ("1.0e-05"), so that no p-value reads 0.0000.
std::string PValueText(double p);

// Scientific notation with `digits` significant digits (1 to 17), a lower-case "e", the
// exponent's sign and at least two exponent digits: "1.6e+10", "5.3e+03", "1.0e-05". NAN and
// INF as Format writes them.
std::string ScientificText(double x, int digits = 2);

// The report line that says which degrees of freedom Goodall's F has when semilandmarks slid:
// 2p - 4 - s per specimen for 2p coordinates of which s semilandmarks each slid along a curve.
std::string SlidingDegreesOfFreedomText(int coordinates, int semilandmarks);

} // namespace plexwarp
