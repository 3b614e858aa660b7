/*
 * Tests HeapSortDesc, which sorts the first n entries of a 1-based TVect into descending order,
 * leaves the rest alone and, given an index vector, moves it along with the values. Also checks
 * SignOf, which returns the magnitude of its first argument with the sign of its second (zero
 * counts as positive), and Pythag, which returns the hypotenuse without overflowing the squares.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numerics/decompositions.h"

namespace plexwarp {
namespace {

TVect Vector(const std::vector<double>& values) {
  TVect v(static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    v.Puti(static_cast<int>(i) + 1, values[i]);
  return v;
}

std::vector<double> Values(const TVect& v) {
  // Uses the n contiguous doubles behind data().
  return {v.data(), v.data() + v.n()};
}

TEST(HeapSortDesc, SortsDescendingAndCarriesTheIndex) {
  const struct {
    std::vector<double> in;
    int n;
    std::vector<double> out;
  } cases[] = {
      {{1, 3, 2, 3}, 4, {3, 3, 2, 1}},
      {{5}, 1, {5}},
      {{2, 1}, 1, {2, 1}},             // n < 2: unchanged
      {{1, 2, 9, 8}, 2, {2, 1, 9, 8}}, // only v[1..n] take part
      {{-1, 4, 0, 4, -7, 2, 2, 10, -3}, 9, {10, 4, 4, 2, 2, 0, -1, -3, -7}},
  };
  for (const auto& t : cases) {
    TVect v = Vector(t.in);
    TiVect index(v.n());
    // The index starts as the identity, so after sorting it holds each value's original 1-based
    // position.
    for (int i = 1; i <= v.n(); ++i)
      index.Puti(i, i);
    HeapSortDesc(v, t.n, &index);
    EXPECT_EQ(t.out, Values(v));
    // Ties such as the two 3s may come out in either order, so the check goes by value at the
    // carried position, not by position.
    for (int i = 1; i <= v.n(); ++i)
      EXPECT_EQ(t.in[index.geti(i) - 1], v.geti(i));
  }
  TVect without = Vector({1, 3, 2, 3});
  // The index pointer may be omitted.
  HeapSortDesc(without, 4);
  EXPECT_EQ((std::vector<double>{3, 3, 2, 1}), Values(without));
}

TEST(ScalarHelpers, SignOfAndPythag) {
  EXPECT_EQ(3, SignOf(-3, 0));
  EXPECT_EQ(-3, SignOf(3, -1e-300));
  EXPECT_EQ(2, SignOf(2, 5));
  EXPECT_EQ(5, Pythag(3, -4));
  EXPECT_EQ(5, Pythag(-4, 3));
  EXPECT_EQ(0, Pythag(0, 0));
  EXPECT_EQ(7, Pythag(0, -7));
  EXPECT_DOUBLE_EQ(5e300, Pythag(3e300, 4e300)); // no overflow of the squares
}

} // namespace
} // namespace plexwarp
