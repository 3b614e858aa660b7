/*
 * Turns the stored shape regression into thin-plate spline coefficients. A value goes through
 * PredictedConfiguration to a configuration, and SplineCoefficients maps that configuration with
 * the reference's L inverse. Each entry point first validates the state through RegressionOf. The
 * sweep shares one L inverse across all its frames.
 */
#include "analysis/regression_shapes.h"

#include "analysis/analysis_state.h"
#include "analysis/l_matrix.h"
#include "analysis/relative_warp_sweep.h"
#include "analysis/spline_map.h"
#include "core/exception.h"

namespace plexwarp {

namespace {

const ShapeRegression& RegressionOf(const AnalysisState& state) {
  // The regression must exist together with a reference, and must have as many landmarks as that
  // reference.
  if (!state.Regression || !state.Reference)
    throw ElmkException("There is no shape regression: compute it first.");
  if (state.Regression->nLandmarks() != state.Reference->nLM())
    throw ElmkException("The shape regression does not belong to the reference.");
  return *state.Regression;
}

// The L inverse of the state's reference: the state's own once the partial warps have built it,
// else computed here (a regression needs only the consensus).
const Tmatrix& ReferenceLInverse(const AnalysisState& state, std::unique_ptr<Tmatrix>& own) {
  if (state.LInverse) return *state.LInverse;
  // The computed inverse lives in the caller's own, which must outlive the returned reference.
  own = LInverseOf(*state.Reference);
  return *own;
}

void PredictedCoefficients(const ShapeRegression& regression, const Tmatrix& lInverse, double value,
                           std::unique_ptr<Txy>& coefficients) {
  const TSpecimen predicted = regression.PredictedConfiguration(value);
  SplineCoefficients(*predicted.xy(), lInverse, coefficients);
}

} // namespace

void RegressionCoefficients(const AnalysisState& state, double value,
                            std::unique_ptr<Txy>& coefficients) {
  const ShapeRegression& regression = RegressionOf(state);
  std::unique_ptr<Tmatrix> own;
  PredictedCoefficients(regression, ReferenceLInverse(state, own), value, coefficients);
}

std::vector<double> RegressionSweepValues(const AnalysisState& state, int frames) {
  const ShapeRegression& regression = RegressionOf(state);
  // SweepScores spreads the values between the regression's smallest and largest.
  return SweepScores({regression.smallest, regression.largest}, frames);
}

std::vector<std::unique_ptr<Txy>> RegressionSweepCoefficients(const AnalysisState& state,
                                                              int frames) {
  const ShapeRegression& regression = RegressionOf(state);
  const std::vector<double> values = RegressionSweepValues(state, frames);
  std::unique_ptr<Tmatrix> own;
  // Computed once, outside the loop, instead of once per frame.
  const Tmatrix& lInverse = ReferenceLInverse(state, own);
  std::vector<std::unique_ptr<Txy>> coefficients;
  for (const double value : values) {
    // A fresh empty pointer for each frame, so each entry owns its own coefficients.
    std::unique_ptr<Txy> frame;
    PredictedCoefficients(regression, lInverse, value, frame);
    coefficients.push_back(std::move(frame));
  }
  return coefficients;
}

} // namespace plexwarp
