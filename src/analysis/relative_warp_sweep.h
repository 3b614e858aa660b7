#pragma once
// The scores of a sweep along one relative warp: from the smallest to the largest score of the
// specimens. The batch pictures animate the configurations at these scores.
#include <memory>
#include <vector>

#include "core/point_lists.h"

namespace plexwarp {

class AnalysisState;

struct TScoreRange {
  double min = 0, max = 0;
};

// The smallest and largest score of relative warp `warp` over the specimens. Raises
// ElmkException when there are no relative warps or no such warp.
TScoreRange RelativeWarpScoreRange(const AnalysisState& state, int warp);

// `frames` scores evenly spaced from range.min to range.max, both ends included exactly
// (frames >= 2; raises ElmkException otherwise).
std::vector<double> SweepScores(TScoreRange range, int frames);

// The spline coefficients of `frames` configurations along relative warp `warp`, from the
// smallest to the largest score of the specimens: the points (score, 0) of a relative warp
// ordination plot whose X axis is that warp, converted as the picking converts a point. Raises
// ElmkException when the state holds no relative warps or no such warp.
std::vector<std::unique_ptr<Txy>> RelativeWarpSweepCoefficients(const AnalysisState& state,
                                                                int warp, int frames);

} // namespace plexwarp
