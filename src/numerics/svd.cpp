// Singular value decomposition A = U diag(w) Vt with the values sorted in descending order.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/exception.h"
#include "core/number_format.h"
#include "numerics/decompositions.h"
#include "numerics/golub_reinsch.h"
#include "numerics/kernel_support.h"
#include "numerics/ordered_product.h"

namespace plexwarp {

namespace {

bool Descending(const double* w, int n) {
  for (int i = 0; i + 1 < n; ++i)
    if (!(w[i] >= w[i + 1])) return false;
  return true;
}

// The matrix that replaces old under a new name: a new object, which takes over the storage of
// old when that has the same kind and size (the values are rewritten by the caller), so that a
// large result is not allocated and cleared twice.
std::unique_ptr<Tmatrix> Successor(std::unique_ptr<Tmatrix>& old, int rows, int cols,
                                   const char* comment) {
  if (old->kind() != Tkind::Rectangular || old->nRows() != rows || old->nCols() != cols)
    return std::make_unique<Tmatrix>(comment, Tkind::Rectangular, rows, cols);
  auto fresh = std::make_unique<Tmatrix>(std::move(*old));
  old.reset();
  fresh->comment = comment;
  fresh->RowLabs.reset();
  fresh->ColLabs.reset();
  fresh->nc = false;
  fresh->Missing = 999;
  return fresh;
}

// Replaces m with a new matrix "comment" whose column i is column order[i] (from 0) of m.
void PermuteColumns(std::unique_ptr<Tmatrix>& m, int rows, int cols, const std::vector<int>& order,
                    const char* comment) {
  const Tmatrix* old = m.get();
  std::unique_ptr<Tmatrix> fresh = Successor(m, rows, cols, comment);
  const bool sameStorage = !m; // the successor took over the storage
  std::vector<double> row(static_cast<size_t>(cols));
  for (int r = 1; r <= rows; ++r) {
    const double* src = sameStorage ? fresh->Row(r) : old->Row(r);
    std::copy(src, src + cols, row.begin());
    double* dst = fresh->Row(r);
    for (int i = 0; i < cols; ++i)
      dst[i] = row[order[i]];
  }
  m = std::move(fresh);
}

// Sorts w[0..n-1] descending and returns, for every new position, the old one.
std::vector<int> SortDescending(TVect& w, int n) {
  TiVect index(n);
  std::iota(index.data(), index.data() + n, 1);
  HeapSortDesc(w, n, &index);
  std::vector<int> order(index.data(), index.data() + n);
  for (int& o : order)
    --o;
  return order;
}

std::vector<int> Identity(int n) {
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  return order;
}

// m >= n: the textbook case.
void DecomposeTall(Tmatrix& A, int m, int n, TVect& w, Tmatrix& V) {
  std::vector<double> at(static_cast<size_t>(n) * m);
  TransposeInto(A.data(), m, n, A.nCols(), at.data(), m);
  std::vector<double> vt(static_cast<size_t>(n) * n), qt(static_cast<size_t>(n) * n);
  GolubReinschTransposed(at.data(), m, m, n, w.data(), vt.data(), qt.data());
  LeftSingularVectors(at.data(), m, m, n, qt.data(), Identity(n), A.data(), A.nCols());
  TransposeInto(vt.data(), n, n, n, V.data(), V.nCols());
}

// Completes the n x m matrix G with orthonormal columns, held in the first m columns of g
// (row stride ld), to an orthogonal n x n matrix: fills columns m..n-1 with an orthonormal
// basis of the complement of its columns.
// Turn G by an m x m rotation so that its top block C = G1 Y Xt = X diag(s) Xt (from the SVD
// G1 = X diag(s) Yt) is symmetric, and S = G2 Y Xt; then the completion is
// [-St; I - S (I + C)^-1 St] = [-St; I - F Ft] with F = G2 Y diag(1 + s)^(-1/2). The large
// block is symmetric, so only its lower triangle is summed: the n - m columns cost about
// (n - m)^2 m / 2 multiply-adds, half of what a product of Householder reflections costs.
void CompleteOrthogonalColumns(double* g, size_t ld, int n, int m) {
  const int R = n - m;
  if (R <= 0) return;
  const size_t mm = static_cast<size_t>(m);
  std::vector<double> g1t(mm * m), yt(mm * m), qt(mm * m), x(mm * m), s(mm);
  TransposeInto(g, m, m, ld, g1t.data(), mm);
  GolubReinschTransposed(g1t.data(), mm, m, m, s.data(), yt.data(), qt.data());
  LeftSingularVectors(g1t.data(), mm, m, m, qt.data(), Identity(m), x.data(), mm);
  std::vector<double> g2y(static_cast<size_t>(R) * m), st(mm * R);
  const MatrixView g2{g + mm * ld, ld, 1};
  OrderedProduct(R, m, m, g2, {yt.data(), 1, mm}, g2y.data(), mm, false, nullptr);
  // St = X (G2 Y)t: the top block of the completion is -St.
  OrderedProduct(m, R, m, {x.data(), mm, 1}, {g2y.data(), 1, mm}, st.data(), R, false, nullptr);
  for (int r = 0; r < m; ++r)
    for (int c = 0; c < R; ++c)
      g[r * ld + m + c] = -st[static_cast<size_t>(r) * R + c];
  std::vector<double>& f = g2y;
  for (int r = 0; r < R; ++r)
    for (int c = 0; c < m; ++c)
      f[static_cast<size_t>(r) * m + c] /= std::sqrt(1.0 + s[c]);
  double* lower = g + mm * ld + m;
  OrderedProduct(R, R, m, {f.data(), mm, 1}, {f.data(), 1, mm}, lower, ld, true, nullptr);
  // I - F Ft from the lower triangle, mirrored tile by tile to stay in cache.
  constexpr int kTile = 64;
  for (int r0 = 0; r0 < R; r0 += kTile)
    for (int c0 = 0; c0 <= r0; c0 += kTile)
      for (int r = r0; r < std::min(R, r0 + kTile); ++r)
        for (int c = c0; c < std::min(r + 1, c0 + kTile); ++c) {
          const double value = (r == c ? 1.0 : 0.0) - lower[r * ld + c];
          lower[r * ld + c] = value;
          lower[c * ld + r] = value;
        }
}

// m < n. The direct algorithm would bidiagonalize an n x n problem of which n - m singular
// values are zero; instead the tall transpose B = At (n x m) is decomposed, B = Ub wb Vbt,
// so A = Vb wb Ubt: U = [Vb | 0] (m x n), w = [wb | 0], V = [Ub | an orthonormal basis of the
// rest] (n x n). The values are sorted before the results are laid out, and the results go to
// new "Left - sorted" and "Right - sorted" matrices exactly when wb was not already descending.
// The thin form stops at U = Vb (m x m, always a new matrix: A is m x n), w = wb and V = Ub
// (n x m).
void DecomposeWide(std::unique_ptr<Tmatrix>& A, int m, int n, TVect& w, std::unique_ptr<Tmatrix>& V,
                   bool thin) {
  std::vector<double> bt(static_cast<size_t>(m) * n);
  for (int r = 0; r < m; ++r)
    std::copy(A->Row(r + 1), A->Row(r + 1) + n, bt.data() + r * n);
  std::vector<double> vbt(static_cast<size_t>(m) * m), qt(static_cast<size_t>(m) * m);
  GolubReinschTransposed(bt.data(), n, n, m, w.data(), vbt.data(), qt.data());
  const bool sorted = Descending(w.data(), m);
  const std::vector<int> order = sorted ? Identity(m) : SortDescending(w, m);
  const int columns = thin ? m : n;
  if (!thin) std::fill(w.data() + m, w.data() + n, 0.0);
  if (thin)
    A = std::make_unique<Tmatrix>(sorted ? "Left" : "Left - sorted", Tkind::Rectangular, m, m);
  else if (!sorted)
    A = Successor(A, m, n, "Left - sorted");
  if (!sorted) V = Successor(V, n, columns, "Right - sorted");
  for (int r = 0; r < m; ++r) {
    double* row = A->Row(r + 1);
    for (int i = 0; i < m; ++i)
      row[i] = vbt[static_cast<size_t>(order[i]) * m + r];
    std::fill(row + m, row + columns, 0.0);
  }
  const size_t ldV = static_cast<size_t>(V->nCols());
  LeftSingularVectors(bt.data(), n, n, m, qt.data(), order, V->data(), ldV);
  if (!thin) CompleteOrthogonalColumns(V->data(), ldV, n, m);
}

// The checks and defaults shared by the full and the thin decomposition: w of `values` entries
// and V of n x `columns` are created when missing.
void PrepareSvd(std::unique_ptr<Tmatrix>& A, int m, int n, std::unique_ptr<TVect>& w, int values,
                std::unique_ptr<Tmatrix>& V, int columns) {
  if (!A) throw ElmkException("SvdDecompose: there is no matrix to decompose");
  if (m < 0 || n < 0) throw ElmkException(Format("SvdDecompose: invalid size %d x %d", {m, n}));
  RequireFullBlock(*A, m, n, "SvdDecompose");
  if (w)
    RequireLength(*w, values);
  else
    w = std::make_unique<TVect>(values);
  if (V)
    RequireFullBlock(*V, n, columns, "SvdDecompose");
  else
    V = std::make_unique<Tmatrix>("Right", Tkind::Rectangular, n, columns);
}

} // namespace

void SvdDecompose(std::unique_ptr<Tmatrix>& A, int m, int n, std::unique_ptr<TVect>& w,
                  std::unique_ptr<Tmatrix>& V) {
  PrepareSvd(A, m, n, w, n, V, n);
  if (m >= n) {
    DecomposeTall(*A, m, n, *w, *V);
    SortSingularValues(A, m, n, *w, V);
  } else {
    DecomposeWide(A, m, n, *w, V, false);
  }
}

void SvdDecomposeThin(std::unique_ptr<Tmatrix>& A, int m, int n, std::unique_ptr<TVect>& w,
                      std::unique_ptr<Tmatrix>& V) {
  if (m >= n) return SvdDecompose(A, m, n, w, V);
  PrepareSvd(A, m, n, w, m, V, m);
  DecomposeWide(A, m, n, *w, V, true);
}

void SortSingularValues(std::unique_ptr<Tmatrix>& U, int m, int n, TVect& w,
                        std::unique_ptr<Tmatrix>& V) {
  RequireLength(w, n);
  if (Descending(w.data(), n)) return;
  if (!U || !V) throw ElmkException("SortSingularValues: a vector matrix is missing");
  RequireFullBlock(*U, m, n, "SortSingularValues");
  RequireFullBlock(*V, n, n, "SortSingularValues");
  const std::vector<int> order = SortDescending(w, n);
  PermuteColumns(U, m, n, order, "Left - sorted");
  PermuteColumns(V, n, n, order, "Right - sorted");
}

} // namespace plexwarp
