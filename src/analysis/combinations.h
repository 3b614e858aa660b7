#pragma once
// Every way to choose k of n items, in lexicographic order: the relabellings of two groups of
// specimens that an exact permutation test goes through.
#include <vector>

namespace plexwarp {

// n choose k, or cap + 1 when there are more than cap (the count never overflows). 0 for k < 0
// or k > n.
long long CombinationCount(int n, int k, long long cap);

// The first choice of k items of 0..n-1: 0, 1, ..., k-1.
std::vector<int> FirstCombination(int k);

// Moves `items` (k ascending indices in 0..n-1) to the next choice in lexicographic order;
// false, leaving them as they were, after the last one (n-k, ..., n-1).
bool NextCombination(std::vector<int>& items, int n);

} // namespace plexwarp
