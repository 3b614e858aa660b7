#pragma once
// The thin-plate spline kernel U(r) = r²·ln r² (natural logarithm), 0 at r = 0.
#include <cmath>

namespace plexwarp {

// U of a squared distance r²: callers that already hold r² avoid a root and a second rounding.
inline double KernelUOfSquared(double r2) {
  return r2 > 0 ? r2 * std::log(r2) : 0.0;
}

inline double KernelU(double r) {
  return KernelUOfSquared(r * r);
}

} // namespace plexwarp
