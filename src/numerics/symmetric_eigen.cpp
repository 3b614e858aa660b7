// Eigen decomposition of a real symmetric matrix: Householder reduction to tridiagonal form,
// then QL iterations with implicit shifts, then a descending sort.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/exception.h"
#include "numerics/decompositions.h"
#include "numerics/kernel_support.h"
#include "numerics/ordered_product.h"
#include "numerics/rotation_queue.h"
#include "numerics/tridiagonal.h"
#include "numerics/vector_kernels.h"

namespace plexwarp {

namespace {

// Row i (1-based) of the leading block of a.
struct Rows {
  double* base;
  size_t ld;
  double* operator()(int i) const { return base + static_cast<size_t>(i - 1) * ld; }
};

// p[1..l] = (lower triangle of a[1..l][1..l], mirrored) * u, with u = row i of a.
// Walking the rows instead of the columns of the lower triangle: p[j] first takes the terms of
// row j in increasing order, then those of the rows below it in increasing order, which are
// exactly the terms and the order of the column-wise sum. With partialSums the row's own terms
// are summed in four interleaved partial sums (Dot), which runs at the speed of the memory and
// changes the result within rounding.
void SymmetricTimes(const Rows& a, int l, const double* u, double* p, bool partialSums) {
  for (int j = 1; j <= l; ++j) {
    const double* row = a(j);
    const double uj = u[j - 1];
    double dot = 0.0;
    if (partialSums) {
      dot = Dot(row, u, j);
    } else {
      for (int k = 0; k < j; ++k)
        dot += row[k] * u[k];
    }
    p[j] = dot;
    for (int k = 0; k < j - 1; ++k)
      p[k + 1] += row[k] * uj;
  }
}

// One Householder step: annihilates row i left of its subdiagonal; returns h (0 when the row
// is already reduced). e is 1-based here.
double ReduceRow(const Rows& a, int i, double* e, bool partialSums) {
  const int l = i - 1;
  double* u = a(i);
  if (l == 1) {
    e[i] = u[0];
    return 0.0;
  }
  double scale = 0.0;
  for (int k = 0; k < l; ++k)
    scale += std::fabs(u[k]);
  if (scale == 0.0) {
    e[i] = u[l - 1];
    return 0.0;
  }
  double h = 0.0;
  for (int k = 0; k < l; ++k) {
    u[k] /= scale;
    h += u[k] * u[k];
  }
  double f = u[l - 1];
  double g = -SignOf(std::sqrt(h), f);
  e[i] = scale * g;
  h -= f * g;
  u[l - 1] = f - g;
  for (int j = 1; j <= l; ++j)
    a(j)[i - 1] = u[j - 1] / h;
  SymmetricTimes(a, l, u, e, partialSums);
  f = 0.0;
  for (int j = 1; j <= l; ++j) {
    e[j] /= h;
    f += e[j] * u[j - 1];
  }
  const double hh = f / (h + h);
  for (int j = 1; j <= l; ++j) {
    f = u[j - 1];
    g = e[j] - hh * f;
    e[j] = g;
    double* row = a(j);
    for (int k = 0; k < j; ++k)
      row[k] -= (f * e[k + 1] + g * u[k]);
  }
  return h;
}

// Every step of the reduction, n down to 2. Afterwards row i (1-based) of a holds in its first
// i - 1 entries the vector u of step i, whose reflection is I - u ut / h[i] (none when h[i] is
// 0), the diagonal of a is that of the tridiagonal matrix and e[2..n] its off-diagonal.
// partialSums: see SymmetricTimes.
void ReduceAll(const Rows& a, int n, double* h, double* e, bool partialSums, const WorkPump& pump) {
  for (int i = n; i >= 2; --i) {
    h[i] = ReduceRow(a, i, e, partialSums);
    if (i % 200 == 0) pump.Pump();
  }
  h[1] = 0.0;
  e[1] = 0.0;
}

// Builds the orthogonal matrix of the reduction in a; d[i] (1-based) holds h of step i on entry
// and the diagonal on return.
void AccumulateReduction(const Rows& a, int n, double* d) {
  std::vector<double> g(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const int l = i - 1;
    double* ri = a(i);
    if (d[i] != 0.0) {
      // g[j] = sum over k of a[i][k] a[k][j], built row by row in increasing k (the same terms
      // in the same order as the column-wise sum); then a[k][j] -= g[j] a[k][i].
      std::fill(g.begin(), g.begin() + l, 0.0);
      for (int k = 1; k <= l; ++k) {
        const double* rk = a(k);
        const double aik = ri[k - 1];
        for (int j = 0; j < l; ++j)
          g[j] += aik * rk[j];
      }
      for (int k = 1; k <= l; ++k) {
        double* rk = a(k);
        const double aki = rk[i - 1];
        for (int j = 0; j < l; ++j)
          rk[j] -= g[j] * aki;
      }
    }
    d[i] = ri[i - 1];
    ri[i - 1] = 1.0;
    for (int j = 1; j <= l; ++j)
      a(j)[i - 1] = ri[j - 1] = 0.0;
  }
}

} // namespace

// The QL iterations on the tridiagonal matrix (d, e), 0-based. zT holds the transposed
// eigenvector matrix: column k of z is row k of zT, so every rotation of two columns of z runs
// along two rows. An eigenvalue that does not converge in 30 iterations fails the
// decomposition: unfinished eigenvalues must never pass for results.
void TridiagonalQLColumns(double* d, double* e, int n, double* zT, size_t ld,
                          const WorkPump& pump) {
  if (n < 2) return;
  for (int i = 1; i < n; ++i)
    e[i - 1] = e[i];
  e[n - 1] = 0.0;
  RotationQueue rotations(zT, ld, n);
  for (int l = 0; l < n; ++l) {
    if ((l + 1) % 200 == 0) pump.Pump();
    int iterations = 0;
    for (;;) {
      int m = l;
      for (; m < n - 1; ++m) {
        const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
        if (std::fabs(e[m]) + dd == dd) break;
      }
      if (m == l) break;
      if (iterations == 30) throw ElmkException(kEigenNotConverged);
      ++iterations;
      double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
      double r = std::sqrt(g * g + 1.0);
      g = d[m] - d[l] + e[l] / (g + SignOf(r, g));
      double s = 1.0;
      double c = 1.0;
      double p = 0.0;
      for (int i = m - 1; i >= l; --i) {
        const double f = s * e[i];
        const double b = c * e[i];
        if (std::fabs(f) >= std::fabs(g)) {
          c = g / f;
          r = std::sqrt(c * c + 1.0);
          e[i + 1] = f * r;
          s = 1.0 / r;
          c *= s;
        } else {
          s = f / g;
          r = std::sqrt(s * s + 1.0);
          e[i + 1] = g * r;
          c = 1.0 / r;
          s *= c;
        }
        g = d[i + 1] - p;
        r = (d[i] - g) * s + 2.0 * c * b;
        p = s * r;
        d[i + 1] = g + p;
        g = c * r - b;
        // z[k][i+1] = s z[k][i] + c z[k][i+1], z[k][i] = c z[k][i] - s z[k][i+1]
        rotations.Add(i, i + 1, c, -s);
      }
      d[l] -= p;
      e[l] = g;
      e[m] = 0.0;
    }
  }
}

void Tridiagonalize(Tmatrix& a, int n, TVect& d, TVect& e, const WorkPump& pump) {
  RequireFullBlock(a, n, n, "Tridiagonalize");
  RequireLength(d, n);
  RequireLength(e, n);
  if (n <= 0) return;
  const Rows rows{a.data(), static_cast<size_t>(a.nCols())};
  // The steps index d and e from 1, as the reduction is usually written.
  std::vector<double> d1(static_cast<size_t>(n) + 1), e1(static_cast<size_t>(n) + 1);
  ReduceAll(rows, n, d1.data(), e1.data(), false, pump);
  AccumulateReduction(rows, n, d1.data());
  std::copy(d1.begin() + 1, d1.end(), d.data());
  std::copy(e1.begin() + 1, e1.end(), e.data());
}

void TridiagonalQL(TVect& d, TVect& e, int n, Tmatrix& z, const WorkPump& pump) {
  RequireLength(d, n);
  RequireLength(e, n);
  RequireFullBlock(z, n, n, "TridiagonalQL");
  if (n < 2) return;
  const size_t ld = static_cast<size_t>(z.nCols());
  std::vector<double> zT(static_cast<size_t>(n) * n);
  TransposeInto(z.data(), n, n, ld, zT.data(), n);
  TridiagonalQLColumns(d.data(), e.data(), n, zT.data(), n, pump);
  TransposeInto(zT.data(), n, n, n, z.data(), ld);
}

namespace {

// From this order on the tridiagonal matrix is decomposed by divide and conquer, and the
// reduction's reflections are applied to its eigenvectors in blocks, so that nearly all the
// arithmetic is the blocked matrix product; below it the QL iterations rotate the accumulated
// transformation itself. Both give the decomposition to rounding (the vectors up to sign), the
// first in a fraction of the time for large matrices.
constexpr int kDivideAndConquerFrom = 200;

// z (n x n, by columns) := P_n ... P_3 P_2 z for the reflections P_i = I - u_i u_it / h[i] that
// ReduceAll leaves in a. The reflections go in blocks of kBlock in the compact form
// P_first ... P_last = I - V T Vt (T upper triangular), so the block applies as
// z - V (Tt (Vt z)), on strips of columns of z.
void ApplyReflections(const Rows& a, int n, const double* h, double* z, size_t ldz) {
  constexpr int kBlock = 32;
  constexpr int kStrip = 256;
  const size_t nn = static_cast<size_t>(n);
  std::vector<double> vt(kBlock * nn), t(kBlock * kBlock), w(kBlock * kStrip), ct(kStrip * nn);
  std::vector<double> dots(kBlock);
  for (int first = 2; first <= n; first += kBlock) {
    const int last = std::min(n, first + kBlock - 1);
    const int k = last - first + 1;
    const int len = last - 1; // the reflections touch rows 0 .. last - 2
    const size_t ld = static_cast<size_t>(len);
    for (int j = 0; j < k; ++j) {
      double* v = vt.data() + j * ld;
      const int i = first + j;
      std::fill(v, v + len, 0.0);
      if (h[i] != 0.0) std::copy(a(i), a(i) + i - 1, v);
      // Column j of T: tau on the diagonal, -tau T (Vt v) above it.
      const double tau = h[i] != 0.0 ? 1.0 / h[i] : 0.0;
      for (int q = 0; q < j; ++q) {
        const double* vq = vt.data() + q * ld;
        double dot = 0.0;
        for (int r = 0; r < len; ++r)
          dot += vq[r] * v[r];
        dots[q] = dot;
      }
      for (int q = 0; q < j; ++q) {
        double sum = 0.0;
        for (int m = q; m < j; ++m)
          sum += t[q * kBlock + m] * dots[m];
        t[q * kBlock + j] = -tau * sum;
      }
      t[j * kBlock + j] = tau;
    }
    for (int c0 = 0; c0 < n; c0 += kStrip) {
      const int cols = std::min(kStrip, n - c0);
      double* zs = z + c0 * ldz;
      // w = Vt z (k x cols), then w := Tt w in place, from the last row up.
      OrderedProduct(k, cols, len, {vt.data(), ld, 1}, {zs, 1, ldz}, w.data(), kStrip, false,
                     nullptr);
      for (int j = k - 1; j >= 0; --j)
        for (int c = 0; c < cols; ++c) {
          double sum = 0.0;
          for (int q = 0; q <= j; ++q)
            sum += t[q * kBlock + j] * w[q * kStrip + c];
          w[j * kStrip + c] = sum;
        }
      // (V w)t, column by column of z: z -= it.
      OrderedProduct(cols, len, k, {w.data(), 1, kStrip}, {vt.data(), ld, 1}, ct.data(), ld, false,
                     nullptr);
      for (int c = 0; c < cols; ++c) {
        double* column = zs + c * ldz;
        const double* update = ct.data() + c * ld;
        for (int r = 0; r < len; ++r)
          column[r] -= update[r];
      }
    }
  }
}

// The decomposition of the leading n x n block of work (row stride n), which it overwrites:
// eigenvalues descending into d, eigenvectors as columns into out (row stride ld).
void DecomposeLarge(double* work, int n, double* d, double* out, size_t ld, const WorkPump& pump) {
  const size_t nn = static_cast<size_t>(n);
  const Rows rows{work, nn};
  std::vector<double> h(nn + 1), e(nn + 1);
  ReduceAll(rows, n, h.data(), e.data(), true, pump);
  for (int i = 1; i <= n; ++i)
    d[i - 1] = rows(i)[i - 1];
  // The eigenvectors by columns; divide and conquer writes every element.
  const auto z = std::make_unique_for_overwrite<double[]>(nn * nn);
  TridiagonalDivideConquer(d, e.data() + 2, n, z.get(), nn, pump);
  ApplyReflections(rows, n, h.data(), z.get(), nn);
  // Descending: the last column first.
  std::reverse(d, d + n);
  constexpr int kTile = 32;
  for (int r0 = 0; r0 < n; r0 += kTile)
    for (int c0 = 0; c0 < n; c0 += kTile)
      for (int r = r0; r < std::min(n, r0 + kTile); ++r)
        for (int c = c0; c < std::min(n, c0 + kTile); ++c)
          out[r * ld + c] = z[(n - 1 - c) * nn + r];
}

} // namespace

void EigenSymmetric(int n, const Tmatrix& S, TVect& values, Tmatrix& vectors,
                    const WorkPump& pump) {
  if (n <= 0) return;
  RequireLength(values, n);
  std::unique_ptr<Tmatrix> work = LeadingBlock(S, n, n, "Bending energy matrix", Tkind::dSymmetric);
  const bool direct = !vectors.IsPacked() && vectors.nRows() >= n && vectors.nCols() >= n;
  if (n >= kDivideAndConquerFrom) {
    if (direct) {
      DecomposeLarge(work->data(), n, values.data(), vectors.data(),
                     static_cast<size_t>(vectors.nCols()), pump);
      return;
    }
    std::vector<double> out(static_cast<size_t>(n) * n);
    DecomposeLarge(work->data(), n, values.data(), out.data(), n, pump);
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i)
        vectors.Putij(j, i, out[static_cast<size_t>(j - 1) * n + i - 1]);
    return;
  }
  TVect e(n);
  Tridiagonalize(*work, n, values, e, pump);
  std::vector<double> zT(static_cast<size_t>(n) * n);
  TransposeInto(work->data(), n, n, n, zT.data(), n);
  work.reset();
  TridiagonalQLColumns(values.data(), e.data(), n, zT.data(), n, pump);
  TiVect index(n);
  for (int i = 0; i < n; ++i)
    index.data()[i] = i + 1;
  HeapSortDesc(values, n, &index);
  // Column i of the result is the eigenvector of the i-th largest eigenvalue.
  for (int i = 1; i <= n; ++i) {
    const double* column = zT.data() + static_cast<size_t>(index.data()[i - 1] - 1) * n;
    for (int j = 1; j <= n; ++j) {
      if (direct)
        vectors.Row(j)[i - 1] = column[j - 1];
      else
        vectors.Putij(j, i, column[j - 1]);
    }
  }
}

} // namespace plexwarp
