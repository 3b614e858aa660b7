#include "analysis/combinations.h"

#include <algorithm>
#include <numeric>

namespace plexwarp {

long long CombinationCount(int n, int k, long long cap) {
  if (k < 0 || k > n) return 0;
  k = std::min(k, n - k);
  // After step i the count is (n - k + i) choose i, a whole number that grows with i.
  long long count = 1;
  for (int i = 1; i <= k; ++i) {
    count = count * (n - k + i) / i;
    if (count > cap) return cap + 1;
  }
  return count;
}

std::vector<int> FirstCombination(int k) {
  std::vector<int> items(static_cast<size_t>(std::max(k, 0)));
  std::iota(items.begin(), items.end(), 0);
  return items;
}

bool NextCombination(std::vector<int>& items, int n) {
  const int k = static_cast<int>(items.size());
  int i = k - 1;
  while (i >= 0 && items[static_cast<size_t>(i)] == n - k + i)
    --i;
  if (i < 0) return false;
  ++items[static_cast<size_t>(i)];
  for (int j = i + 1; j < k; ++j)
    items[static_cast<size_t>(j)] = items[static_cast<size_t>(j - 1)] + 1;
  return true;
}

} // namespace plexwarp
