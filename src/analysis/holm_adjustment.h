#pragma once
// Holm's step-down adjustment of the p-values of several tests of one family (the pairs of
// groups tested with one statistic).
#include <vector>

namespace plexwarp {

// The adjusted p-values, in the order given: with the m p-values sorted ascending
// p(1) <= ... <= p(m) (ties in the order given), the i-th becomes (m - i + 1) p(i), raised to the
// adjusted value before it when smaller (so that the adjusted values keep the order of the p),
// and capped at 1.
std::vector<double> HolmAdjusted(const std::vector<double>& p);

} // namespace plexwarp
