#pragma once
// The configuration that a vector of partial warp (and uniform) scores stands for, and the
// spline coefficients of that configuration: the one path from scores to a deformation grid.
#include <memory>

#include "core/matrix.h"
#include "core/point_lists.h"
#include "core/specimen.h"
#include "core/vect.h"

namespace plexwarp {

class AnalysisState;

// The reference plus, for each landmark, the principal warps weighted by the scores
// (x scores in v[2j - 1], y scores in v[2j], j = 1..p - 3) and, with alpha 0, the uniform
// directions weighted by v[2m + 1] and v[2m + 2] (m = p - 3) when U is given and v holds them.
// With alpha != 0 each warp is scaled by lambda_j^(alpha/2) and there is no uniform term. Entries
// of v beyond those are not used. The output (created with p landmarks in 2 dimensions when
// absent) gets its centroid, centroid size and extents recomputed.
void ShapeFromWarpScores(const TSpecimen& reference, const TVect& v, const Tmatrix& E,
                         const Tmatrix* U, const TVect& bendingEnergies, double alpha,
                         std::unique_ptr<TSpecimen>& out);

// The configuration that the scores stand for: ShapeFromWarpScores on the analysis state's
// reference, principal warps, uniform matrix, bending energies and alpha. Null when the state does
// not hold those results.
std::unique_ptr<TSpecimen> ShapeForScores(const AnalysisState& state, const TVect& scores);

// The spline coefficients (p + 3 points, created when absent) of the configuration that the
// scores stand for: ShapeFromWarpScores on the analysis state's reference, principal warps,
// uniform matrix, bending energies and alpha, then SplineCoefficients with its L inverse.
// False, with the coefficients unchanged, when the state does not hold those results.
bool CoefficientsForScores(const AnalysisState& state, const TVect& scores,
                           std::unique_ptr<Txy>& coefficients);

} // namespace plexwarp
