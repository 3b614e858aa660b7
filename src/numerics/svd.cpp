// Singular value decomposition A = U diag(w) Vt with the values sorted in descending order.
#include <algorithm>
#include <numeric>
#include <vector>

#include "core/exception.h"
#include "core/number_format.h"
#include "numerics/decompositions.h"
#include "numerics/golub_reinsch.h"
#include "numerics/kernel_support.h"
#include "numerics/ordered_product.h"
#include "numerics/vector_kernels.h"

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

// Columns nFirst..M-1 of Q = H_0 H_1 ... H_(N-1) (the left reflectors of a tall M x N
// decomposition) into columns N.. of out: an orthonormal basis of the complement of its left
// singular vectors. With the compact form Q = I - Y T Yt those columns are E - Y (T Y2t), two
// matrix products instead of M - N reflections of every column.
void ComplementColumns(const LeftReflectors& left, int M, int N, double* out, size_t ldOut) {
  const int R = M - N;
  if (R <= 0) return;
  const double* y = left.reflectors.data();
  auto Y = [&](int c) { return y + static_cast<size_t>(c) * M; };
  std::vector<double> T(static_cast<size_t>(N) * N, 0.0), t(static_cast<size_t>(N));
  for (int i = 0; i < N; ++i) {
    const double tau = left.tau[i];
    for (int b = 0; b < i; ++b)
      t[b] = Dot(Y(b) + i, Y(i) + i, M - i);
    for (int a = 0; a < i; ++a) {
      double sum = 0.0;
      for (int b = a; b < i; ++b)
        sum += T[a * N + b] * t[b];
      T[a * N + i] = -tau * sum;
    }
    T[i * N + i] = tau;
  }
  std::vector<double> Z(static_cast<size_t>(N) * R);
  OrderedProduct(N, R, N, {T.data(), static_cast<size_t>(N), 1}, {y + N, static_cast<size_t>(M), 1},
                 Z.data(), R);
  for (double& z : Z)
    z = -z;
  OrderedProduct(M, R, N, {y, 1, static_cast<size_t>(M)}, {Z.data(), static_cast<size_t>(R), 1},
                 out + N, ldOut);
  for (int c = 0; c < R; ++c)
    out[(N + c) * ldOut + N + c] += 1.0;
}

// m < n. The direct algorithm would bidiagonalize an n x n problem of which n - m singular
// values are zero; instead the tall transpose B = At (n x m) is decomposed, B = Ub wb Vbt,
// so A = Vb wb Ubt: U = [Vb | 0] (m x n), w = [wb | 0], V = [Ub | an orthonormal basis of the
// rest] (n x n). The values are sorted before the results are laid out, and the results go to
// new "Left - sorted" and "Right - sorted" matrices exactly when wb was not already descending.
void DecomposeWide(std::unique_ptr<Tmatrix>& A, int m, int n, TVect& w,
                   std::unique_ptr<Tmatrix>& V) {
  std::vector<double> bt(static_cast<size_t>(m) * n);
  for (int r = 0; r < m; ++r)
    std::copy(A->Row(r + 1), A->Row(r + 1) + n, bt.data() + r * n);
  std::vector<double> vbt(static_cast<size_t>(m) * m), qt(static_cast<size_t>(m) * m);
  LeftReflectors left;
  GolubReinschTransposed(bt.data(), n, n, m, w.data(), vbt.data(), qt.data(), &left);
  const bool sorted = Descending(w.data(), m);
  const std::vector<int> order = sorted ? Identity(m) : SortDescending(w, m);
  std::fill(w.data() + m, w.data() + n, 0.0);
  if (!sorted) {
    A = Successor(A, m, n, "Left - sorted");
    V = Successor(V, n, n, "Right - sorted");
  }
  for (int r = 0; r < m; ++r) {
    double* row = A->Row(r + 1);
    for (int i = 0; i < m; ++i)
      row[i] = vbt[static_cast<size_t>(order[i]) * m + r];
    std::fill(row + m, row + n, 0.0);
  }
  const size_t ldV = static_cast<size_t>(V->nCols());
  LeftSingularVectors(bt.data(), n, n, m, qt.data(), order, V->data(), ldV);
  ComplementColumns(left, n, m, V->data(), ldV);
}

} // namespace

void SvdDecompose(std::unique_ptr<Tmatrix>& A, int m, int n, std::unique_ptr<TVect>& w,
                  std::unique_ptr<Tmatrix>& V) {
  if (!A) throw ElmkException("SvdDecompose: there is no matrix to decompose");
  if (m < 0 || n < 0) throw ElmkException(Format("SvdDecompose: invalid size %d x %d", {m, n}));
  RequireFullBlock(*A, m, n, "SvdDecompose");
  if (w)
    RequireLength(*w, n);
  else
    w = std::make_unique<TVect>(n);
  if (V)
    RequireFullBlock(*V, n, n, "SvdDecompose");
  else
    V = std::make_unique<Tmatrix>("Right", Tkind::Rectangular, n, n);
  if (m >= n) {
    DecomposeTall(*A, m, n, *w, *V);
    SortSingularValues(A, m, n, *w, V);
  } else {
    DecomposeWide(A, m, n, *w, V);
  }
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
