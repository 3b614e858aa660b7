#pragma once
// Symmetric eigen decomposition and singular value decomposition, sorted descending.
#include <memory>

#include "core/matrix.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

// Messages of the ElmkException raised when an iteration does not converge in 30 steps.
inline constexpr const char* kEigenNotConverged =
    "problem in computation - solution does not converge";
inline constexpr const char* kSvdNotConverged =
    "problem in computation - singular value decomposition does not converge";

// Eigenvalues (descending) and unit eigenvectors (columns) of the leading n x n block of S.
// These three pump every 200 rows or eigenvalues; the singular value decompositions never do.
void EigenSymmetric(int n, const Tmatrix& S, TVect& values, Tmatrix& vectors, const WorkPump& pump);
void Tridiagonalize(Tmatrix& a, int n, TVect& d, TVect& e, const WorkPump& pump);
void TridiagonalQL(TVect& d, TVect& e, int n, Tmatrix& z, const WorkPump& pump);

// A (m x n) = U diag(w) Vt. A becomes U (possibly another object); w and V are created when
// null. Singular values end in descending order.
void SvdDecompose(std::unique_ptr<Tmatrix>& A, int m, int n, std::unique_ptr<TVect>& w,
                  std::unique_ptr<Tmatrix>& V);
// The thin decomposition: with k = min(m, n), U (m x k) replaces A (by a new matrix when
// m < n), w has k values and V is n x k (created when null); the first k singular values and
// vectors equal those of SvdDecompose, without the n - m columns that complete V when m < n.
void SvdDecomposeThin(std::unique_ptr<Tmatrix>& A, int m, int n, std::unique_ptr<TVect>& w,
                      std::unique_ptr<Tmatrix>& V);
void SortSingularValues(std::unique_ptr<Tmatrix>& U, int m, int n, TVect& w,
                        std::unique_ptr<Tmatrix>& V);

// Sorts v[1..n] descending; the entries of index (when given) move with the values.
void HeapSortDesc(TVect& v, int n, TiVect* index = nullptr);

double SignOf(double a, double b);
double Pythag(double a, double b);

} // namespace plexwarp
