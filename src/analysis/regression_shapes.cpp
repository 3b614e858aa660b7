#include "analysis/regression_shapes.h"

#include "analysis/analysis_state.h"
#include "analysis/l_matrix.h"
#include "analysis/relative_warp_sweep.h"
#include "core/exception.h"

namespace plexwarp {

namespace {

const ShapeRegression& RegressionOf(const AnalysisState& state) {
  if (!state.Regression) throw ElmkException("There is no regression: run one first.");
  return *state.Regression;
}

} // namespace

ShapeChange RegressionChange(const AnalysisState& state, double value) {
  const ShapeRegression& regression = RegressionOf(state);
  if (!state.Reference) throw ElmkException("There is no consensus.");
  ShapeChange change;
  state.Reference->CopyTo(change.from);
  change.to = std::make_unique<TSpecimen>(regression.PredictedConfiguration(value));
  // The partial warps' L inverse belongs to the same consensus when they exist.
  if (state.LInverse)
    state.LInverse->CopyTo(change.fromLInverse);
  else
    change.fromLInverse = LInverseOf(*state.Reference);
  return change;
}

std::vector<double> RegressionSweepValues(const AnalysisState& state, int frames) {
  const ShapeRegression& regression = RegressionOf(state);
  return SweepScores({regression.smallest, regression.largest}, frames);
}

} // namespace plexwarp
