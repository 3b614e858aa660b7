#include "numerics/qr_triangle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "numerics/kernel_support.h"
#include "numerics/vector_kernels.h"

namespace plexwarp {

namespace {

// About 128 KB of rows per block: the block and the triangle stay in the second-level cache
// while all n reflections run over them.
int BlockRows(int n) {
  const int rows = 16384 / std::max(n, 1);
  return std::max(32, rows - rows % 8);
}

bool AllZero(const double* x, int rows) {
  return std::all_of(x, x + rows, [](double v) { return v == 0.0; });
}

// Length of the vector (alpha, x[0..rows)); the squares are scaled when they would overflow or
// underflow.
double HeadedNorm(double alpha, const double* x, int rows, double sumOfSquares) {
  const double sum = alpha * alpha + sumOfSquares;
  if (std::isfinite(sum) && sum >= DBL_MIN / DBL_EPSILON) return std::sqrt(sum);
  double scale = std::fabs(alpha);
  for (int i = 0; i < rows; ++i)
    scale = std::max(scale, std::fabs(x[i]));
  if (scale == 0.0 || !std::isfinite(scale)) return scale;
  double scaled = (alpha / scale) * (alpha / scale);
  for (int i = 0; i < rows; ++i)
    scaled += (x[i] / scale) * (x[i] / scale);
  return scale * std::sqrt(scaled);
}

// Reduces the stacked matrix [R; B] to a new upper triangle in R. R is n x n by columns
// (element (i, j) at r[j * n + i]), B is rows x n by columns with column stride ldb. B is
// overwritten.
void ReduceBlock(double* r, int n, double* b, size_t ldb, int rows) {
  for (int k = 0; k < n; ++k) {
    double* v = b + static_cast<size_t>(k) * ldb;
    const double sumOfSquares = Dot(v, v, rows);
    if (sumOfSquares == 0.0 && AllZero(v, rows)) continue; // column k is triangular already
    const double alpha = r[static_cast<size_t>(k) * n + k];
    const double norm = HeadedNorm(alpha, v, rows, sumOfSquares);
    const double beta = alpha >= 0 ? -norm : norm;
    const double tau = (beta - alpha) / beta;
    const double toUnitHead = 1.0 / (alpha - beta);
    for (int i = 0; i < rows; ++i)
      v[i] *= toUnitHead;
    r[static_cast<size_t>(k) * n + k] = beta;
    for (int j = k + 1; j < n; ++j) {
      double* head = r + static_cast<size_t>(j) * n + k;
      double* x = b + static_cast<size_t>(j) * ldb;
      const double s = tau * (*head + Dot(v, x, rows));
      *head -= s;
      Axpy(-s, v, x, rows);
    }
  }
}

} // namespace

std::unique_ptr<Tmatrix> QrTriangle(const Tmatrix& A, int m, int n, const WorkPump& pump) {
  RequireFullBlock(A, m, n, "QrTriangle");
  const int blockRows = BlockRows(n);
  const size_t ldb = static_cast<size_t>(blockRows);
  std::vector<double> r(static_cast<size_t>(n) * n, 0.0);
  std::vector<double> block(ldb * n);
  const size_t ld = static_cast<size_t>(A.nCols());
  for (int first = 0; first < m; first += blockRows) {
    const int rows = std::min(blockRows, m - first);
    TransposeInto(A.Row(first + 1), rows, n, ld, block.data(), ldb);
    ReduceBlock(r.data(), n, block.data(), ldb, rows);
    pump.PumpEvery200(first, first + rows);
  }
  auto R = std::make_unique<Tmatrix>("R", Tkind::Rectangular, n, n);
  for (int i = 0; i < n; ++i)
    for (int j = i; j < n; ++j)
      R->Row(i + 1)[j] = r[static_cast<size_t>(j) * n + i];
  return R;
}

} // namespace plexwarp
