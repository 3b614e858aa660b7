#pragma once
// Solving a symmetric positive definite system by its Cholesky factor.
#include "core/matrix.h"
#include "core/vect.h"

namespace plexwarp {

// Solves A·x = b in place of b when A (n x n, full storage; only its lower triangle is read) is
// numerically positive definite, and returns true. Returns false, with A and b unchanged, as soon
// as a pivot is not positive, so that the caller can fall back to a general solver. Half the work
// of an LU decomposition, on contiguous rows.
bool SolvePositiveDefinite(const Tmatrix& A, TVect& b);

} // namespace plexwarp
