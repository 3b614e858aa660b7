/*
 * Factors A as L·Lᵀ row by row, then solves L·y = b forward and Lᵀ·x = y backward in a copy. b is
 * written only at the end.
 */
#include "analysis/positive_definite_solve.h"

#include <cmath>
#include <vector>

#include "core/exception.h"
#include "numerics/vector_kernels.h"

namespace plexwarp {

bool SolvePositiveDefinite(const Tmatrix& A, TVect& b) {
  const int n = A.nRows();
  if (A.nCols() != n || A.IsPacked() || b.n() != n)
    throw ElmkException("SolvePositiveDefinite: sizes do not match.");
  const size_t stride = static_cast<size_t>(n);
  std::vector<double> L(stride * stride, 0.0); // lower factor, row by row
  for (int j = 0; j < n; ++j) {
    double* lj = L.data() + j * stride;
    // The diagonal minus the squares already in row j. A zero, negative or NaN pivot returns false
    // before b is touched.
    const double pivot = A.Row(j + 1)[j] - Dot(lj, lj, j);
    if (!(pivot > 0)) return false;
    lj[j] = std::sqrt(pivot);
    for (int i = j + 1; i < n; ++i) {
      double* li = L.data() + i * stride;
      li[j] = (A.Row(i + 1)[j] - Dot(li, lj, j)) / lj[j];
    }
  }
  std::vector<double> x(b.data(), b.data() + n);
  for (int i = 0; i < n; ++i) {
    const double* li = L.data() + i * stride;
    x[i] = (x[i] - Dot(li, x.data(), i)) / li[i];
  }
  // Row i of Lᵀ is column i of L, read at stride.
  for (int i = n - 1; i >= 0; --i) {
    double s = x[i];
    for (int k = i + 1; k < n; ++k)
      s -= L[k * stride + i] * x[k];
    x[i] = s / L[i * stride + i];
  }
  for (int i = 0; i < n; ++i)
    b.data()[i] = x[i];
  return true;
}

} // namespace plexwarp
