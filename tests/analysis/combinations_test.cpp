// The choices of k of n items: counted against Pascal's triangle, enumerated against the bit
// patterns with k ones.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

#include "analysis/combinations.h"

namespace plexwarp {
namespace {

// Pascal's rule in doubles loses exactness once entries pass 2^53, but for those only being above
// the cap matters; every entry at or below the cap is a sum of smaller entries that are exact.
TEST(Combinations, CountsFollowPascalsTriangle) {
  constexpr int kRows = 60;
  std::vector<std::vector<double>> pascal(kRows + 1);
  for (int n = 0; n <= kRows; ++n) {
    pascal[n].assign(static_cast<size_t>(n + 1), 1.0);
    for (int k = 1; k < n; ++k)
      pascal[n][k] = pascal[n - 1][k - 1] + pascal[n - 1][k];
  }
  // A count above the cap comes back as cap + 1: 10 choose 5 = 252 is returned as is under the cap
  // 1000, while 20 choose 10 = 184756 comes back as 1001.
  for (const long long cap : {1000LL, 1'000'000LL})
    for (int n = 0; n <= kRows; ++n)
      for (int k = 0; k <= n; ++k) {
        const double exact = pascal[n][k];
        EXPECT_EQ(CombinationCount(n, k, cap),
                  exact <= static_cast<double>(cap) ? static_cast<long long>(exact) : cap + 1)
            << n << " choose " << k << ", cap " << cap;
      }
  // A k above n or below zero has no choices, so the count is zero.
  EXPECT_EQ(CombinationCount(5, 6, 100), 0);
  EXPECT_EQ(CombinationCount(5, -1, 100), 0);
  // Far beyond 64 bits, without overflow.
  EXPECT_EQ(CombinationCount(100000, 50000, 1'000'000), 1'000'001);
}

TEST(Combinations, EnumeratesEveryChoiceOnceInOrder) {
  for (int n = 1; n <= 10; ++n)
    for (int k = 0; k <= n; ++k) {
      std::set<unsigned> expected, seen;
      // Bit i set means item i (from 0) is chosen; for n = 4, k = 2 this gives the six patterns
      // with two ones.
      for (unsigned bits = 0; bits < (1u << n); ++bits)
        if (std::popcount(bits) == k) expected.insert(bits);
      // The set catches a choice visited twice, and previous < items holds each step to strictly
      // increasing lexicographic order.
      std::vector<int> items = FirstCombination(k), previous;
      do {
        unsigned bits = 0;
        for (int item : items)
          bits |= 1u << item;
        EXPECT_TRUE(seen.insert(bits).second) << n << " choose " << k;
        EXPECT_TRUE(previous.empty() || previous < items);
        previous = items;
      } while (NextCombination(items, n));
      // Once NextCombination reports the end, items still holds the last choice visited.
      EXPECT_EQ(items, previous); // the last choice stays
      EXPECT_EQ(seen, expected) << n << " choose " << k;
    }
}

} // namespace
} // namespace plexwarp
