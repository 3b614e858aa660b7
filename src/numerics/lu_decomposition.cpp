// LU decomposition (Crout, implicit row scaling), back-substitution and the general inverse.
#include <cmath>
#include <utility>
#include <vector>

#include "core/exception.h"
#include "core/ui_hooks.h"
#include "numerics/kernel_support.h"
#include "numerics/matrix_ops.h"

namespace plexwarp {

namespace {

constexpr double kTiny = 1e-20;

std::vector<double> InverseRowScales(const Tmatrix& A, int n) {
  std::vector<double> scale(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double* row = A.Row(i + 1);
    double big = 0.0;
    for (int j = 0; j < n; ++j)
      big = std::max(big, std::fabs(row[j]));
    if (big == 0.0) throw ElmkException("LUDCMP: Problem in calculation - matrix is singular");
    scale[static_cast<size_t>(i)] = 1.0 / big;
  }
  return scale;
}

} // namespace

void LUDCMP(Tmatrix& A, int n, TiVect& index, double& d) {
  RequireFullBlock(A, n, n, "LUDCMP");
  RequireLength(index, n);
  std::vector<double> scale = InverseRowScales(A, n);
  d = 1.0;
  // Crout's method walks down column j; the column is held in a contiguous buffer while it is
  // reduced so that every inner sum runs along a row. The arithmetic is unchanged.
  std::vector<double> col(static_cast<size_t>(n));
  const size_t ld = static_cast<size_t>(A.nCols());
  double* a = A.data();
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i)
      col[i] = a[i * ld + j];
    for (int i = 0; i < j; ++i) {
      const double* row = a + i * ld;
      double sum = col[i];
      for (int k = 0; k < i; ++k)
        sum -= row[k] * col[k];
      col[i] = sum;
    }
    double big = 0.0;
    int pivot = j;
    for (int i = j; i < n; ++i) {
      const double* row = a + i * ld;
      double sum = col[i];
      for (int k = 0; k < j; ++k)
        sum -= row[k] * col[k];
      col[i] = sum;
      const double candidate = scale[i] * std::fabs(sum);
      if (candidate > big) { // strictly greater: among equal candidates the upper row wins
        big = candidate;
        pivot = i;
      }
    }
    for (int i = 0; i < n; ++i)
      a[i * ld + j] = col[i];
    if (pivot != j) {
      std::swap_ranges(a + pivot * ld, a + pivot * ld + n, a + j * ld);
      d = -d;
      scale[pivot] = scale[j];
    }
    index.data()[j] = pivot + 1;
    double& diagonal = a[j * ld + j];
    if (diagonal == 0.0) diagonal = kTiny;
    if (j < n - 1) {
      const double divisor = diagonal;
      for (int i = j + 1; i < n; ++i)
        a[i * ld + j] /= divisor;
    }
  }
}

void lubksb(const Tmatrix& A, int n, const TiVect& index, TVect& b) {
  RequireFullBlock(A, n, n, "lubksb");
  RequireLength(index, n);
  RequireLength(b, n);
  double* x = b.data();
  const int* perm = index.data();
  for (int i = 0; i < n; ++i)
    if (perm[i] < 1 || perm[i] > b.n()) (void)b.geti(perm[i]);
  int first = -1; // the first row with a non-zero right-hand side; earlier rows add nothing
  for (int i = 0; i < n; ++i) {
    const int ip = perm[i] - 1;
    double sum = x[ip];
    x[ip] = x[i];
    if (first >= 0) {
      const double* row = A.Row(i + 1);
      for (int k = first; k < i; ++k)
        sum -= row[k] * x[k];
    } else if (sum != 0.0) {
      first = i;
    }
    x[i] = sum;
    if ((i + 1) % 200 == 0) PumpMessages();
  }
  for (int i = n - 1; i >= 0; --i) {
    const double* row = A.Row(i + 1);
    double sum = x[i];
    for (int k = i + 1; k < n; ++k)
      sum -= row[k] * x[k];
    if (row[i] == 0.0) throw ElmkException("Error in lubksb: matrix singular, unable to invert.");
    x[i] = sum / row[i];
  }
}

void MatInverse(const Tmatrix& A, std::unique_ptr<Tmatrix>& R) {
  const int n = A.nRows();
  std::unique_ptr<Tmatrix> temp = LeadingBlock(A, n, n, "temp");
  TiVect index(n);
  double d = 0.0;
  LUDCMP(*temp, n, index, d);
  ResultTarget t(R, A.comment + "-inverse", n, n, {&A});
  TVect column(n);
  for (int i = 1; i <= n; ++i) {
    column.Zero();
    column.data()[i - 1] = 1.0;
    lubksb(*temp, n, index, column);
    for (int j = 1; j <= n; ++j)
      t.Row(j)[i - 1] = column.data()[j - 1];
    if (i % 200 == 0) PumpMessages();
  }
  t.Finish(WriteOrder::ColumnByColumn);
}

} // namespace plexwarp
