/*
 * Judges whether weights hold more than rounding noise. WeightRoundingLevel scales machine epsilon
 * by eight times the larger matrix dimension and by the larger of the given singular value and the
 * coordinate scale times the biggest finite partial-warp factor. WeightsShowShapeVariation
 * compares the root sum of squares of all weights against that level.
 */
#include "analysis/shape_variation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/partial_warps.h"

namespace plexwarp {

double WeightRoundingLevel(int rows, int variables, const TVect& bendingEnergies, int nWarps,
                           double alpha, double coordinateScale, double largest) {
  double weightScale = 1;
  for (double f : PartialWarpScaleFactors(bendingEnergies, nWarps, alpha))
    if (std::isfinite(f)) weightScale = std::max(weightScale, std::fabs(f));
  const double floor = (coordinateScale > 0 ? coordinateScale : 1.0) * weightScale;
  // For example, with 30 rows, 20 variables, unit scales and largest 0, the level is 8 x 30 x
  // epsilon, about 5.3e-14.
  return 8.0 * std::max(rows, variables) * std::numeric_limits<double>::epsilon() *
         std::max(largest, floor);
}

bool WeightsShowShapeVariation(const Tmatrix& weights, const TVect& bendingEnergies, int nWarps,
                               double alpha, double coordinateScale) {
  double sum = 0;
  for (int i = 1; i <= weights.nRows(); ++i) {
    const double* row = weights.Row(i);
    for (int j = 0; j < weights.nCols(); ++j)
      sum += row[j] * row[j];
  }
  // A sum that is not finite is no rounding noise: what it holds goes on to its own checks.
  if (!std::isfinite(sum)) return true;
  return std::sqrt(sum) > WeightRoundingLevel(weights.nRows(), weights.nCols(), bendingEnergies,
                                              nWarps, alpha, coordinateScale);
}

} // namespace plexwarp
