// The two-group test against a plain computation with Eigen, made here from the coordinates
// themselves: the pooled within-group covariance and its (pseudo-)inverse, the squared distance
// of the means and the within-group sum of squares.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/group_test.h"
#include "analysis/permutation.h"
#include "core/test_support.h"

namespace plexwarp {
namespace {

using test::MessageOf;

const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";

struct Expected {
  double distance, t2, f;
};

// The statistics of the rows of x in group 0 against those in group 1; the covariance is
// inverted on its eigenvalues above 1e-9 of the largest (the Moore-Penrose inverse).
Expected Independent(const Eigen::MatrixXd& x, const std::vector<int>& group) {
  const Eigen::Index k = x.cols();
  Eigen::VectorXd mean[2] = {Eigen::VectorXd::Zero(k), Eigen::VectorXd::Zero(k)};
  double count[2] = {0, 0};
  for (Eigen::Index i = 0; i < x.rows(); ++i) {
    mean[group[static_cast<size_t>(i)]] += x.row(i).transpose();
    ++count[group[static_cast<size_t>(i)]];
  }
  mean[0] /= count[0];
  mean[1] /= count[1];
  Eigen::MatrixXd within = Eigen::MatrixXd::Zero(k, k);
  for (Eigen::Index i = 0; i < x.rows(); ++i) {
    const Eigen::VectorXd e = x.row(i).transpose() - mean[group[static_cast<size_t>(i)]];
    within += e * e.transpose();
  }
  const double n = count[0] + count[1], c = count[0] * count[1] / n;
  const Eigen::MatrixXd s = within / (n - 2);
  Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(s);
  const double largest = eigen.eigenvalues().maxCoeff();
  Eigen::MatrixXd inverse = Eigen::MatrixXd::Zero(k, k);
  for (Eigen::Index j = 0; j < k; ++j)
    if (eigen.eigenvalues()(j) > 1e-9 * largest)
      inverse += eigen.eigenvectors().col(j) * eigen.eigenvectors().col(j).transpose() /
                 eigen.eigenvalues()(j);
  const Eigen::VectorXd d = mean[0] - mean[1];
  return {d.norm(), c * d.dot(inverse * d), (n - 2) * c * d.squaredNorm() / within.trace()};
}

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
  const Expected expected = Independent(x, group);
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
  const Expected expected = Independent(x, state.Groups.groupOf);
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
  // observed one and its mirror give the largest statistics, so p is about 1/3.
  Eigen::MatrixXd x(4, 6);
  x << 0, 0, 0, 0, 0, 0.1,  //
      0.1, 0, 0, 0, 0.1, 0, //
      5, 5, 5, 5, 5, 5,     //
      5.1, 5, 5, 5, 5, 5.2;
  const Grouping g = GroupingOfNames({"a", "a", "b", "b"}, std::vector<std::string>(4));
  const Tmatrix m = ToTmatrix(x);
  const GroupTestResult r = TwoGroupTest(m, g, 0, 1, {2999, 7}, WorkPump::None());
  EXPECT_NEAR(r.pDistance, 1.0 / 3, 0.04);
  EXPECT_NEAR(r.pF, 1.0 / 3, 0.04);
  EXPECT_EQ(r.pF, r.pDistance); // F grows with the distance for fixed group sizes

  // The same seed gives the same p-values, another seed other ones.
  const GroupTestResult again = TwoGroupTest(m, g, 0, 1, {2999, 7}, WorkPump::None());
  EXPECT_EQ(again.pDistance, r.pDistance);
  EXPECT_EQ(again.pT2, r.pT2);
  const GroupTestResult other = TwoGroupTest(m, g, 0, 1, {2999, 8}, WorkPump::None());
  EXPECT_NE(other.pDistance, r.pDistance);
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
