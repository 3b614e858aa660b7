// Divide and conquer for the eigen decomposition of a symmetric tridiagonal matrix (Cuppen's
// method with the deflation and the stable eigenvectors of Gu and Eisenstat).
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "core/exception.h"
#include "numerics/decompositions.h"
#include "numerics/ordered_product.h"
#include "numerics/tridiagonal.h"

namespace plexwarp {

namespace {

constexpr int kLeafSize = 32; // blocks up to this size go to the QL iterations
constexpr double kEps = std::numeric_limits<double>::epsilon() / 2; // unit roundoff

// Buffers of one decomposition, sized for the whole matrix and shared by every merge. The large
// ones are not cleared: every merge writes what it reads.
struct Workspace {
  Workspace(int n, const WorkPump& pump_)
      : pump(pump_), product(Square(n)), gathered(Square(n)), secular(Square(n)), coupling(n),
        pole(n), weight(n), root(n), hat(n), qlE(kLeafSize), kind(n), order(n), kept(n),
        deflated(n) {}
  static std::unique_ptr<double[]> Square(int n) {
    return std::make_unique_for_overwrite<double[]>(static_cast<size_t>(n) * n);
  }
  const WorkPump& pump;
  std::unique_ptr<double[]> product;  // merged eigenvectors, by columns
  std::unique_ptr<double[]> gathered; // the halves' eigenvectors that the product needs
  std::unique_ptr<double[]> secular;  // eigenvectors of the rank-one problem, then their rows
  std::vector<double> coupling;       // the vector of the rank-one term
  std::vector<double> pole, weight, root, hat;
  std::vector<double> qlE;
  std::vector<int> kind, order, kept, deflated;
};

void SortAscending(double* d, int n, double* z, size_t ldz) {
  for (int i = 0; i + 1 < n; ++i) {
    int least = i;
    for (int j = i + 1; j < n; ++j)
      if (d[j] < d[least]) least = j;
    if (least == i) continue;
    std::swap(d[i], d[least]);
    std::swap_ranges(z + i * ldz, z + i * ldz + n, z + least * ldz);
  }
}

// A block small enough for the QL iterations, from the identity; sorted ascending.
void SolveLeaf(double* d, const double* e, int n, double* z, size_t ldz, Workspace& w) {
  for (int c = 0; c < n; ++c) {
    std::fill(z + c * ldz, z + c * ldz + n, 0.0);
    z[c * ldz + c] = 1.0;
  }
  if (n < 2) return;
  double* shifted = w.qlE.data();
  shifted[0] = 0.0;
  std::copy(e, e + n - 1, shifted + 1);
  TridiagonalQLColumns(d, shifted, n, z, ldz, w.pump);
  SortAscending(d, n, z, ldz);
}

// The evaluation of the secular function at one point: the sums over the poles left of the
// origin (psi), right of it (phi), the origin's own term, and a bound of the rounding error.
struct SecularValue {
  double f;     // 1/rho + psi + phi + origin term
  double slope; // its derivative
  double error; // bound of the rounding error of f, in units of the roundoff
};

SecularValue Evaluate(int k, const double* w, const double* delta, int origin, double rhoInv) {
  double psi = 0.0, dpsi = 0.0, phi = 0.0, dphi = 0.0, err = 0.0;
  for (int j = 0; j < origin; ++j) {
    const double t = w[j] / delta[j];
    psi += w[j] * t;
    dpsi += t * t;
    err += psi;
  }
  err = std::fabs(err);
  for (int j = k - 1; j > origin; --j) {
    const double t = w[j] / delta[j];
    phi += w[j] * t;
    dphi += t * t;
    err += phi;
  }
  const double t = w[origin] / delta[origin];
  const double own = w[origin] * t;
  SecularValue v;
  v.f = rhoInv + psi + phi + own;
  v.slope = dpsi + dphi + t * t;
  v.error = 8.0 * (phi - psi) + err + 2.0 * rhoInv + 3.0 * std::fabs(own);
  return v;
}

// Root i (from 0) of 1/rho + sum_j w_j^2 / (pole_j - x) = 0, with poles ascending and distinct,
// rho > 0 and no w_j zero: the root lies between pole i and pole i + 1 (above the last pole for
// the last root). Returns it and fills delta[j] = pole_j - root, each difference taken from the
// pole nearest to the root so that it keeps its relative accuracy. The iteration is the fixed
// weight method on the two poles around the root, kept inside a shrinking bracket.
double SecularRoot(int k, const double* pole, const double* w, double rho, int i, double* delta) {
  if (k == 1) {
    delta[0] = -rho * w[0] * w[0];
    return pole[0] + rho * w[0] * w[0];
  }
  const double rhoInv = 1.0 / rho;
  const bool last = i == k - 1;
  int origin = i;
  double lo = 0.0, hi = 0.0;
  if (last) {
    double sum = 0.0;
    for (int j = 0; j < k; ++j)
      sum += w[j] * w[j];
    hi = rho * sum;
  } else {
    const double half = (pole[i + 1] - pole[i]) / 2;
    for (int j = 0; j < k; ++j)
      delta[j] = (pole[j] - pole[i]) - half;
    if (Evaluate(k, w, delta, i, rhoInv).f >= 0) {
      hi = half;
    } else {
      origin = i + 1;
      lo = -half;
    }
  }
  double tau = origin == i ? hi : lo;
  for (int iteration = 0;; ++iteration) {
    for (int j = 0; j < k; ++j)
      delta[j] = (pole[j] - pole[origin]) - tau;
    const SecularValue v = Evaluate(k, w, delta, origin, rhoInv);
    if (std::fabs(v.f) <= kEps * (v.error + std::fabs(tau) * v.slope) || v.f == 0.0) break;
    if (iteration == 100) throw ElmkException(kEigenNotConverged);
    if (v.f <= 0)
      lo = std::max(lo, tau);
    else
      hi = std::min(hi, tau);
    if (hi - lo <= 4 * kEps * std::max(std::fabs(lo), std::fabs(hi))) break;
    // The model: the two poles around the root, one weight exact and the other matching the
    // slope, the rest a constant.
    const int a = last ? k - 2 : i;
    const int b = a + 1;
    const double da = delta[a], db = delta[b];
    double c;
    if (last)
      c = std::fabs(v.f - da * (v.slope - (w[b] / db) * (w[b] / db)) -
                    db * (w[b] / db) * (w[b] / db));
    else if (origin == i)
      c = v.f - db * v.slope - (da - db) * (w[a] / da) * (w[a] / da);
    else
      c = v.f - da * v.slope - (db - da) * (w[b] / db) * (w[b] / db);
    const double qa = (da + db) * v.f - da * db * v.slope;
    const double qb = da * db * v.f;
    double eta;
    if (c == 0.0) {
      eta = qa != 0.0 ? qb / qa : -v.f / v.slope;
    } else {
      const double root = std::sqrt(std::fabs(qa * qa - 4 * qb * c));
      if (last)
        eta = qa >= 0 ? (qa + root) / (2 * c) : 2 * qb / (qa - root);
      else
        eta = qa <= 0 ? (qa - root) / (2 * c) : 2 * qb / (qa + root);
    }
    // The root lies where f changes sign: against the sign of f.
    if (v.f * eta >= 0) eta = -v.f / v.slope;
    if (!(tau + eta < hi && tau + eta > lo)) eta = ((v.f < 0 ? hi : lo) - tau) / 2;
    if (eta == 0.0) break;
    tau += eta;
  }
  return pole[origin] + tau;
}

// Kinds of the columns of the halves' eigenvector matrix: nonzero in the upper rows only, in
// both, in the lower rows only. The product skips the zero blocks.
enum Kind { kUpper = 0, kBoth = 1, kLower = 2 };

// Merges the eigen decompositions of the two halves (rows and columns [0, n1) and [n1, n)) of
// a block coupled by beta at (n1 - 1, n1); d holds their eigenvalues, each half ascending, and
// z their eigenvectors (zero outside the halves' blocks).
void Merge(double* d, int n, int n1, double beta, double* z, size_t ldz, Workspace& w) {
  // The coupling vector: the last row of the upper half's eigenvectors and the first row of the
  // lower half's, of unit length.
  double* u = w.coupling.data();
  const double half = std::sqrt(0.5);
  const double sign = beta < 0 ? -half : half;
  for (int c = 0; c < n1; ++c)
    u[c] = z[c * ldz + n1 - 1] * half;
  for (int c = n1; c < n; ++c)
    u[c] = z[c * ldz + n1] * sign;
  const double rho = 2.0 * std::fabs(beta);
  // Both halves ascending: one merge gives the order of all eigenvalues.
  std::vector<int>& order = w.order;
  order.resize(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::inplace_merge(order.begin(), order.begin() + n1, order.end(),
                     [d](int a, int b) { return d[a] < d[b]; });
  double dMax = 0.0, uMax = 0.0;
  for (int j = 0; j < n; ++j) {
    dMax = std::max(dMax, std::fabs(d[j]));
    uMax = std::max(uMax, std::fabs(u[j]));
  }
  const double tol = 8.0 * kEps * std::max(dMax, uMax);
  std::vector<int>& kind = w.kind;
  kind.resize(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j)
    kind[j] = j < n1 ? kUpper : kLower;
  std::vector<int>& kept = w.kept;
  std::vector<int>& deflated = w.deflated;
  kept.clear();
  deflated.clear();
  if (rho * uMax <= tol) {
    deflated = order;
  } else {
    int previous = -1;
    for (const int j : order) {
      if (rho * std::fabs(u[j]) <= tol) {
        deflated.push_back(j);
        continue;
      }
      if (previous < 0) {
        previous = j;
        continue;
      }
      // Two close eigenvalues: a rotation moves the whole coupling onto one of them.
      const double tau = std::hypot(u[j], u[previous]);
      const double c = u[j] / tau;
      const double s = -u[previous] / tau;
      const double t = d[j] - d[previous];
      if (std::fabs(t * c * s) <= tol) {
        u[j] = tau;
        u[previous] = 0.0;
        if (kind[previous] != kind[j]) kind[previous] = kind[j] = kBoth;
        double* x = z + previous * ldz;
        double* y = z + j * ldz;
        for (int r = 0; r < n; ++r) {
          const double xr = x[r], yr = y[r];
          x[r] = c * xr + s * yr;
          y[r] = c * yr - s * xr;
        }
        const double dp = d[previous] * c * c + d[j] * s * s;
        d[j] = d[previous] * s * s + d[j] * c * c;
        d[previous] = dp;
        deflated.push_back(previous);
      } else {
        kept.push_back(previous);
      }
      previous = j;
    }
    if (previous >= 0) kept.push_back(previous);
  }

  const int k = static_cast<int>(kept.size());
  double* product = w.product.get();
  if (k > 0) {
    double* pole = w.pole.data();
    double* weight = w.weight.data();
    double* root = w.root.data();
    for (int i = 0; i < k; ++i) {
      pole[i] = d[kept[i]];
      weight[i] = u[kept[i]];
    }
    // delta(i, j) = pole_i - root_j, by columns.
    double* delta = w.secular.get();
    for (int j = 0; j < k; ++j)
      root[j] = SecularRoot(k, pole, weight, rho, j, delta + static_cast<size_t>(j) * k);
    // The coupling vector for which the computed roots are exact (Loewner's formula).
    double* hat = w.hat.data();
    for (int i = 0; i < k; ++i)
      hat[i] = delta[static_cast<size_t>(i) * k + i];
    for (int j = 0; j < k; ++j)
      for (int i = 0; i < k; ++i)
        if (i != j) hat[i] *= delta[static_cast<size_t>(j) * k + i] / (pole[i] - pole[j]);
    for (int i = 0; i < k; ++i)
      hat[i] = std::copysign(std::sqrt(std::fabs(hat[i])), weight[i]);
    // The eigenvectors of the rank-one problem, in place of delta.
    for (int j = 0; j < k; ++j) {
      double* v = delta + static_cast<size_t>(j) * k;
      if (k == 1) {
        v[0] = 1.0;
        break;
      }
      double norm = 0.0;
      for (int i = 0; i < k; ++i) {
        v[i] = hat[i] / v[i];
        norm += v[i] * v[i];
      }
      norm = std::sqrt(norm);
      for (int i = 0; i < k; ++i)
        v[i] /= norm;
    }
    // Gather the kept columns by kind, and the rows of the small eigenvectors alike.
    int counts[3] = {0, 0, 0};
    for (const int j : kept)
      ++counts[kind[j]];
    int next[3] = {0, counts[kUpper], counts[kUpper] + counts[kBoth]};
    std::vector<int>& slot = w.order; // reused: slot of kept column i
    slot.resize(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i)
      slot[i] = next[kind[kept[i]]]++;
    double* gathered = w.gathered.get();
    for (int i = 0; i < k; ++i)
      std::copy(z + kept[i] * ldz, z + kept[i] * ldz + n,
                gathered + static_cast<size_t>(slot[i]) * n);
    // rows of the small eigenvectors in slot order: vt(j, slot) = v_j(i), by rows of vt
    double* vt = w.product.get(); // temporarily, before the product is formed
    for (int j = 0; j < k; ++j)
      for (int i = 0; i < k; ++i)
        vt[static_cast<size_t>(j) * k + slot[i]] = delta[static_cast<size_t>(j) * k + i];
    std::copy(vt, vt + static_cast<size_t>(k) * k, delta);
    const size_t kk = static_cast<size_t>(k);
    const int upper = counts[kUpper] + counts[kBoth];
    const int lowerFrom = counts[kUpper];
    // product column j = sum over slots s of gathered column s times vt(j, s); the upper rows
    // need the slots of kinds upper and both, the lower rows those of kinds both and lower.
    // As rows of the transposed product: (k x n1) = vt (k x upper) * gathered^T (upper x n1).
    OrderedProduct(k, n1, upper, {delta, kk, 1}, {gathered, static_cast<size_t>(n), 1}, product,
                   static_cast<size_t>(n), false, nullptr);
    OrderedProduct(k, n - n1, k - lowerFrom, {delta + lowerFrom, kk, 1},
                   {gathered + static_cast<size_t>(lowerFrom) * n + n1, static_cast<size_t>(n), 1},
                   product + n1, static_cast<size_t>(n), false, nullptr);
  }
  // The deflated eigenpairs stay as they are; all are written back in ascending order.
  std::vector<std::pair<double, int>> all;
  all.reserve(static_cast<size_t>(n));
  for (int j = 0; j < k; ++j)
    all.push_back({w.root[j], j});
  for (const int j : deflated) {
    const int at = static_cast<int>(all.size());
    std::copy(z + j * ldz, z + j * ldz + n, product + static_cast<size_t>(at) * n);
    all.push_back({d[j], at});
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int j = 0; j < n; ++j) {
    d[j] = all[j].first;
    const double* from = product + static_cast<size_t>(all[j].second) * n;
    std::copy(from, from + n, z + j * ldz);
  }
}

void Solve(double* d, double* e, int n, double* z, size_t ldz, Workspace& w) {
  if (n <= kLeafSize) return SolveLeaf(d, e, n, z, ldz, w);
  const int n1 = n / 2;
  const double beta = e[n1 - 1];
  d[n1 - 1] -= std::fabs(beta);
  d[n1] -= std::fabs(beta);
  for (int c = 0; c < n1; ++c)
    std::fill(z + c * ldz + n1, z + c * ldz + n, 0.0);
  for (int c = n1; c < n; ++c)
    std::fill(z + c * ldz, z + c * ldz + n1, 0.0);
  Solve(d, e, n1, z, ldz, w);
  Solve(d + n1, e + n1, n - n1, z + n1 * ldz + n1, ldz, w);
  Merge(d, n, n1, beta, z, ldz, w);
  if (n >= 200) w.pump.Pump();
}

} // namespace

void TridiagonalDivideConquer(double* d, double* e, int n, double* z, size_t ldz,
                              const WorkPump& pump) {
  if (n <= 0) return;
  // Scaled to a largest element of 1, so that the tolerances are relative.
  double scale = 0.0;
  for (int i = 0; i < n; ++i)
    scale = std::max(scale, std::fabs(d[i]));
  for (int i = 0; i + 1 < n; ++i)
    scale = std::max(scale, std::fabs(e[i]));
  if (scale == 0.0) scale = 1.0;
  for (int i = 0; i < n; ++i)
    d[i] /= scale;
  for (int i = 0; i + 1 < n; ++i)
    e[i] /= scale;
  Workspace w(n, pump);
  Solve(d, e, n, z, ldz, w);
  for (int i = 0; i < n; ++i)
    d[i] *= scale;
}

} // namespace plexwarp
