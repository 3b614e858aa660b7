#pragma once
// The predicted shapes of the shape regression as the deformation grids show them: the thin-plate
// spline from the state's reference (the consensus) onto the configuration the regression
// predicts at a value of the variable, and the sweep of such configurations from the smallest
// to the largest value of the specimens.
#include <memory>
#include <vector>

#include "core/point_lists.h"

namespace plexwarp {

class AnalysisState;

// The spline coefficients (created when absent) of the map from the state's reference onto the
// regression's predicted configuration at value. Raises ElmkException without a regression or
// a reference, or when the reference cannot carry a spline.
void RegressionCoefficients(const AnalysisState& state, double value,
                            std::unique_ptr<Txy>& coefficients);

// The values of `frames` configurations evenly spaced from the regression's smallest to its
// largest value, both ends included exactly, and their spline coefficients. Raises
// ElmkException as RegressionCoefficients does, and for fewer than two frames.
std::vector<double> RegressionSweepValues(const AnalysisState& state, int frames);
std::vector<std::unique_ptr<Txy>> RegressionSweepCoefficients(const AnalysisState& state,
                                                              int frames);

} // namespace plexwarp
