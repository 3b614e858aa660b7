#pragma once
// The triangular factor of a QR decomposition of a tall matrix, for singular value
// decompositions that need only the singular values and the right vectors.
#include <memory>

#include "core/matrix.h"
#include "core/work_pump.h"

namespace plexwarp {

// R (n x n, upper triangular, comment "R") with A = Q R for the leading m x n block of A
// (m >= n, full storage); Q is not formed. A and R have the same singular values and right
// singular vectors, so a decomposition of the small R replaces one of the tall A.
// Householder reflections on blocks of rows: each block is copied once into a buffer that stays
// in the cache and reduced together with the R of the rows before it, so the matrix is read
// from memory once instead of once per column. Pumps at every 200th row.
std::unique_ptr<Tmatrix> QrTriangle(const Tmatrix& A, int m, int n, const WorkPump& pump);

} // namespace plexwarp
