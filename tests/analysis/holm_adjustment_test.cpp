// Holm's adjustment against its definition: the adjusted p-value of a test is the smallest
// level at which Holm's step-down procedure rejects it (1 when none up to 1 does). The procedure
// is run here as it is stated: the p-values in ascending order, each rejected while it is at most
// the level over the number of tests not yet rejected, stopping at the first that is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "analysis/holm_adjustment.h"

namespace plexwarp {
namespace {

// Whether Holm's procedure at `level` rejects test `i`.
bool HolmRejects(const std::vector<double>& p, size_t i, double level) {
  std::vector<size_t> order(p.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&p](size_t a, size_t b) { return p[a] < p[b]; });
  for (size_t step = 0; step < order.size(); ++step) {
    if (p[order[step]] * static_cast<double>(order.size() - step) > level) return false;
    if (order[step] == i) return true;
  }
  return false;
}

// The smallest level, among those where a decision can change and 1, at which test i is
// rejected.
double AdjustedByDefinition(const std::vector<double>& p, size_t i) {
  std::vector<double> levels = {1.0};
  for (size_t j = 0; j < p.size(); ++j)
    for (size_t tests = 1; tests <= p.size(); ++tests)
      if (p[j] * static_cast<double>(tests) <= 1)
        levels.push_back(p[j] * static_cast<double>(tests));
  std::sort(levels.begin(), levels.end());
  for (double level : levels)
    if (HolmRejects(p, i, level)) return level;
  return 1;
}

TEST(HolmAdjustment, MatchesTheStepDownProcedure) {
  const std::vector<std::vector<double>> cases = {
      {0.01, 0.04, 0.03, 0.005},
      {0.5, 0.6},                       // capped at 1
      {0.02, 0.02, 0.02},               // ties
      {0.001},                          // a single test keeps its p-value
      {0.04, 0.001, 0.013, 0.2, 0.011}, // the third smallest times 3 is below the second's
      {},
  };
  for (const std::vector<double>& p : cases) {
    const std::vector<double> adjusted = HolmAdjusted(p);
    ASSERT_EQ(adjusted.size(), p.size());
    for (size_t i = 0; i < p.size(); ++i)
      EXPECT_DOUBLE_EQ(adjusted[i], AdjustedByDefinition(p, i)) << "test " << i;
  }
  EXPECT_EQ(HolmAdjusted({0.01, 0.04, 0.03, 0.005}), (std::vector<double>{0.03, 0.06, 0.06, 0.02}));

  // Permutation p-values of many pairs: multiples of 1/1000.
  std::vector<double> p;
  for (int k = 0; k < 15; ++k)
    p.push_back(static_cast<double>((k * 37) % 61 + 1) / 1000);
  const std::vector<double> adjusted = HolmAdjusted(p);
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_DOUBLE_EQ(adjusted[i], AdjustedByDefinition(p, i)) << "test " << i;
    EXPECT_GE(adjusted[i], p[i]);
  }
}

} // namespace
} // namespace plexwarp
