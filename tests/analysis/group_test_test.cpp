// The two-group test against a plain computation with Eigen, made here from the coordinates
// themselves (plain_group_test.h): the pooled within-group covariance of the principal component
// scores and its (pseudo-)inverse, the squared distance of the means and the within-group sum of
// squares; the exact p-values against every relabelling written out here.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/group_test.h"
#include "analysis/permutation.h"
#include "core/test_support.h"
#include "plain_group_test.h"

namespace plexwarp {
namespace {

using test::MessageOf;
using test::PlainTwoGroupTest;

const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";

Tmatrix ToTmatrix(const Eigen::MatrixXd& x) {
  Tmatrix m("x", Tkind::Rectangular, static_cast<int>(x.rows()), static_cast<int>(x.cols()));
  for (int i = 1; i <= m.nRows(); ++i)
    for (int j = 1; j <= m.nCols(); ++j)
      m.Putij(i, j, x(i - 1, j - 1));
  return m;
}

void ExpectRelative(double value, double expected, double tolerance, const char* what) {
  EXPECT_NEAR(value, expected, tolerance * std::abs(expected)) << what;
}

// Scattered rows with no pattern: nA rows of group a, then nB of group b, which lies `shift`
// away in the first coordinate.
Eigen::MatrixXd Scattered(int nA, int nB, int columns, double shift) {
  Eigen::MatrixXd x(nA + nB, columns);
  for (int i = 0; i < nA + nB; ++i)
    for (int j = 0; j < columns; ++j)
      x(i, j) = std::sin(0.9 * i * i + 1.7 * j + 0.3) + 0.5 * std::sin(2.3 * i * j + 1.1) +
                (j == 0 && i >= nA ? shift : 0.0);
  return x;
}

Grouping TwoGroups(int nA, int nB) {
  std::vector<std::string> names(static_cast<size_t>(nA), "a");
  names.resize(static_cast<size_t>(nA + nB), "b");
  return GroupingOfNames(names, std::vector<std::string>(names.size()));
}

TEST(GroupTest, HandMadeFixtureMatchesPlainLinearAlgebra) {
  Eigen::MatrixXd x(10, 6);
  x << 1.0, 0.2, -0.3, 0.5, 0.1, 0.0,  //
      0.8, 0.1, -0.1, 0.4, 0.3, -0.2,  //
      1.2, 0.4, -0.4, 0.7, 0.0, 0.1,   //
      0.9, -0.1, -0.2, 0.6, 0.2, 0.3,  //
      1.1, 0.3, 0.0, 0.3, -0.1, 0.2,   //
      0.1, 0.9, 0.4, -0.2, 0.5, -0.3,  //
      0.3, 1.1, 0.2, 0.0, 0.4, -0.1,   //
      -0.2, 0.8, 0.5, -0.1, 0.7, -0.4, //
      0.0, 1.3, 0.3, -0.3, 0.6, 0.0,   //
      0.2, 1.0, 0.6, 0.1, 0.2, -0.2;
  const std::vector<int> group = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
  const Grouping grouping = GroupingOfNames({"a", "a", "a", "a", "a", "b", "b", "b", "b", "b"},
                                            std::vector<std::string>(10));
  const test::PlainGroupTest expected = PlainTwoGroupTest(x, group);
  const GroupTestResult r = TwoGroupTest(ToTmatrix(x), grouping, 0, 1, {0, 1}, WorkPump::None());
  ExpectRelative(r.procrustesDistance, expected.distance, 1e-10, "distance");
  ExpectRelative(r.hotellingT2, expected.t2, 1e-9, "T2");
  ExpectRelative(r.goodallF, expected.f, 1e-10, "F");
  EXPECT_EQ(r.components, 6);
  EXPECT_EQ(r.goodallDf1, 2);
  EXPECT_EQ(r.goodallDf2, 16);
  EXPECT_EQ(r.pT2, 1); // no permutations: no evidence

  // Group b against a: the same statistics.
  const GroupTestResult swapped =
      TwoGroupTest(ToTmatrix(x), grouping, 1, 0, {0, 1}, WorkPump::None());
  ExpectRelative(swapped.hotellingT2, r.hotellingT2, 1e-12, "swapped T2");
}

TEST(GroupTest, GorillaSexesMatchPlainLinearAlgebraAndDiffer) {
  AnalysisState state(nullptr);
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  state.GroupsFromIdentifiers({});
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  const int n = state.AlignedData->Count(), p = state.nLandmarks;
  Eigen::MatrixXd x(n, 2 * p);
  for (int i = 0; i < n; ++i)
    for (int k = 1; k <= p; ++k) {
      x(i, 2 * k - 2) = (*state.AlignedData)[i].GetXY(k).x;
      x(i, 2 * k - 1) = (*state.AlignedData)[i].GetXY(k).y;
    }
  const test::PlainGroupTest expected = PlainTwoGroupTest(x, state.Groups.groupOf);
  const std::vector<GroupTestResult> results =
      state.TestGroups("female", "male", {}, WorkPump::None());
  ASSERT_EQ(results.size(), 1u);
  const GroupTestResult& r = results[0];
  EXPECT_EQ(r.nA, 30);
  EXPECT_EQ(r.nB, 29);
  EXPECT_EQ(r.components, 2 * p - 4);
  ExpectRelative(r.procrustesDistance, expected.distance, 1e-6, "distance");
  ExpectRelative(r.hotellingT2, expected.t2, 1e-6, "T2");
  ExpectRelative(r.goodallF, expected.f, 1e-6, "F");
  EXPECT_LE(r.pDistance, 0.01);
  EXPECT_LE(r.pT2, 0.01);
  EXPECT_LE(r.pF, 0.01);
}

TEST(GroupTest, PermutationPValues) {
  // Two against two, far apart: of the six ways to split four specimens in two pairs, the
  // observed one and its mirror give the largest statistics. Six relabellings are fewer than the
  // permutations asked for, so each is taken once and p is exactly 2/6.
  Eigen::MatrixXd x(4, 6);
  x << 0, 0, 0, 0, 0, 0.1,  //
      0.1, 0, 0, 0, 0.1, 0, //
      5, 5, 5, 5, 5, 5,     //
      5.1, 5, 5, 5, 5, 5.2;
  const Grouping g = GroupingOfNames({"a", "a", "b", "b"}, std::vector<std::string>(4));
  const Tmatrix m = ToTmatrix(x);
  const GroupTestResult r = TwoGroupTest(m, g, 0, 1, {2999, 7}, WorkPump::None());
  EXPECT_TRUE(r.exact);
  EXPECT_EQ(r.relabellings, 6);
  EXPECT_DOUBLE_EQ(r.pDistance, 1.0 / 3);
  EXPECT_DOUBLE_EQ(r.pF, 1.0 / 3);
  EXPECT_EQ(r.pF, r.pDistance); // F grows with the distance for fixed group sizes
  // The seed plays no part in an exact test.
  EXPECT_EQ(TwoGroupTest(m, g, 0, 1, {2999, 8}, WorkPump::None()).pDistance, r.pDistance);

  // Six and six: 924 relabellings, more than 299 permutations. The same seed gives the same
  // p-values, another seed other ones.
  const Tmatrix sampled = ToTmatrix(Scattered(6, 6, 5, 0.4));
  const Grouping sixes = TwoGroups(6, 6);
  const GroupTestResult first = TwoGroupTest(sampled, sixes, 0, 1, {299, 7}, WorkPump::None());
  EXPECT_FALSE(first.exact);
  const GroupTestResult again = TwoGroupTest(sampled, sixes, 0, 1, {299, 7}, WorkPump::None());
  EXPECT_EQ(again.pDistance, first.pDistance);
  EXPECT_EQ(again.pT2, first.pT2);
  const GroupTestResult other = TwoGroupTest(sampled, sixes, 0, 1, {299, 8}, WorkPump::None());
  EXPECT_NE(other.pDistance, first.pDistance);
}

// The exact p-values against every relabelling of the specimens, written out here as the bit
// patterns of nA ones among n bits, each tested plainly with Eigen.
TEST(GroupTest, ExactPValuesCountEveryRelabelling) {
  struct Case {
    const char* what;
    int nA, nB, columns;
    double shift;
    int permutations;
    bool exact;
  };
  const Case cases[] = {
      {"3 and 6 in 8 coordinates: the generalized inverse", 3, 6, 8, 0.8, 84, true},
      {"3 and 6, more permutations than relabellings", 3, 6, 8, 0.8, 999, true},
      {"4 and 4 in 4 coordinates: every split twice, mirrored", 4, 4, 4, 0.6, 70, true},
      {"one of nine", 1, 8, 5, 2.0, 9, true},
      {"3 and 6, one permutation fewer than the relabellings: random", 3, 6, 8, 0.8, 83, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = c.nA + c.nB;
    const Eigen::MatrixXd x = Scattered(c.nA, c.nB, c.columns, c.shift);
    const GroupTestResult r = TwoGroupTest(ToTmatrix(x), TwoGroups(c.nA, c.nB), 0, 1,
                                           {c.permutations, 3}, WorkPump::None());
    ASSERT_EQ(r.exact, c.exact);
    std::vector<int> label(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      label[static_cast<size_t>(i)] = i < c.nA ? 0 : 1;
    const test::PlainGroupTest observed = PlainTwoGroupTest(x, label);
    ExpectRelative(r.hotellingT2, observed.t2, 1e-8, "T2");
    int all = 0, distance = 0, t2 = 0, f = 0;
    for (unsigned bits = 0; bits < (1u << n); ++bits) {
      if (std::popcount(bits) != c.nA) continue;
      for (int i = 0; i < n; ++i)
        label[static_cast<size_t>(i)] = (bits >> i) & 1u ? 0 : 1;
      const test::PlainGroupTest t = PlainTwoGroupTest(x, label);
      ASSERT_FALSE(t.reduced);
      ++all;
      distance += t.distance >= observed.distance * (1 - 1e-9);
      t2 += t.t2 >= observed.t2 * (1 - 1e-9);
      f += t.f >= observed.f * (1 - 1e-9);
    }
    if (!c.exact) {
      EXPECT_LT(c.permutations, all);
      continue;
    }
    EXPECT_EQ(r.relabellings, all);
    EXPECT_DOUBLE_EQ(r.pDistance, static_cast<double>(distance) / all);
    EXPECT_DOUBLE_EQ(r.pT2, static_cast<double>(t2) / all);
    EXPECT_DOUBLE_EQ(r.pF, static_cast<double>(f) / all);
    // Never below one relabelling in all of them: the observed one is among them.
    EXPECT_GE(r.pDistance, 1.0 / all);
  }
}

// Which components T2 uses, and its value there, against the rule written out plainly.
TEST(GroupTest, HotellingComponentsMatchPlainLinearAlgebra) {
  struct Case {
    const char* what;
    Eigen::MatrixXd x;
    int nA;
    bool generalized;
    int negligible;
    bool reduced;
  };
  // A sixth coordinate of almost no variance: about 4e-9 of the largest component's.
  Eigen::MatrixXd flat = Scattered(6, 6, 6, 0.5);
  flat.col(5) *= 2e-4;
  // The groups apart along the first coordinate with almost no variance within them there.
  Eigen::MatrixXd apart = Scattered(6, 6, 5, 0);
  for (int i = 0; i < 12; ++i)
    apart(i, 0) = (i < 6 ? 0.0 : 0.5) + 1e-6 * std::sin(3.1 * i);
  const Case cases[] = {
      {"fewer coordinates than specimens: the inverse", Scattered(7, 5, 5, 0.5), 7, false, 0,
       false},
      {"specimens span every dimension: the generalized inverse", Scattered(4, 6, 16, 0.5), 4, true,
       0, false},
      {"a component of negligible variance left out", flat, 6, false, 1, false},
      {"an ill-conditioned covariance: fewer components", apart, 6, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.x.rows());
    std::vector<int> label(static_cast<size_t>(n), 1);
    std::fill(label.begin(), label.begin() + c.nA, 0);
    const test::PlainGroupTest expected = PlainTwoGroupTest(c.x, label);
    const GroupTestResult r =
        TwoGroupTest(ToTmatrix(c.x), TwoGroups(c.nA, n - c.nA), 0, 1, {0, 1}, WorkPump::None());
    EXPECT_EQ(r.components, expected.components);
    EXPECT_EQ(r.generalizedInverse, c.generalized);
    EXPECT_EQ(expected.generalized, c.generalized);
    EXPECT_EQ(r.dimensions, c.generalized ? r.components - 1 : r.components);
    EXPECT_EQ(r.negligibleComponents, c.negligible);
    EXPECT_EQ(r.reducedFrom > 0, c.reduced);
    EXPECT_EQ(expected.reduced, c.reduced);
    ExpectRelative(r.hotellingT2, expected.t2, 1e-6, "T2");
    ExpectRelative(r.condition, expected.condition, 1e-4, "condition");
    EXPECT_LE(r.condition, 1e8);
    if (c.generalized) {
      ExpectRelative(r.leadingCondition, expected.leadingCondition, 1e-3, "leading");
    }
    if (c.reduced) {
      EXPECT_GT(r.reducedCondition, 1e8);
    }
    ExpectRelative(r.procrustesDistance, expected.distance, 1e-10, "distance");
    ExpectRelative(r.goodallF, expected.f, 1e-10, "F");
  }
}

TEST(GroupTest, Refusals) {
  const Tmatrix m("x", Tkind::Rectangular, 3, 4);
  const Grouping g = GroupingOfNames({"a", "b", "b"}, std::vector<std::string>(3));
  EXPECT_EQ(MessageOf([&] { TwoGroupTest(m, g, 0, 1, {}, WorkPump::None()); }),
            "The specimens of the two groups do not differ: there is nothing to test.");
  EXPECT_EQ(MessageOf([&] { TwoGroupTest(m, g, 1, 1, {}, WorkPump::None()); }),
            "The test needs two different groups, not b twice.");
  const Grouping two = GroupingOfNames({"a", "b", "c"}, std::vector<std::string>(3));
  EXPECT_EQ(MessageOf([&] { TwoGroupTest(m, two, 0, 1, {}, WorkPump::None()); }),
            "The groups a and b have 2 specimens together; the test needs at least three.");
  EXPECT_EQ(MessageOf([&] { TwoGroupTest(m, g, 0, 1, {}, WorkPump::None(), 1); }),
            "4 coordinates with 1 semilandmarks leave no shape to test.");
}

// The pairs a test by names covers, checked before anything is computed.
TEST(GroupTest, PairsToTest) {
  const Grouping g = GroupingOfNames({"a", "b", "b", "c", "a", "d"}, std::vector<std::string>(6));
  using Pairs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(GroupPairsToTest(g, "b", "a"), (Pairs{{1, 0}}));
  EXPECT_EQ(GroupPairsToTest(g, "", ""), (Pairs{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
  EXPECT_FALSE(GroupPairTestable(g, 2, 3));
  const Grouping one = GroupingOfNames({"a", "a", "a"}, std::vector<std::string>(3));
  const Grouping singles = GroupingOfNames({"a", "b"}, std::vector<std::string>(2));
  struct Case {
    const Grouping* grouping;
    std::string a, b, message;
  };
  const Case cases[] = {
      {&g, "a", "e", "There is no group \"e\"."},
      {&g, "x", "a", "There is no group \"x\"."},
      {&g, "b", "b", "The test needs two different groups, not b twice."},
      {&g, "c", "d",
       "The groups c and d have 2 specimens together; the test needs at least three."},
      {&one, "", "", "The test needs at least two groups of specimens."},
      {&one, "a", "b", "The test needs at least two groups of specimens."},
      {&singles, "", "", "No pair of groups has the three specimens together that the test needs."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MessageOf([&] { GroupPairsToTest(*c.grouping, c.a, c.b); }), c.message)
        << c.a << "," << c.b;
}

TEST(PermutationSource, ReproducibleUniformShuffles) {
  PermutationSource source(42), same(42);
  std::vector<int> items(10), copy;
  std::iota(items.begin(), items.end(), 0);
  copy = items;
  source.Shuffle(items);
  same.Shuffle(copy);
  EXPECT_EQ(items, copy);
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  // Every value of a small range about equally often.
  std::vector<int> counts(3, 0);
  for (int k = 0; k < 30000; ++k)
    ++counts[static_cast<size_t>(source.UniformUpTo(2))];
  for (int c : counts)
    EXPECT_NEAR(c, 10000, 400);
}

} // namespace
} // namespace plexwarp
