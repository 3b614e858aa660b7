#pragma once
// Random permutations that come out the same on every platform and with every standard library:
// the generator is std::mt19937_64 (its output sequence is fixed by the C++ standard), and the
// shuffle and the uniform integers are our own, because std::shuffle and
// std::uniform_int_distribution are free to draw differently in each library.
#include <cstdint>
#include <random>
#include <vector>

namespace plexwarp {

class PermutationSource {
public:
  explicit PermutationSource(std::uint64_t seed) : engine_(seed) {}

  // A uniform integer in 0..bound (inclusive) by rejection: a 64-bit draw below 2^64 mod
  // (bound + 1) is drawn again; an accepted draw x gives x mod (bound + 1).
  std::uint64_t UniformUpTo(std::uint64_t bound);

  // Fisher-Yates from the back: for i = n-1 down to 1, swap element i with element
  // UniformUpTo(i).
  void Shuffle(std::vector<int>& items);

private:
  std::mt19937_64 engine_;
};

} // namespace plexwarp
