// The shape regression against plain least squares with Eigen, made here from the aligned
// specimens' coordinates: a design matrix of an intercept (one per group when pooled) and the
// variable, solved by QR; the explained sum of squares as the drop of the residual sum of squares
// from the model of the intercepts alone.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aligned_coordinates.h"
#include "analysis/analysis_state.h"
#include "analysis/partial_warps.h"
#include "analysis/permutation.h"
#include "analysis/relative_warps.h"
#include "analysis/shape_regression.h"
#include "analysis_fixtures.h"
#include "core/number_format.h"
#include "core/test_support.h"
#include "support/state_snapshot.h"

namespace plexwarp {
namespace {

using test::MessageOf;
using test::Snapshot;
using test::TempFile;

const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";

struct Expected {
  Eigen::VectorXd slope;
  Eigen::MatrixXd residuals;
  double percent = 0, f = 0;
};

// Least squares of x on an intercept per group (group[i] in 0..g-1) and the variable v.
Expected Independent(const Eigen::MatrixXd& x, const Eigen::VectorXd& v,
                     const std::vector<int>& group, int g) {
  const Eigen::Index n = x.rows();
  Eigen::MatrixXd design = Eigen::MatrixXd::Zero(n, g + 1);
  for (Eigen::Index i = 0; i < n; ++i) {
    design(i, group[static_cast<size_t>(i)]) = 1;
    design(i, g) = v(i);
  }
  const Eigen::MatrixXd b = design.colPivHouseholderQr().solve(x);
  const Eigen::MatrixXd intercepts = design.leftCols(g);
  const Eigen::MatrixXd e0 = x - intercepts * intercepts.colPivHouseholderQr().solve(x);
  Expected r;
  r.slope = b.row(g).transpose();
  r.residuals = x - design * b;
  const double total = e0.squaredNorm(), residual = r.residuals.squaredNorm();
  r.percent = 100 * (total - residual) / total;
  r.f = static_cast<double>(n - g - 1) * (total - residual) / residual;
  return r;
}

void ExpectMatches(const ShapeRegression& r, const Expected& e, const Eigen::MatrixXd& x) {
  ASSERT_EQ(r.coefficients.size(), static_cast<size_t>(e.slope.size()));
  for (Eigen::Index j = 0; j < e.slope.size(); ++j)
    EXPECT_NEAR(r.coefficients[static_cast<size_t>(j)], e.slope(j), 1e-9) << "coefficient " << j;
  EXPECT_NEAR(r.percentExplained, e.percent, 1e-9 * e.percent);
  EXPECT_NEAR(r.goodallF, e.f, 1e-9 * e.f);
  for (Eigen::Index i = 0; i < e.residuals.rows(); ++i)
    for (Eigen::Index j = 0; j < e.residuals.cols(); ++j)
      EXPECT_NEAR(r.residuals[static_cast<size_t>(i * e.residuals.cols() + j)], e.residuals(i, j),
                  1e-12);
  // The score: the projection of the specimen about the mean of all on the unit coefficients.
  const Eigen::RowVectorXd mean = x.colwise().mean();
  const Eigen::VectorXd unit = e.slope.normalized();
  for (Eigen::Index i = 0; i < x.rows(); ++i)
    EXPECT_NEAR(r.scores[static_cast<size_t>(i)], (x.row(i) - mean).dot(unit), 1e-12);
}

// The state after the consensus of the gorilla sample, with the sexes as groups.
void LoadGorilla(AnalysisState& state) {
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  state.GroupsFromIdentifiers({});
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
}

TEST(ShapeRegression, GorillaOnLogCentroidSizeMatchesPlainLeastSquares) {
  test::Lines report;
  AnalysisState state(report.add());
  LoadGorilla(state);
  const Eigen::MatrixXd x = test::AlignedCoordinates(state);
  Eigen::VectorXd v(x.rows());
  for (int i = 1; i <= state.nSpecimens; ++i)
    v(i - 1) = std::log(state.CentroidSizes->geti(i));
  const std::vector<int> oneGroup(static_cast<size_t>(x.rows()), 0);

  const ShapeRegression& r = state.Regress({}, false, {999, 11}, WorkPump::None());
  EXPECT_EQ(r.variable, "log centroid size");
  EXPECT_EQ(r.n, 59);
  EXPECT_FALSE(r.pooled());
  ExpectMatches(r, Independent(x, v, oneGroup, 1), x);
  EXPECT_EQ(r.goodallDf1, 12);
  EXPECT_EQ(r.goodallDf2, 57 * 12);
  EXPECT_NEAR(r.mean, v.mean(), 1e-12);
  EXPECT_EQ(r.smallest, v.minCoeff());
  EXPECT_EQ(r.largest, v.maxCoeff());
  EXPECT_LE(r.p, 0.01); // gorilla skulls change shape with size

  // At the mean of the variable the prediction is the consensus; elsewhere it moves along b.
  const TSpecimen atMean = r.PredictedConfiguration(r.mean);
  const TSpecimen atLargest = r.PredictedConfiguration(r.largest);
  for (int k = 1; k <= state.nLandmarks; ++k) {
    EXPECT_NEAR(atMean.GetXY(k).x, state.Reference->GetXY(k).x, 1e-12);
    EXPECT_NEAR(atMean.GetXY(k).y, state.Reference->GetXY(k).y, 1e-12);
    EXPECT_NEAR(atLargest.GetXY(k).x - atMean.GetXY(k).x,
                r.coefficients[static_cast<size_t>(2 * k - 2)] * (r.largest - r.mean), 1e-12);
  }
  EXPECT_EQ(r.FittedScore(r.mean), 0);
  EXPECT_NEAR(r.FittedScore(r.mean + 1), r.Slope(), 1e-15);

  // The report's table.
  const auto heading = std::find(report.lines.begin(), report.lines.end(),
                                 "@HShape regression on log centroid size: 59 specimens, 999 "
                                 "permutations, seed 11");
  ASSERT_NE(heading, report.lines.end());
  EXPECT_EQ(heading[1], "Statistic                     Value        p");
  EXPECT_EQ(heading[2].substr(0, 20), "% explained         ");
  EXPECT_EQ(heading[3].substr(0, 20), "Goodall F           ");
  EXPECT_EQ(heading[3].substr(36), Format("%8.4f", {r.p}));

  // The same seed gives the same p-value.
  AnalysisState again(nullptr);
  LoadGorilla(again);
  EXPECT_EQ(again.Regress({}, false, {999, 11}, WorkPump::None()).p, r.p);
}

TEST(ShapeRegression, PooledWithinTheSexesMatchesPlainLeastSquares) {
  AnalysisState state(nullptr);
  LoadGorilla(state);
  const Eigen::MatrixXd x = test::AlignedCoordinates(state);
  Eigen::VectorXd v(x.rows());
  for (int i = 1; i <= state.nSpecimens; ++i)
    v(i - 1) = state.CentroidSizes->geti(i);
  const ShapeRegression& r = state.Regress({RegressionVariable::Kind::CentroidSize, 0, ""}, true,
                                           {99, 1}, WorkPump::None());
  EXPECT_EQ(r.nGroups, 2);
  ExpectMatches(r, Independent(x, v, state.Groups.groupOf, 2), x);
  EXPECT_EQ(r.goodallDf2, 56 * 12);

  // The permutations within the sexes one by one, as documented.
  const Eigen::VectorXd v0 = v;
  const double observed = Independent(x, v0, state.Groups.groupOf, 2).f;
  PermutationSource source(3);
  std::vector<std::vector<int>> members = {state.Groups.Members(0), state.Groups.Members(1)};
  std::vector<std::vector<int>> orders = members;
  int atLeast = 0;
  for (int k = 0; k < 21; ++k) {
    Eigen::VectorXd permuted(v0.size());
    for (size_t g = 0; g < 2; ++g) {
      source.Shuffle(orders[g]);
      for (size_t i = 0; i < members[g].size(); ++i)
        permuted(members[g][i]) = v0(orders[g][i]);
    }
    atLeast += Independent(x, permuted, state.Groups.groupOf, 2).f >= observed * (1 - 1e-10);
  }
  EXPECT_GT(atLeast, 0); // a weak effect: some permutations reach it
  AnalysisState again(nullptr);
  LoadGorilla(again);
  EXPECT_EQ(
      again
          .Regress({RegressionVariable::Kind::CentroidSize, 0, ""}, true, {21, 3}, WorkPump::None())
          .p,
      (atLeast + 1) / 22.0);
  const TSpecimen atMean = r.PredictedConfiguration(r.mean);
  for (int k = 1; k <= state.nLandmarks; ++k)
    EXPECT_NEAR(atMean.GetXY(k).y, state.Reference->GetXY(k).y, 1e-12);

  // New groups make a pooled regression stale; a plain one stays.
  state.GroupsFromIdentifiers({IdentifierRule::Kind::FirstCharacters, "", 1});
  EXPECT_EQ(state.Regression, nullptr);
  state.Regress({}, false, {0, 1}, WorkPump::None());
  state.GroupsFromIdentifiers({});
  EXPECT_NE(state.Regression, nullptr);
}

TEST(ShapeRegression, PermutationPValues) {
  // Four shapes on a line in the variable: of the 24 orders of the variable only the observed one
  // and its reverse explain everything, so p is about 1/12.
  Tmatrix x("x", Tkind::Rectangular, 4, 6);
  const std::vector<double> values = {1, 2, 3, 4};
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 6; ++j)
      x.Putij(i, j, 0.1 * i * std::sin(j) + (j == 1 ? 0.001 * (i % 2) : 0));
  const std::vector<double> consensus(6, 0.0);
  const ShapeRegression r =
      RegressShape(x, consensus, values, "v", nullptr, {2999, 7}, WorkPump::None());
  EXPECT_NEAR(r.p, 1.0 / 12, 0.02);
  EXPECT_EQ(RegressShape(x, consensus, values, "v", nullptr, {2999, 7}, WorkPump::None()).p, r.p);
  EXPECT_NE(RegressShape(x, consensus, values, "v", nullptr, {2999, 8}, WorkPump::None()).p, r.p);
  EXPECT_EQ(RegressShape(x, consensus, values, "v", nullptr, {0, 7}, WorkPump::None()).p, 1);

