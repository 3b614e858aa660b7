// The descending heap sort and the two scalar helpers of the decompositions.
#include <cmath>

#include "numerics/decompositions.h"
#include "numerics/kernel_support.h"

namespace plexwarp {

void HeapSortDesc(TVect& v, int n, TiVect* index) {
  if (n < 2) return;
  RequireLength(v, n);
  if (index) RequireLength(*index, n);
  // Heap positions count from 1: position k is element k - 1.
  double* ra = v.data();
  std::int32_t* ix = index ? index->data() : nullptr;
  // A heap with the smallest element on top: every extraction moves the smallest remaining
  // value to the end, so the vector ends in descending order.
  int l = n / 2 + 1;
  int ir = n;
  for (;;) {
    double value;
    std::int32_t tag = 0;
    if (l > 1) {
      --l;
      value = ra[l - 1];
      if (ix) tag = ix[l - 1];
    } else {
      value = ra[ir - 1];
      ra[ir - 1] = ra[0];
      if (ix) {
        tag = ix[ir - 1];
        ix[ir - 1] = ix[0];
      }
      if (--ir == 1) {
        ra[0] = value;
        if (ix) ix[0] = tag;
        return;
      }
    }
    int i = l;
    int j = l + l;
    while (j <= ir) {
      if (j < ir && ra[j - 1] > ra[j]) ++j;
      if (value > ra[j - 1]) {
        ra[i - 1] = ra[j - 1];
        if (ix) ix[i - 1] = ix[j - 1];
        i = j;
        j += j;
      } else {
        break;
      }
    }
    ra[i - 1] = value;
    if (ix) ix[i - 1] = tag;
  }
}

double SignOf(double a, double b) {
  return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

double Pythag(double a, double b) {
  const double absA = std::fabs(a);
  const double absB = std::fabs(b);
  if (absA > absB) {
    const double ratio = absB / absA;
    return absA * std::sqrt(1.0 + ratio * ratio);
  }
  if (absB == 0.0) return 0.0;
  const double ratio = absA / absB;
  return absB * std::sqrt(1.0 + ratio * ratio);
}

} // namespace plexwarp
