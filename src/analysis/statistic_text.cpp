/*
 * Formats numbers for statistical report lines: p-values, scientific notation rewritten with a
 * lower-case e and at least two exponent digits, and the degrees-of-freedom sentence for sliding.
 */
#include "analysis/statistic_text.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"

namespace plexwarp {

std::string PValueText(double p) {
  if (p >= 0.0001) return Format("%.4f", {p});
  return ScientificText(p, 2);
}

std::string ScientificText(double x, int digits) {
  if (!std::isfinite(x)) return Format("%g", {x});
  // Format's %e rounds exactly and writes the decimal character: "1.0E-005".
  const std::string text = Format("%.*e", {std::clamp(digits, 1, 17), x});
  const size_t e = text.find('E');
  int exponent = 0;
  // The digits after E and its sign are read back as an integer. For example, "1.0E-005" gives 5
  // and becomes "1.0e-05".
  for (size_t i = e + 2; i < text.size(); ++i)
    exponent = exponent * 10 + (text[i] - '0');
  return text.substr(0, e) + "e" + text[e + 1] + Format("%.2d", {exponent});
}

std::string SlidingDegreesOfFreedomText(int coordinates, int semilandmarks) {
  return Format("Goodall F's degrees of freedom: 2p - 4 - s = %d - 4 - %d = %d shape dimensions "
                "per specimen, not 2p - 4 = %d: each semilandmark slides along its curve.",
                {coordinates, semilandmarks, coordinates - 4 - semilandmarks, coordinates - 4});
}

} // namespace plexwarp
