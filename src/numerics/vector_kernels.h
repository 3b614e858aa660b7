#pragma once
// Small loops over contiguous rows shared by the decompositions.

namespace plexwarp {

// Sum of x[k] y[k], k < n, in four interleaved partial sums: long dot products then run at the
// speed of the memory instead of the latency of one addition chain; the result differs from
// the left-to-right sum only within rounding.
inline double Dot(const double* x, const double* y, int n) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += x[k] * y[k];
    s1 += x[k + 1] * y[k + 1];
    s2 += x[k + 2] * y[k + 2];
    s3 += x[k + 3] * y[k + 3];
  }
  for (; k < n; ++k)
    s0 += x[k] * y[k];
  return (s0 + s1) + (s2 + s3);
}

// y[k] += a x[k], k < n.
inline void Axpy(double a, const double* __restrict x, double* __restrict y, int n) {
  for (int k = 0; k < n; ++k)
    y[k] += a * x[k];
}

} // namespace plexwarp