  // The permutations one by one, as documented: the whole order shuffled each time, specimen i
  // given the value of specimen order[i]; 13 is no whole number of the blocks the code sums.
  Eigen::MatrixXd ex(4, 6);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 6; ++j)
      ex(i, j) = x.Getij(i + 1, j + 1);
  const std::vector<int> oneGroup(4, 0);
  const double observed = Independent(ex, Eigen::Vector4d(1, 2, 3, 4), oneGroup, 1).f;
  PermutationSource source(5);
  std::vector<int> order = {0, 1, 2, 3};
  int atLeast = 0;
  for (int k = 0; k < 13; ++k) {
    source.Shuffle(order);
    Eigen::VectorXd permuted(4);
    for (int i = 0; i < 4; ++i)
      permuted(i) = values[static_cast<size_t>(order[static_cast<size_t>(i)])];
    atLeast += Independent(ex, permuted, oneGroup, 1).f >= observed * (1 - 1e-10);
  }
  EXPECT_EQ(RegressShape(x, consensus, values, "v", nullptr, {13, 5}, WorkPump::None()).p,
            (atLeast + 1) / 14.0);
}

TEST(ShapeRegression, Refusals) {
  Tmatrix x("x", Tkind::Rectangular, 3, 4);
  x.Putij(2, 1, 1);
  const std::vector<double> c(4, 0.0);
  const auto message = [&](const std::vector<double>& values, const Grouping* groups) {
    return MessageOf([&] { RegressShape(x, c, values, "size", groups, {9, 1}, WorkPump::None()); });
  };
  EXPECT_EQ(message({1, 1, 1}, nullptr), "The size does not vary: there is nothing to regress on.");
  EXPECT_EQ(message({1, 2}, nullptr), "The coordinates have 3 rows, the variable 2 values.");
  EXPECT_EQ(message({1, NAN, 2}, nullptr), "The size of specimen 2 is not a finite number.");
  const Grouping pairs = GroupingOfNames({"a", "a", "b"}, std::vector<std::string>(3));
  EXPECT_EQ(message({1, 2, 3}, &pairs),
            "The regression within 2 groups needs at least 4 specimens, not 3.");
  const Tmatrix flat("x", Tkind::Rectangular, 3, 4);
  EXPECT_EQ(MessageOf([&] {
              RegressShape(flat, c, {1, 2, 3}, "size", nullptr, {9, 1}, WorkPump::None());
            }),
            "The specimens do not vary in shape: there is nothing to regress.");
}

