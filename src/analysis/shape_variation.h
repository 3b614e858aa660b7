#pragma once
// The level below which the weights of a sample are rounding noise: what computing them leaves
// over when the specimens do not differ. A relative warp whose singular value lies at that level
// is a direction the data do not have, and a sample whose weights all lie there has no shape
// variation at all: its warps, variances and plots would show nothing but noise.
#include "core/matrix.h"
#include "core/vect.h"

namespace plexwarp {

// The level for weights of rows x variables whose first nWarps partial warps have these bending
// energies under alpha (their score scale factors enter), computed from coordinates of
// coordinateScale (the centroid size of the reference; 1 when not positive). It is relative to
// largest (the largest singular value) when that is more, and never less than what rounding
// leaves of such weights.
double WeightRoundingLevel(int rows, int variables, const TVect& bendingEnergies, int nWarps,
                           double alpha, double coordinateScale, double largest = 0);

// Whether the weights show shape variation: the root of their sum of squares, which is at least
// their largest singular value, lies above the rounding level. False for specimens that all
// equal the reference up to rounding.
bool WeightsShowShapeVariation(const Tmatrix& weights, const TVect& bendingEnergies, int nWarps,
                               double alpha, double coordinateScale);

} // namespace plexwarp
