#pragma once
// One relative warp on its own: the configuration at a score of that warp (every other warp at
// 0) and its spline coefficients, and the scores of a sweep from the smallest to the largest
// score of the specimens. The batch pictures and the animations draw these.
#include <memory>
#include <vector>

#include "core/point_lists.h"
#include "core/specimen.h"

namespace plexwarp {

class AnalysisState;

struct TScoreRange {
  double min = 0, max = 0;
};

// The smallest and largest score of relative warp `warp` over the specimens. Raises
// ElmkException when there are no relative warps or no such warp.
TScoreRange RelativeWarpScoreRange(const AnalysisState& state, int warp);

// The configuration at `score` on relative warp `warp`: the reference moved by the partial warp
// (and uniform) scores v[r] = score * RWRightVectors[r, warp], weighted by alpha as the
// analysis was. Raises ElmkException when the partial or relative warp results are missing.
std::unique_ptr<TSpecimen> RelativeWarpShape(const AnalysisState& state, int warp, double score);

// The spline coefficients (p + 3 points) of the map from the reference to that configuration.
std::unique_ptr<Txy> RelativeWarpCoefficients(const AnalysisState& state, int warp, double score);

// `frames` scores evenly spaced from range.min to range.max, both ends included exactly
// (frames >= 2; raises ElmkException otherwise).
std::vector<double> SweepScores(TScoreRange range, int frames);

} // namespace plexwarp