TEST(ShapeRegression, StateRefusalsChangeNothing) {
  AnalysisState state(nullptr);
  EXPECT_FALSE(state.CanRegress());
  EXPECT_EQ(MessageOf([&] { state.Regress({}, false, {}, WorkPump::None()); }),
            "The shape regression needs the consensus.");
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  EXPECT_EQ(MessageOf([&] { state.Regress({}, true, {}, WorkPump::None()); }),
            "The regression pooled within groups needs groups of specimens.");
  state.Regress({}, false, {9, 1}, WorkPump::None());
  const std::string before = Snapshot(state);
  const std::uint64_t revision = state.Revision();

  std::string lines;
  for (int i = 1; i <= 59; ++i)
    lines += i == 40 ? "heavy\n" : std::to_string(i) + "\n";
  const TempFile text("size-text.txt", lines);
  const TempFile flat("size-flat.txt", "\xEF\xBB\xBF" + std::string(59 * 3, '\0'));
  std::string same;
  for (int i = 1; i <= 59; ++i)
    same += "7\r\n";
  const TempFile constant("size-constant.txt", same);
  const auto file = [](const TempFile& f) {
    return RegressionVariable{RegressionVariable::Kind::File, 0, f.path()};
  };
  RegressionVariable fieldOne;
  fieldOne.kind = RegressionVariable::Kind::VariablesField;
  fieldOne.field = 1;
  struct Case {
    RegressionVariable variable;
    std::string message;
  };
  const std::vector<Case> cases = {
      {file(text), "Covariate file, line 40: \"heavy\" is not a number"},
      {file(flat), "Covariate file, line 1: it holds control characters: this is no text file of "
                   "numbers"},
      {file(constant),
       "Covariate file, lines 1 to 59: every specimen has the value 7: the variable does not "
       "vary"},
      {fieldOne, "Specimen 1 (female1): VARIABLES= has 0 fields, not the 1 the regression needs"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf([&] {
                state.Regress(c.variable, false, {9, 1}, WorkPump::None());
              }),
              c.message);
    EXPECT_EQ(Snapshot(state), before);
    EXPECT_EQ(state.Revision(), revision);
  }

  // A covariate file by identifier, the specimens in reverse order.
  std::string pairs = "specimen\tage\n";
  for (int i = 59; i >= 1; --i)
    pairs += state.SpecimenLabels[static_cast<size_t>(i - 1)] + "\t" + std::to_string(i % 7) + "\n";
  const TempFile ages("ages.txt", pairs);
  const ShapeRegression& r = state.Regress(file(ages), false, {0, 1}, WorkPump::None());
  // The variable is called by its column's header; a file without one by the file's name.
  EXPECT_EQ(r.variable, "age");
  EXPECT_EQ(r.values[39], 40 % 7);
  std::string bare;
  for (int i = 1; i <= 59; ++i)
    bare += std::to_string(i % 5) + "\n";
  const TempFile unnamed("unnamed.txt", bare);
  EXPECT_EQ(state.Regress(file(unnamed), false, {0, 1}, WorkPump::None()).variable,
            "covariate of " + unnamed.path());

  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  EXPECT_EQ(state.Regression, nullptr);
}

