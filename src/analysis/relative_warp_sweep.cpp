#include "analysis/relative_warp_sweep.h"

#include <algorithm>

#include "analysis/analysis_state.h"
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
  scores.back() = range.max;
  return scores;
}

} // namespace plexwarp
