#pragma once
// Relative warps: the singular value decomposition of the weight matrix (optionally with the log
// centroid sizes as one more variable), the relative warp scores, the R''t matrix, the share of
// every landmark and the singular value table.
#include <memory>
#include <vector>

#include "core/matrix.h"
#include "core/progress_gauge.h"
#include "core/report.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

// Decomposes the N x c' arrangement of the weight matrix (c' = c, or c + 1 with the log
// centroid sizes), or its transpose when c' >= N. Creates RWScores (N x k), RDoublePrimeT (2p x
// k), RWRightVectors (c' x c', or c' x N) and, when the weight matrix has uniform columns,
// AffineR (2 x k, else null); k = c' when c' < N, else N - 1. Writes the landmark contributions
// and the singular value table to the report. Relative warps whose singular value is at rounding
// level (relative to the largest, and to weights of configurations of coordinateScale, the
// centroid size of the reference) add nothing to the landmark contributions; when all are at
// that level the table reads "Sum of singular values is zero!". The contributions name the
// landmarks by landmarkNumbers when given. The pump is pumped between the steps. On a failure
// (ElmkException, out of memory as ElmkException, a cancel) frees the four outputs and lets the
// failure pass to the caller.
void ComputeRelativeWarps(const AddProc& report, int p, double alpha, const Tmatrix& weightMatrix,
                          const TVect* logCentroidSizes, const Tmatrix& principalWarps,
                          const TVect& bendingEnergies, std::unique_ptr<Tmatrix>& RWScores,
                          std::unique_ptr<Tmatrix>& RDoublePrimeT,
                          std::unique_ptr<Tmatrix>& AffineR,
                          std::unique_ptr<Tmatrix>& RWRightVectors, int& nRelativeWarps,
                          ProgressGauge& gauge, const WorkPump& pump, double coordinateScale = 1.0,
                          const std::vector<int>* landmarkNumbers = nullptr);

// The percentage of the whole that each relative warp explains, as the singular value table gives
// it: the sum of squares of its scores (its squared singular value) over the sum of those of all
// columns. Empty when every score is zero.
std::vector<double> RelativeWarpPercentages(const Tmatrix& RWScores);

} // namespace plexwarp
