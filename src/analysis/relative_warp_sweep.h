#pragma once
// The scores of a sweep along one relative warp: from the smallest to the largest score of the
// specimens. The batch pictures animate the configurations at these scores.
#include <vector>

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

} // namespace plexwarp
