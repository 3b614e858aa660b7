#include "analysis/permutation.h"

#include <limits>
#include <utility>

namespace plexwarp {

std::uint64_t PermutationSource::UniformUpTo(std::uint64_t bound) {
  if (bound == std::numeric_limits<std::uint64_t>::max()) return engine_();
  const std::uint64_t range = bound + 1;
  // 2^64 mod range, computed in 64 bits: (2^64 - range) mod range. The draws from there up to
  // 2^64 - 1 are a whole number of times range, so their remainders are equally likely. It is
  // below range, so a draw of at least range is accepted without it: the division it costs is
  // spared for nearly every draw (the shuffles of the permutation tests are made of them).
  std::uint64_t x = engine_();
  if (x < range) {
    const std::uint64_t rejectBelow = (0 - range) % range;
    while (x < rejectBelow)
      x = engine_();
  }
  return x % range;
}

void PermutationSource::Shuffle(std::vector<int>& items) {
  for (size_t i = items.size(); i > 1; --i) {
    const auto j = static_cast<size_t>(UniformUpTo(i - 1));
    std::swap(items[i - 1], items[j]);
  }
}

} // namespace plexwarp
