// LU decomposition (Crout, implicit row scaling), back-substitution and the general inverse.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/exception.h"
#include "numerics/kernel_support.h"
#include "numerics/lu_inverse.h"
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

// Columns of the right-hand side solved together: a panel of n rows of this width stays in the
// second-level cache while the factors stream past it once.
constexpr int kPanel = 32;

// row[0..w) -= sum over k in [from, to) of factor[k] * source[k * ld .. k * ld + w). The sums
// run in chunks of eight columns held in registers while the source rows go by.
void SubtractRows(double* row, const double* factor, const double* source, size_t ld, int from,
                  int to, int w) {
  int c = 0;
  for (; c + 8 <= w; c += 8) {
    double acc[8];
    for (int t = 0; t < 8; ++t)
      acc[t] = row[c + t];
    for (int k = from; k < to; ++k) {
      const double f = factor[k];
      const double* in = source + static_cast<size_t>(k) * ld + c;
      for (int t = 0; t < 8; ++t)
        acc[t] -= f * in[t];
    }
    for (int t = 0; t < 8; ++t)
      row[c + t] = acc[t];
  }
  for (; c < w; ++c) {
    double sum = row[c];
    for (int k = from; k < to; ++k)
      sum -= factor[k] * source[static_cast<size_t>(k) * ld + c];
    row[c] = sum;
  }
}

// Solves A X = (columns c0 .. c0 + w of the identity) in the panel (row r at r * kPanel).
void SolvePanel(const Tmatrix& lu, int n, const int* perm, int c0, int w, double* panel) {
  std::fill(panel, panel + static_cast<size_t>(n) * kPanel, 0.0);
  for (int j = 0; j < w; ++j)
    panel[static_cast<size_t>(c0 + j) * kPanel + j] = 1.0;
  // The row interchanges in the order of the decomposition, as lubksb applies them.
  for (int i = 0; i < n; ++i) {
    const int ip = perm[i] - 1;
    if (ip != i)
      std::swap_ranges(panel + static_cast<size_t>(i) * kPanel,
                       panel + static_cast<size_t>(i) * kPanel + w,
                       panel + static_cast<size_t>(ip) * kPanel);
  }
  // Rows above the first non-zero one stay zero in the forward substitution.
  int first = 0;
  while (first < n && std::all_of(panel + static_cast<size_t>(first) * kPanel,
                                  panel + static_cast<size_t>(first) * kPanel + w,
                                  [](double v) { return v == 0.0; }))
    ++first;
  for (int i = first + 1; i < n; ++i)
    SubtractRows(panel + static_cast<size_t>(i) * kPanel, lu.Row(i + 1), panel, kPanel, first, i,
                 w);
  for (int i = n - 1; i >= 0; --i) {
    const double* factors = lu.Row(i + 1);
    double* row = panel + static_cast<size_t>(i) * kPanel;
    SubtractRows(row, factors, panel, kPanel, i + 1, n, w);
    for (int c = 0; c < w; ++c)
      row[c] /= factors[i];
  }
}

} // namespace

void InverseFromLU(const Tmatrix& lu, int n, const TiVect& index, Tmatrix& inverse,
                   const WorkPump& pump) {
  RequireFullBlock(lu, n, n, "lubksb");
  RequireLength(index, n);
  RequireFullBlock(inverse, n, n, "lubksb");
  const int* perm = index.data();
  for (int i = 0; i < n; ++i) {
    if (perm[i] < 1 || perm[i] > n) (void)TVect(n).geti(perm[i]); // lubksb's range error
    if (lu.Row(i + 1)[i] == 0.0)
      throw ElmkException("Error in lubksb: matrix singular, unable to invert.");
  }
  std::vector<double> panel(static_cast<size_t>(n) * kPanel);
  for (int c0 = 0; c0 < n; c0 += kPanel) {
    const int w = std::min(kPanel, n - c0);
    SolvePanel(lu, n, perm, c0, w, panel.data());
    for (int r = 0; r < n; ++r)
      std::copy(panel.data() + static_cast<size_t>(r) * kPanel,
                panel.data() + static_cast<size_t>(r) * kPanel + w, inverse.Row(r + 1) + c0);
    pump.Pump();
  }
}

namespace {

// Columns decomposed together: the rows of U in this band are read once per row below it.
constexpr int kBand = 32;

// Decomposes columns j0 .. j1 - 1 (already updated by the bands before them) with the pivot
// choice of Crout's method with implicit row scaling: the largest scale[i] * |a[i][j]|, the
// upper row among equal ones. Rows are swapped whole.
void DecomposeBand(double* a, size_t ld, int n, int j0, int j1, std::vector<double>& scale,
                   int* index, double& d) {
  for (int j = j0; j < j1; ++j) {
    double big = 0.0;
    int pivot = j;
    for (int i = j; i < n; ++i) {
      const double candidate = scale[i] * std::fabs(a[i * ld + j]);
      if (candidate > big) {
        big = candidate;
        pivot = i;
      }
    }
    if (pivot != j) {
      std::swap_ranges(a + pivot * ld, a + pivot * ld + n, a + j * ld);
      d = -d;
      scale[pivot] = scale[j];
    }
    index[j] = pivot + 1;
    double& diagonal = a[j * ld + j];
    if (diagonal == 0.0) diagonal = kTiny;
    if (j == n - 1) break;
    const double divisor = diagonal;
    const double* rowJ = a + j * ld;
    for (int i = j + 1; i < n; ++i) {
      double* row = a + i * ld;
      row[j] /= divisor;
      const double f = row[j];
      for (int c = j + 1; c < j1; ++c)
        row[c] -= f * rowJ[c];
    }
  }
}

} // namespace

// Organised in bands of columns (a right-looking blocked form of Crout's method): the pivots are
// chosen by the same rule from the same values up to rounding, and the factors equal Crout's to
// rounding, but the trailing rows are updated a band at a time while the band's rows of U stay
// in the cache, instead of reading the whole matrix once per column.
void LUDCMP(Tmatrix& A, int n, TiVect& index, double& d) {
  RequireFullBlock(A, n, n, "LUDCMP");
  RequireLength(index, n);
  std::vector<double> scale = InverseRowScales(A, n);
  d = 1.0;
  const size_t ld = static_cast<size_t>(A.nCols());
  double* a = A.data();
  for (int j0 = 0; j0 < n; j0 += kBand) {
    const int j1 = std::min(n, j0 + kBand);
    DecomposeBand(a, ld, n, j0, j1, scale, index.data(), d);
    if (j1 == n) break;
    // The band's rows of U right of the band: forward substitution with the unit L of the band.
    for (int r = j0 + 1; r < j1; ++r)
      SubtractRows(a + r * ld + j1, a + r * ld, a + j1, ld, j0, r, n - j1);
    // Every row below the band loses its band part.
    for (int i = j1; i < n; ++i)
      SubtractRows(a + i * ld + j1, a + i * ld, a + j1, ld, j0, j1, n - j1);
  }
}

void lubksb(const Tmatrix& A, int n, const TiVect& index, TVect& b, const WorkPump& pump) {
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
    if ((i + 1) % 200 == 0) pump.Pump();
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

void MatInverse(const Tmatrix& A, std::unique_ptr<Tmatrix>& R, const WorkPump& pump) {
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
    lubksb(*temp, n, index, column, pump);
    for (int j = 1; j <= n; ++j)
      t.Row(j)[i - 1] = column.data()[j - 1];
    if (i % 200 == 0) pump.Pump();
  }
  t.Finish(WriteOrder::ColumnByColumn);
}

} // namespace plexwarp
