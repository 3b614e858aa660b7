/*
 * Holm adjustment in one pass over the p-values in ascending order, each multiplied by the number
 * of tests still left.
 */
#include "analysis/holm_adjustment.h"

#include <algorithm>
#include <numeric>

namespace plexwarp {

std::vector<double> HolmAdjusted(const std::vector<double>& p) {
  const size_t m = p.size();
  std::vector<size_t> order(m);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&p](size_t a, size_t b) { return p[a] < p[b]; });
  std::vector<double> adjusted(m);
  double floor = 0;
  for (size_t i = 0; i < m; ++i) {
    // floor is the running maximum, so adjusted values never fall: p = {0.04, 0.01} gives 2 × 0.01
    // = 0.02, then max(0.02, 1 × 0.04) = 0.04.
    floor = std::max(floor, std::min(1.0, static_cast<double>(m - i) * p[order[i]]));
    adjusted[order[i]] = floor;
  }
  return adjusted;
}

} // namespace plexwarp
