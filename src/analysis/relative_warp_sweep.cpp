/*
 * Turns one relative warp into a sweep of spline coefficients. The warp's score range over the
 * specimens is read from the stored scores and split into evenly spaced frame scores. Each frame
 * score becomes point scores on the warp's own axis, and those become a configuration's
 * coefficients. Every call reads the state's relative warp scores and right vectors, so the
 * relative warps must be computed first.
 */
#include "analysis/relative_warp_sweep.h"

#include <algorithm>

#include "analysis/analysis_state.h"
#include "analysis/ordination_scores.h"
#include "analysis/shape_from_scores.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

TScoreRange RelativeWarpScoreRange(const AnalysisState& state, int warp) {
  const Tmatrix* scores = state.RWScores.get();
  if (!scores || scores->nRows() < 1)
    throw ElmkException("There are no relative warps: compute them first.");
  if (warp < 1 || warp > scores->nCols())
    throw ElmkException(
        Format("There is no relative warp %d; there are %d.", {warp, scores->nCols()}));
  // Seeding both ends with the first specimen's score keeps the range exact; e.g. scores 0.2,
  // -0.1, 0.4 give min -0.1 and max 0.4.
  TScoreRange range{scores->Getij(1, warp), scores->Getij(1, warp)};
  for (int i = 2; i <= scores->nRows(); ++i) {
    range.min = std::min(range.min, scores->Getij(i, warp));
    range.max = std::max(range.max, scores->Getij(i, warp));
  }
  return range;
}

std::vector<double> SweepScores(TScoreRange range, int frames) {
  if (frames < 2) throw ElmkException("A sweep needs at least two frames.");
  std::vector<double> scores(static_cast<size_t>(frames));
  for (int k = 0; k < frames; ++k)
    scores[static_cast<size_t>(k)] = range.min + (range.max - range.min) * k / (frames - 1);
  // The division can leave the last score a rounding step off range.max, so it is set exactly.
  // With min -0.1, max 0.4 and 3 frames the scores are -0.1, 0.15, 0.4.
  scores.back() = range.max;
  return scores;
}

std::vector<std::unique_ptr<Txy>> RelativeWarpSweepCoefficients(const AnalysisState& state,
                                                                int warp, int frames) {
  const TScoreRange range = RelativeWarpScoreRange(state, warp);
  std::vector<std::unique_ptr<Txy>> coefficients;
  for (const double score : SweepScores(range, frames)) {
    // The other axis is 0, so only the warp's own column of the right vectors counts.
    const std::unique_ptr<TVect> scores =
        state.RWRightVectors ? RelativeWarpPointScores(*state.RWRightVectors, warp, warp, score, 0)
                             : nullptr;
    std::unique_ptr<Txy> frame;
    // A missing right-vector matrix and a failed conversion raise the same error, as if no
    // relative warps existed.
    if (!scores || !CoefficientsForScores(state, *scores, frame))
      throw ElmkException("There are no relative warps: compute them first.");
    coefficients.push_back(std::move(frame));
  }
  return coefficients;
}

} // namespace plexwarp
