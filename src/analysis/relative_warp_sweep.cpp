#include "analysis/relative_warp_sweep.h"

#include <algorithm>

#include "analysis/analysis_state.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

void RequireWarp(const Tmatrix* matrix, int warp) {
  if (!matrix || matrix->nRows() < 1)
    throw ElmkException("There are no relative warps: compute them first.");
  if (warp < 1 || warp > matrix->nCols())
    throw ElmkException(
        Format("There is no relative warp %d; there are %d.", {warp, matrix->nCols()}));
}

} // namespace

TScoreRange RelativeWarpScoreRange(const AnalysisState& state, int warp) {
  const Tmatrix* scores = state.RWScores.get();
  RequireWarp(scores, warp);
  TScoreRange range{scores->Getij(1, warp), scores->Getij(1, warp)};
  for (int i = 2; i <= scores->nRows(); ++i) {
    range.min = std::min(range.min, scores->Getij(i, warp));
    range.max = std::max(range.max, scores->Getij(i, warp));
  }
  return range;
}

std::unique_ptr<TSpecimen> RelativeWarpShape(const AnalysisState& state, int warp, double score) {
  const Tmatrix* vectors = state.RWRightVectors.get();
  RequireWarp(vectors, warp);
  if (!state.Reference || !state.PrincipalWarps || !state.BendingEnergies)
    throw ElmkException("There are no partial warps: compute them first.");
  // In form space the last row is the log centroid size, which the shape does not use.
  TVect v(vectors->nRows());
  for (int r = 1; r <= vectors->nRows(); ++r)
    v.Puti(r, score * vectors->Getij(r, warp));
  std::unique_ptr<TSpecimen> shape;
  ShapeFromWarpScores(*state.Reference, v, *state.PrincipalWarps, state.UniformMatrix.get(),
                      *state.BendingEnergies, state.options.Alpha, shape);
  return shape;
}

std::unique_ptr<Txy> RelativeWarpCoefficients(const AnalysisState& state, int warp, double score) {
  if (!state.LInverse) throw ElmkException("There are no partial warps: compute them first.");
  const std::unique_ptr<TSpecimen> shape = RelativeWarpShape(state, warp, score);
  std::unique_ptr<Txy> coefficients;
  SplineCoefficients(*shape->xy(), *state.LInverse, coefficients);
  return coefficients;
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