TEST(ShapeRegression, NumbersFromVariables) {
  const std::vector<std::string> ids = {"a", "b"};
  EXPECT_EQ(NumbersFromVariables({"x 1.5", "y -2e1"}, ids, 2), (std::vector<double>{1.5, -20}));
  EXPECT_EQ(MessageOf([&] {
              NumbersFromVariables({"x 1.5", "y big"}, ids, 2);
            }),
            "Specimen 2 (b): field 2 of VARIABLES= is \"big\", not a number");
}

} // namespace
} // namespace plexwarp

namespace plexwarp {
namespace {

// The weight matrix as Eigen rows.
Eigen::MatrixXd Rows(const Tmatrix& m) {
  Eigen::MatrixXd x(m.nRows(), m.nCols());
  for (int i = 1; i <= m.nRows(); ++i)
    for (int j = 1; j <= m.nCols(); ++j)
      x(i - 1, j - 1) = m.Getij(i, j);
  return x;
}

// The relative warps of the residuals: the weight matrix corrected for the variable is that of the
// corrected shapes (each specimen less b (v - mean v)), its relative warps do not follow the
// variable any more, and the state frees and refuses them as documented.
TEST(ShapeRegression, RelativeWarpsOfTheResiduals) {
  for (const bool pooled : {false, true}) {
    SCOPED_TRACE(pooled ? "pooled" : "plain");
    test::Lines report;
    AnalysisState state(report.add());
    LoadGorilla(state);
    ASSERT_TRUE(state.PartialWarps(WorkPump::None()));

    // Refused without a regression; switching it on frees the relative warps.
    ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
    state.SetResidualWarps(true);
    EXPECT_EQ(state.RWScores, nullptr);
    EXPECT_FALSE(state.CanRelativeWarps());
    EXPECT_EQ(MessageOf([&] { state.RelativeWarps(WorkPump::None()); }),
              "The relative warps of the residuals need the shape regression:\nrun it first");

    const ShapeRegression& r = state.Regress({}, pooled, {0, 1}, WorkPump::None());
    ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
    const Eigen::MatrixXd w = Rows(*state.WeightMatrix);
    const Eigen::MatrixXd corrected = Rows(CorrectedForVariable(*state.WeightMatrix, r));

    // Each row is the weights of the corrected configuration (the partial warp columns; they are
    // linear in the coordinates).
    const int p = state.nLandmarks;
    for (int i = 0; i < state.nSpecimens; ++i) {
      const TSpecimen& specimen = (*state.AlignedData)[i];
      TSpecimen moved(p, 2);
      const double d = r.values[static_cast<size_t>(i)] - r.mean;
      for (int k = 1; k <= p; ++k)
        moved.PutXY(k, {specimen.GetXY(k).x - r.coefficients[static_cast<size_t>(2 * k - 2)] * d,
                        specimen.GetXY(k).y - r.coefficients[static_cast<size_t>(2 * k - 1)] * d});
      std::unique_ptr<Txy> scores;
      PartialWarpScores(moved, *state.Reference, 0, *state.PrincipalWarps, *state.BendingEnergies,
                        scores);
      for (int k = 1; k <= p - 3; ++k) {
        EXPECT_NEAR(corrected(i, 2 * k - 2), scores->GetXY(k).x, 1e-12) << i << " " << k;
        EXPECT_NEAR(corrected(i, 2 * k - 1), scores->GetXY(k).y, 1e-12) << i << " " << k;
      }
    }

    // Least squares of the corrected weights on the variable (and the group intercepts): no slope.
    Eigen::VectorXd v(state.nSpecimens);
    for (int i = 0; i < state.nSpecimens; ++i)
      v(i) = r.values[static_cast<size_t>(i)];
    const std::vector<int> groups =
        pooled ? state.Groups.groupOf : std::vector<int>(static_cast<size_t>(v.size()), 0);
    const Expected fit = Independent(corrected, v, groups, pooled ? 2 : 1);
    EXPECT_LT(fit.slope.norm(), 1e-12 * Independent(w, v, groups, pooled ? 2 : 1).slope.norm());

    // The relative warps are those of the corrected matrix: the shares of its singular values.
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(corrected);
    const Eigen::VectorXd s2 = svd.singularValues().array().square();
    const std::vector<double> shares = RelativeWarpPercentages(*state.RWScores);
    ASSERT_GE(shares.size(), 3u);
    for (Eigen::Index k = 0; k < 3; ++k)
      EXPECT_NEAR(shares[static_cast<size_t>(k)], 100 * s2(k) / s2.sum(), 1e-9);
    EXPECT_NE(std::find(report.lines.begin(), report.lines.end(),
                        "Relative warps of the residuals of the shape regression on log centroid "
                        "size (size-corrected shape):"),
              report.lines.end());

    // A new regression, or pooled new groups, frees them; switching off gives the plain ones.
    state.Regress({}, pooled, {0, 1}, WorkPump::None());
    EXPECT_EQ(state.RWScores, nullptr);
    ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
    state.GroupsFromIdentifiers({IdentifierRule::Kind::FirstCharacters, "", 1});
    EXPECT_EQ(state.RWScores == nullptr, pooled);
    state.SetResidualWarps(false);
    ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
    const std::vector<double> plain = RelativeWarpPercentages(*state.RWScores);
    const Eigen::JacobiSVD<Eigen::MatrixXd> plainSvd(w);
    const Eigen::VectorXd p2 = plainSvd.singularValues().array().square();
    EXPECT_NEAR(plain[0], 100 * p2(0) / p2.sum(), 1e-9);
  }
}

} // namespace
} // namespace plexwarp

