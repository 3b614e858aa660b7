#pragma once
// Eigen decompositions of a symmetric tridiagonal matrix, on raw arrays counted from 0. The
// eigenvector matrix is held by columns: column j of the n x n matrix z starts at z + j * ldz
// (equivalently, z is the transposed matrix held by rows).
#include <cstddef>

#include "core/work_pump.h"

namespace plexwarp {

// The QL iterations with implicit shifts. d[0..n-1] is the diagonal, e[1..n-1] the off-diagonal
// (e[i] couples i - 1 and i; e is destroyed); the pump is pumped at every 200th eigenvalue; z holds
// the transformation to rotate on entry and the eigenvectors on return, d the eigenvalues
// (unsorted). Raises ElmkException (kEigenNotConverged) when an eigenvalue takes more than 30
// iterations.
void TridiagonalQLColumns(double* d, double* e, int n, double* z, size_t ldz, const WorkPump& pump);

// Divide and conquer: the matrix is split in two halves coupled by one rank-one term, each half
// is decomposed (recursively, small ones by the QL iterations), and the halves are merged by the
// roots of the secular equation, with the eigenvectors of the merged problem taken from the
// recomputed coupling vector (so that they are orthogonal to working precision) and multiplied
// into those of the halves by the blocked matrix product. Coupling components that are
// negligible, or eigenvalues of the halves that are too close, are deflated first.
// d[0..n-1] is the diagonal, e[0..n-2] the off-diagonal (e[i] couples i and i + 1; destroyed).
// On return d holds the eigenvalues in ascending order and column j of z the unit eigenvector
// of d[j]; z is written whole. Raises ElmkException (kEigenNotConverged) when the QL iterations
// of a small block, or the iteration for a root of the secular equation, fail (as they do on
// NaN entries). Pumps after every merge of order 200 or more.
void TridiagonalDivideConquer(double* d, double* e, int n, double* z, size_t ldz,
                              const WorkPump& pump);

} // namespace plexwarp
