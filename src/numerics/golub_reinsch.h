#pragma once
// The Golub–Reinsch singular value decomposition on a matrix stored by columns.
#include <cstddef>
#include <vector>

namespace plexwarp {

// Decomposes an M x N matrix A (M >= N) = U diag(w) Vt. A is given transposed: row c of at
// (N rows of length M, row stride ld) is column c of A. Afterwards w[0..N-1] holds the singular
// values in the order the iterations leave them (not sorted; a negative value has been made
// positive by negating the column of V), vt (N x N, contiguous) holds Vt, and U = H Qt^T: at
// holds the product H of the left Householder reflections (transposed, as A was) and qt
// (N x N, contiguous) the transposed product Q of the plane rotations of the diagonalization.
// The textbook routine rotates the M-long columns of H at once; keeping the rotations in the
// small Q and multiplying once (LeftSingularVectors) takes a third of the arithmetic and
// changes the result only within rounding.
// The routine walks down the columns of A; with the columns stored as rows every Householder
// step and every rotation runs along contiguous memory. Each step does the same arithmetic as
// the column-wise form except that long dot products keep four partial sums, which changes
// results only within rounding.
void GolubReinschTransposed(double* at, size_t ld, int M, int N, double* w, double* vt, double* qt);

// out (M x N, row stride ldOut) = H Q with the columns of Q taken in the given order: column i
// of out is left singular vector order[i].
void LeftSingularVectors(const double* at, size_t ld, int M, int N, const double* qt,
                         const std::vector<int>& order, double* out, size_t ldOut);

} // namespace plexwarp
