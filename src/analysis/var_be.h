#pragma once
// Log variance of the partial warp scores against log bending energy, with its regression.
#include <memory>

#include "core/matrix.h"
#include "core/report.h"
#include "core/vect.h"

namespace plexwarp {

class AnalysisState;

struct TVarBE {
  double RegressionSlope = 0;     // b of ln Var = a + b ln BE
  double RegressionIntercept = 0; // a
  double UniformVariance = 0;     // kept as it was when there are no uniform columns
  double LnUniformVariance = 0;
};

// lnBE[k] = ln lambda_k and lnVarPW[k] = ln of the pooled x and y sum of squares of warp k's
// scores over n - 1 (0 when the sum is 0), k = 1..p - 3; both are created (or replaced when of
// another length). Computes the uniform variance when the weight matrix has the two uniform
// columns, regresses lnVarPW on lnBE (a slope of NaN when all lnBE are equal, reported in words)
// and writes the table and the slope to the report. Specimens without shape variation
// (shapeVaries false, AnalysisState::ShapeVaries) have scores of rounding noise: their variances
// count as 0, the uniform one too, there is no regression (NaN), and the report says why instead
// of the table. Needs at least two specimens.
void ComputeVarBE(const AddProc& report, int p, const TVect& bendingEnergies,
                  const Tmatrix& weightMatrix, bool shapeVaries, std::unique_ptr<TVect>& lnBE,
                  std::unique_ptr<TVect>& lnVarPW, TVarBE& values);

// The same from the analysis state's partial warp results: what the variance window draws and
// reports, what the batch command's pictures draw and its files hold. False, with nothing
// written or changed, when the state cannot plot them (AnalysisState::CanPlotVarBE).
bool ComputeVarBE(const AddProc& report, const AnalysisState& state, std::unique_ptr<TVect>& lnBE,
                  std::unique_ptr<TVect>& lnVarPW, TVarBE& values);

} // namespace plexwarp
