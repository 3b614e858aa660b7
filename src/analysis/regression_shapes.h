#pragma once
// The shapes of the shape regression that the regression window shows: the change from the
// consensus to the configuration predicted at a value of the variable, and the values of the
// sweep from the smallest to the largest value.
#include <vector>

#include "analysis/group_shapes.h"

namespace plexwarp {

class AnalysisState;

// The frames of the regression's sweep in the window and its animation.
inline constexpr int kRegressionSweepFrames = 21;

// From the state's reference (the consensus) to the configuration the last regression predicts
// at value (ShapeRegression::PredictedConfiguration): with ChangeCoefficients at factor f, the
// prediction at mean + f (value - mean). Raises ElmkException without a regression or a
// consensus, and when the consensus cannot carry a spline.
ShapeChange RegressionChange(const AnalysisState& state, double value);

// `frames` values evenly spaced from the smallest to the largest value of the last
// regression's variable, both included exactly. Raises ElmkException without a regression and
// for fewer than two frames.
std::vector<double> RegressionSweepValues(const AnalysisState& state, int frames);

} // namespace plexwarp