namespace plexwarp {
namespace {

// Slid, each semilandmark takes one dimension of shape away from the regression's Goodall F as
// from the group test's: the mouse outlines, 60 points of which 54 slid.
TEST(ShapeRegression, SlidSemilandmarksTakeDegreesOfFreedom) {
  for (const bool slide : {true, false}) {
    SCOPED_TRACE(slide ? "slid" : "not slid");
    test::Lines report;
    AnalysisState state(report.add());
    test::LoadMouseOutlines(state, slide);
    ASSERT_TRUE(state.Consensus(WorkPump::None()));
    const ShapeRegression& r = state.Regress({}, false, {0, 1}, WorkPump::None());
    const int m = slide ? 120 - 4 - 54 : 120 - 4;
    EXPECT_EQ(r.goodallDf1, m);
    EXPECT_EQ(r.goodallDf2, (r.n - 2) * m);
    const std::string freedom =
        "Goodall F's degrees of freedom: 2p - 4 - s = 120 - 4 - 54 = 62 shape dimensions per "
        "specimen, not 2p - 4 = 116: each semilandmark slides along its curve.";
    EXPECT_EQ(std::count(report.lines.begin(), report.lines.end(), freedom), slide ? 1 : 0);
  }
}

} // namespace
} // namespace plexwarp
