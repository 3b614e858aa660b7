#include "numerics/golub_reinsch.h"

#include <algorithm>
#include <cmath>

#include "core/exception.h"
#include "numerics/decompositions.h"
#include "numerics/ordered_product.h"
#include "numerics/rotation_queue.h"
#include "numerics/vector_kernels.h"

namespace plexwarp {

namespace {

// The matrix by columns: Col(c)[r] is A[r][c], counted from 0.
struct Columns {
  double* base;
  size_t ld;
  int M;
  int N;
  double* Col(int c) const { return base + static_cast<size_t>(c) * ld; }
};

// Householder reduction to upper bidiagonal form: diagonal w, superdiagonal rv1 (rv1[i] couples
// i - 1 and i). Returns the norm used by the convergence tests.
double Bidiagonalize(const Columns& a, double* w, double* rv1) {
  const int M = a.M;
  const int N = a.N;
  std::vector<double> s(static_cast<size_t>(M));
  double g = 0.0, scale = 0.0, anorm = 0.0;
  for (int i = 0; i < N; ++i) {
    const int l = i + 1;
    rv1[i] = scale * g;
    g = scale = 0.0;
    // Left transformation: zeroes column i below the diagonal.
    double* ci = a.Col(i);
    for (int k = i; k < M; ++k)
      scale += std::fabs(ci[k]);
    if (scale != 0.0) {
      double sum = 0.0;
      for (int k = i; k < M; ++k) {
        ci[k] /= scale;
        sum += ci[k] * ci[k];
      }
      const double f = ci[i];
      g = -SignOf(std::sqrt(sum), f);
      const double h = f * g - sum;
      ci[i] = f - g;
      for (int j = l; j < N; ++j) {
        double* cj = a.Col(j);
        Axpy(Dot(ci + i, cj + i, M - i) / h, ci + i, cj + i, M - i);
      }
      for (int k = i; k < M; ++k)
        ci[k] *= scale;
    }
    w[i] = scale * g;
    g = scale = 0.0;
    // Right transformation: zeroes row i right of the superdiagonal. Row i is element i of the
    // columns l..N-1.
    if (i != N - 1) {
      for (int k = l; k < N; ++k)
        scale += std::fabs(a.Col(k)[i]);
      if (scale != 0.0) {
        double sum = 0.0;
        for (int k = l; k < N; ++k) {
          double& aik = a.Col(k)[i];
          aik /= scale;
          sum += aik * aik;
        }
        const double f = a.Col(l)[i];
        g = -SignOf(std::sqrt(sum), f);
        const double h = f * g - sum;
        a.Col(l)[i] = f - g;
        for (int k = l; k < N; ++k)
          rv1[k] = a.Col(k)[i] / h;
        // s[j] = sum over k of A[j][k] A[i][k] for the rows j >= l, built column by column in
        // increasing k (the terms and order of the row-wise sum); then A[j][k] += s[j] rv1[k].
        std::fill(s.begin() + l, s.end(), 0.0);
        for (int k = l; k < N; ++k)
          Axpy(a.Col(k)[i], a.Col(k) + l, s.data() + l, M - l);
        for (int k = l; k < N; ++k)
          Axpy(rv1[k], s.data() + l, a.Col(k) + l, M - l);
        for (int k = l; k < N; ++k)
          a.Col(k)[i] *= scale;
      }
    }
    anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
  }
  return anorm;
}

// V from the right transformations; vt holds V transposed (row c is column c of V).
void AccumulateRight(const Columns& a, const double* rv1, double* vt) {
  const int N = a.N;
  auto V = [&](int row) { return vt + static_cast<size_t>(row) * N; };
  std::vector<double> u(static_cast<size_t>(N));
  double g = 0.0;
  int l = N;
  for (int i = N - 1; i >= 0; --i) {
    if (i < N - 1) {
      if (g != 0.0) {
        for (int k = l; k < N; ++k)
          u[k] = a.Col(k)[i]; // row i of A
        // Double division avoids a possible underflow.
        for (int j = l; j < N; ++j)
          V(i)[j] = (u[j] / u[l]) / g;
        for (int j = l; j < N; ++j) {
          double sum = 0.0;
          for (int k = l; k < N; ++k)
            sum += u[k] * V(j)[k];
          Axpy(sum, V(i) + l, V(j) + l, N - l);
        }
      }
      for (int j = l; j < N; ++j)
        V(j)[i] = V(i)[j] = 0.0;
    }
    V(i)[i] = 1.0;
    g = rv1[i];
    l = i;
  }
}

// U from the left transformations, in place of the reflectors.
void AccumulateLeft(const Columns& a, const double* w) {
  const int M = a.M;
  const int N = a.N;
  for (int i = N - 1; i >= 0; --i) {
    const int l = i + 1;
    double* ci = a.Col(i);
    for (int j = l; j < N; ++j)
      a.Col(j)[i] = 0.0;
    double g = w[i];
    if (g != 0.0) {
      g = 1.0 / g;
      for (int j = l; j < N; ++j) {
        double* cj = a.Col(j);
        const double f = (Dot(ci + l, cj + l, M - l) / ci[i]) * g;
        Axpy(f, ci + i, cj + i, M - i);
      }
      for (int k = i; k < M; ++k)
        ci[k] *= g;
    } else {
      std::fill(ci + i, ci + M, 0.0);
    }
    ci[i] += 1.0;
  }
}

struct Rotators {
  RotationQueue& u;
  RotationQueue& v;
};

// Chases away a superdiagonal element rv1[l] whose left neighbour w[l-1] is negligible.
void CancelSuperdiagonal(int l, int k, double anorm, double* w, double* rv1, RotationQueue& u) {
  const int nm = l - 1;
  double c = 0.0, s = 1.0;
  for (int i = l; i <= k; ++i) {
    const double f = s * rv1[i];
    rv1[i] = c * rv1[i];
    if (std::fabs(f) + anorm == anorm) break;
    const double g = w[i];
    double h = Pythag(f, g);
    w[i] = h;
    h = 1.0 / h;
    c = g * h;
    s = -f * h;
    u.Add(nm, i, c, s);
  }
}

// One implicitly shifted QR sweep over w[l..k], rv1[l+1..k].
void QrSweep(int l, int k, double* w, double* rv1, const Rotators& rot) {
  double x = w[l];
  const int nm = k - 1;
  double y = w[nm];
  double g = rv1[nm];
  double h = rv1[k];
  double z = w[k];
  double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
  g = Pythag(f, 1.0);
  f = ((x - z) * (x + z) + h * ((y / (f + SignOf(g, f))) - h)) / x;
  double c = 1.0, s = 1.0;
  for (int j = l; j <= nm; ++j) {
    const int i = j + 1;
    g = rv1[i];
    y = w[i];
    h = s * g;
    g = c * g;
    z = Pythag(f, h);
    rv1[j] = z;
    c = f / z;
    s = h / z;
    f = x * c + g * s;
    g = g * c - x * s;
    h = y * s;
    y *= c;
    rot.v.Add(j, i, c, s);
    z = Pythag(f, h);
    w[j] = z;
    if (z != 0.0) { // a rotation of zero norm keeps the previous c and s
      z = 1.0 / z;
      c = f * z;
      s = h * z;
    }
    f = c * g + s * y;
    x = c * y - s * g;
    rot.u.Add(j, i, c, s);
  }
  rv1[l] = 0.0;
  rv1[k] = f;
  w[k] = x;
}

// Diagonalizes the bidiagonal matrix. An index that has not converged after 30 sweeps fails the
// decomposition: half-diagonalized values must never pass for singular values.
void Diagonalize(int N, double anorm, double* w, double* rv1, double* vt, double* qt) {
  RotationQueue uRot(qt, static_cast<size_t>(N), N);
  RotationQueue vRot(vt, static_cast<size_t>(N), N);
  const Rotators rot{uRot, vRot};
  for (int k = N - 1; k >= 0; --k) {
    for (int sweeps = 0;; ++sweeps) {
      // Split: rv1[l] negligible, or w[l-1] negligible (then rv1[l] is cancelled first).
      // rv1[0] is 0, so l = 0 always splits.
      int l = k;
      bool cancel = false;
      for (; l > 0; --l) {
        if (std::fabs(rv1[l]) + anorm == anorm) break;
        if (std::fabs(w[l - 1]) + anorm == anorm) {
          cancel = true;
          break;
        }
      }
      if (cancel) CancelSuperdiagonal(l, k, anorm, w, rv1, uRot);
      if (l == k) {
        if (w[k] < 0.0) {
          w[k] = -w[k];
          vRot.Flush();
          for (int j = 0; j < N; ++j)
            vt[static_cast<size_t>(k) * N + j] *= -1.0;
        }
        break;
      }
      if (sweeps == 30) throw ElmkException(kSvdNotConverged);
      QrSweep(l, k, w, rv1, rot);
    }
  }
}

} // namespace

void GolubReinschTransposed(double* at, size_t ld, int M, int N, double* w, double* vt,
                            double* qt) {
  if (N <= 0) return;
  const Columns a{at, ld, M, N};
  std::vector<double> rv1(static_cast<size_t>(N));
  const double anorm = Bidiagonalize(a, w, rv1.data());
  AccumulateRight(a, rv1.data(), vt);
  AccumulateLeft(a, w);
  std::fill(qt, qt + static_cast<size_t>(N) * N, 0.0);
  for (int i = 0; i < N; ++i)
    qt[static_cast<size_t>(i) * N + i] = 1.0;
  Diagonalize(N, anorm, w, rv1.data(), vt, qt);
}

void LeftSingularVectors(const double* at, size_t ld, int M, int N, const double* qt,
                         const std::vector<int>& order, double* out, size_t ldOut) {
  std::vector<double> q(static_cast<size_t>(N) * N); // q[c][i] = Q[c][order[i]]
  for (int i = 0; i < N; ++i)
    for (int c = 0; c < N; ++c)
      q[static_cast<size_t>(c) * N + i] = qt[static_cast<size_t>(order[i]) * N + c];
  OrderedProduct(M, N, N, {at, 1, ld}, {q.data(), static_cast<size_t>(N), 1}, out, ldOut, false,
                 nullptr);
}

} // namespace plexwarp
