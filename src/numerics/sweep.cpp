// The sweep operator: the projector onto the complement of the column space of A.
#include "core/exception.h"
#include "numerics/matrix_ops.h"

namespace plexwarp {

void MatSweep(const Tmatrix& A, std::unique_ptr<Tmatrix>& S, const WorkPump& pump) {
  const int n = A.nRows();
  // A wide A, with fewer rows than columns, is rejected before any work.
  if (n < A.nCols()) throw ElmkException("Matrix wrong size (sweep A).");
  if (S && (S->nRows() != n || S->nCols() != n))
    throw ElmkException("Result matrix wrong size (sweep A).");
  std::unique_ptr<Tmatrix> gram;
  MatMultAtA(A, gram, pump);
  std::unique_ptr<Tmatrix> gramInverse;
  MatInverse(*gram, gramInverse, pump);
  gram.reset();
  if (!S) S = std::make_unique<Tmatrix>("sweep matrix", Tkind::Rectangular, n, n);
  // S first holds P = A (AtA)^-1 At, the projector onto the column space of A.
  MatMultABAt(A, *gramInverse, S, pump);
  Tmatrix& s = *S;
  // Turns P into I - P from its lower triangle and diagonal, writing each negated off-diagonal
  // value to both halves; a diagonal of 0.25 becomes 0.75.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      const double v = -s.Getij(i, j);
      s.Putij(i, j, v);
      s.Putij(j, i, v);
    }
    s.Putij(i, i, 1.0 - s.Getij(i, i));
  }
}

} // namespace plexwarp
