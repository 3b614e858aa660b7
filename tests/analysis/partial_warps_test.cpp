/*
 * Tests the L matrix of the thin-plate spline and ComputePartialWarps. PartialWarpsRun holds the
 * outputs of one run and turns the ElmkException of a failed run into a stored message. The tests
 * check that degenerate references are refused and that a failure clears the outputs except U.
 * They also check the eigen structure of the bending energy, its change under similarity
 * transformations, and that scores see only non-affine deviation and scale with alpha. Report
 * lines, weight matrix labels, gauge steps and the cases of three and four landmarks are checked
 * too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/l_matrix.h"
#include "analysis/partial_warps.h"
#include "analysis/uniform_component.h"
#include "analysis_fixtures.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/test_support.h"
#include "warp_fixtures.h"

namespace plexwarp {
namespace {

using test::Configuration;
using test::ErrorBoxes;
using test::Lines;
using test::MessageOf;
using test::Octagon;
using test::ToEigen;

// The outputs of one partial warps run.
struct PartialWarpsRun {
  // Filled through references by ComputePartialWarps. A failed run resets L, LInverse, W and E but
  // leaves U as it was.
  std::unique_ptr<Tmatrix> L, LInverse, W, E, U;
  std::unique_ptr<TVect> lambda;
  Lines report;
  // Records the show, percentage and hide calls of the progress gauge.
  test::RecordingGauge gauge;

  std::string failure; // the message of the ElmkException of a failed run

  // Defaults to alpha 0 with the complement uniform method. A failure returns false with its
  // message instead of propagating.
  bool Run(const TdataList& data, const TSpecimen& reference, double alpha = 0,
           UniformOption method = UniformOption::Complement) {
    try {
      ComputePartialWarps(data, alpha, reference, L, LInverse, W, E, lambda, U, report.add(),
                          method, gauge, WorkPump::None());
      return true;
    } catch (const ElmkException& e) {
      failure = e.what();
      return false;
    }
  }
};

// One specimen, so the same points can also serve as the reference.
std::unique_ptr<TdataList> OneSpecimen(const std::vector<Tcoords>& pts) {
  auto data = std::make_unique<TdataList>();
  data->Add(Configuration(pts, "only"));
  return data;
}

// The octagon has 8 landmarks, and L has 8 + 3 = 11 rows, one per landmark plus three more. The 8
// passed to InvertLMatrix is that landmark count.
TEST(LMatrix, InverseOfTheSplineSystem) {
  auto ref = Configuration(Octagon());
  std::unique_ptr<Tmatrix> L;
  std::unique_ptr<TiVect> index;
  BuildLMatrix(*ref, L, index);
  EXPECT_EQ(L->comment, "L matrix");
  EXPECT_EQ(L->nRows(), 11);
  EXPECT_EQ(index->n(), 11);
  std::unique_ptr<Tmatrix> inverse;
  InvertLMatrix(8, *L, inverse, *index, WorkPump::None());
  EXPECT_EQ(inverse->comment, "L inverse");
  // DirectLMatrix builds L independently, so the product must be the 11 by 11 identity within
  // 1e-10.
  const Eigen::MatrixXd product = ToEigen(*inverse) * test::DirectLMatrix(Octagon());
  EXPECT_LE((product - Eigen::MatrixXd::Identity(11, 11)).cwiseAbs().maxCoeff(), 1e-10);
  const Eigen::MatrixXd inv = ToEigen(*inverse);
  EXPECT_LE((inv - inv.transpose()).cwiseAbs().maxCoeff(), 1e-10);
}

// Landmarks are numbered from 1, and the first pair found is reported. In the second case, 1 and 4
// lie 1e-10 apart and are named before the exact duplicate pair 1 and 5. Collinear points and
// fewer than three landmarks all get the collinear message.
TEST(LMatrix, RefusesReferencesWithoutASpline) {
  const std::string collinear = kCollinearLandmarksMessage;
  struct Case {
    const char* what;
    std::vector<Tcoords> points;
    std::string message;
  } cases[] = {
      {"2 and 5 coincide",
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 0}},
       "Landmarks 2 and 5 are identical in position."},
      {"1e-10 apart",
       {{0, 0}, {1, 0}, {1, 1}, {0, 1e-10}, {0, 0}},
       "Landmarks 1 and 4 are identical in position."},
      {"on a line", {{0, 1}, {1, 3}, {2, 5}, {3, 7}}, collinear},
      {"on a line within rounding", {{0.1, 0.3}, {0.2, 0.6}, {0.7, 2.1}, {0.3, 0.9}}, collinear},
      {"two landmarks", {{0, 0}, {1, 1}}, collinear},
      {"one landmark", {{0, 0}}, collinear},
  };
  for (const Case& c : cases) {
    auto ref = Configuration(c.points);
    std::unique_ptr<Tmatrix> L;
    std::unique_ptr<TiVect> index;
    EXPECT_EQ(MessageOf([&] { BuildLMatrix(*ref, L, index); }), c.message) << c.what;
  }
  // Thin but not degenerate: a width of 1e-4 of the length is a valid reference.
  auto thin = Configuration({{0, 0}, {1, 1e-4}, {2, 0}, {3, 1e-4}});
  std::unique_ptr<Tmatrix> L;
  std::unique_ptr<TiVect> index;
  // An empty message means no exception was raised.
  EXPECT_EQ(MessageOf([&] { BuildLMatrix(*thin, L, index); }), "");
}

// The failure reaches the caller as an exception with its message; nothing is shown from inside.
TEST(PartialWarps, FailureRaisesTheMessageAndFreesTheResults) {
  // Landmarks 2 and 5 coincide, so the reference has no spline.
  std::vector<Tcoords> pts = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {1, 0}};
  auto ref = Configuration(pts);
  auto data = OneSpecimen(pts);
  PartialWarpsRun run;
  // U and W are preset so the test can see that W is cleared while U keeps its comment.
  run.U = std::make_unique<Tmatrix>("kept", Tkind::Rectangular, 10, 2);
  run.W = std::make_unique<Tmatrix>("old", Tkind::Rectangular, 1, 1);
  // Collects any message box, and none is expected.
  ErrorBoxes boxes;
  EXPECT_FALSE(run.Run(*data, *ref));
  EXPECT_EQ(run.failure, "Landmarks 2 and 5 are identical in position.");
  EXPECT_TRUE(boxes.messages.empty());
  EXPECT_EQ(run.L, nullptr);
  EXPECT_EQ(run.LInverse, nullptr);
  EXPECT_EQ(run.E, nullptr);
  EXPECT_EQ(run.W, nullptr);
  ASSERT_NE(run.U, nullptr);
  EXPECT_EQ(run.U->comment, "kept");
  // The gauge is hidden even when the run fails.
  EXPECT_EQ(run.gauge.calls.back(), "hide");
}

TEST(PartialWarps, BendingEnergyOfTheReference) {
  auto ref = Configuration(Octagon());
  PartialWarpsRun run;
  // Eight landmarks leave five warps with energy, sorted in descending order. The last three
  // values vanish relative to lambda(0) because they belong to the affine dimensions.
  ASSERT_TRUE(run.Run(*test::Sample(Octagon(), 3, 0.05, 0.01), *ref, 0, UniformOption::None));
  const Eigen::VectorXd lambda = Eigen::Map<Eigen::VectorXd>(run.lambda->data(), 8);
  for (int k = 0; k < 4; ++k)
    EXPECT_GE(lambda(k), lambda(k + 1));
  EXPECT_GT(lambda(4), 0);
  for (int k = 5; k < 8; ++k)
    EXPECT_LE(std::fabs(lambda(k)), 1e-10 * lambda(0)) << k;
  // The bending energy matrix annihilates the affine part and the warps are orthonormal.
  const Eigen::MatrixXd B = ToEigen(*run.LInverse).topLeftCorner(8, 8);
  Eigen::MatrixXd affine(8, 3);
  for (int i = 0; i < 8; ++i)
    affine.row(i) << 1, Octagon()[i].x, Octagon()[i].y;
  EXPECT_LE((B * affine).cwiseAbs().maxCoeff(), 1e-10 * lambda(0));
  const Eigen::MatrixXd E = ToEigen(*run.E);
  EXPECT_LE((E.transpose() * E - Eigen::MatrixXd::Identity(8, 8)).cwiseAbs().maxCoeff(), 1e-10);
  // Each of the first five columns of E is an eigenvector of B with eigenvalue lambda(k).
  for (int k = 0; k < 5; ++k)
    EXPECT_LE((B * E.col(k) - lambda(k) * E.col(k)).cwiseAbs().maxCoeff(), 1e-10 * lambda(0));
}

// Rotating and shifting leave the energies as they are. Doubling the size divides them by 4, which
// is why the scaled run is multiplied by 4.
TEST(PartialWarps, EnergiesFollowSimilarityTransformations) {
  auto energies = [](double angle, double scale, Tcoords shift) {
    std::vector<Tcoords> pts;
    for (const Tcoords& p : Octagon())
      pts.push_back({scale * (std::cos(angle) * p.x - std::sin(angle) * p.y) + shift.x,
                     scale * (std::sin(angle) * p.x + std::cos(angle) * p.y) + shift.y});
    PartialWarpsRun run;
    EXPECT_TRUE(run.Run(*OneSpecimen(pts), *Configuration(pts)));
    return Eigen::Map<Eigen::VectorXd>(run.lambda->data(), 5).eval();
  };
  const Eigen::VectorXd base = energies(0, 1, {0, 0});
  EXPECT_LE((energies(0.7, 1, {3, -2}) - base).cwiseAbs().maxCoeff(), 1e-9 * base(0));
  EXPECT_LE((energies(0, 2, {0, 0}) * 4 - base).cwiseAbs().maxCoeff(), 1e-9 * base(0));
}

TEST(PartialWarps, ScoresMeasureNonAffineDeviationsOnly) {
  auto ref = Configuration(Octagon());
  PartialWarpsRun run;
  ASSERT_TRUE(run.Run(*OneSpecimen(Octagon()), *ref, 0, UniformOption::None));
  // With the None method there are no uniform columns: 5 warps times x and y give 10.
  EXPECT_EQ(run.W->nCols(), 10);
  for (int j = 1; j <= 10; ++j)
    EXPECT_EQ(run.W->Getij(1, j), 0) << "specimen equal to reference";

  // An affine map of the reference bends nothing; adding 0.01 of warp 2 in x scores 0.01 on 2X.
  std::vector<Tcoords> pts;
  // An affine map of the octagon plus 0.01 times warp 2 (column 2 of E) in x. Only score 2X should
  // be 0.01, and every other score should be 0.
  for (int i = 1; i <= 8; ++i) {
    const Tcoords p = Octagon()[i - 1];
    pts.push_back(
        {1.1 * p.x + 0.2 * p.y + 0.3 + 0.01 * run.E->Getij(i, 2), -0.1 * p.x + 0.9 * p.y});
  }
  std::unique_ptr<Txy> scores;
  PartialWarpScores(*Configuration(pts), *ref, 0, *run.E, *run.lambda, scores);
  ASSERT_EQ(scores->n(), 8);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(scores->Getij(k, 1), k == 2 ? 0.01 : 0, 1e-12) << k;
    EXPECT_NEAR(scores->Getij(k, 2), 0, 1e-12) << k;
  }
}

// Row 2 of W holds specimen 2's alpha-0 scores, with warp k in columns 2k-1 and 2k. At other
// alphas they are multiplied by lambda to the power -alpha/2, so alpha 2 gives 1/lambda. The
// tolerance scales with that factor.
TEST(PartialWarps, AlphaScalesEachWarpsScores) {
  auto ref = Configuration(Octagon());
  auto data = test::Sample(Octagon(), 2, 0.05, 0.02);
  PartialWarpsRun run;
  ASSERT_TRUE(run.Run(*data, *ref, 0, UniformOption::None));
  struct Case {
    double alpha;
    double (*factor)(double lambda);
  } cases[] = {
      {1, [](double l) { return 1 / std::sqrt(l); }},
      {-1, [](double l) { return std::sqrt(l); }},
      {0.5, [](double l) { return std::pow(l, -0.25); }},
      {2, [](double l) { return 1 / l; }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Txy> scores;
    PartialWarpScores((*data)[1], *ref, c.alpha, *run.E, *run.lambda, scores);
    for (int k = 1; k <= 5; ++k) {
      const double f = c.factor(run.lambda->geti(k));
      EXPECT_NEAR(scores->Getij(k, 1), f * run.W->Getij(2, 2 * k - 1), 1e-12 * f) << c.alpha;
      EXPECT_NEAR(scores->Getij(k, 2), f * run.W->Getij(2, 2 * k), 1e-12 * f) << c.alpha;
    }
  }
}

TEST(PartialWarps, ReportAndWeightMatrixLayout) {
  // Five landmarks leave 2 warps, and the complement adds UniX and UniY, giving 6 columns.
  auto ref = Configuration({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0.2, 0.1}});
  auto data = test::Sample({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0.2, 0.1}}, 4, 0.05, 0.02);
  PartialWarpsRun run;
  ASSERT_TRUE(run.Run(*data, *ref, 0, UniformOption::Complement));
  const std::vector<std::string> expected = {
      " ",
      "Eigenvalues for each principal warp:",
      "  i       Lambda",
      Format("  1 %12.5e", {run.lambda->geti(1)}),
      Format("  2 %12.5e", {run.lambda->geti(2)}),
      "",
      "",
      "Uniform component estimated by sweeping the partial warps",
      "from the projections of the aligned coordinates into the",
      "tangent space and then using SVD to extract the non-singular",
      "dimensions.",
      " "};
  EXPECT_EQ(run.report.lines, expected);
  // Format writes the exponent as an uppercase E with three digits.
  EXPECT_EQ(run.report.lines[3], "  1  3.1407E-001");
  EXPECT_EQ(run.W->comment, "Weight matrix (rows are specimens, cols are x,y pairs)");
  EXPECT_EQ(*run.W->ColLabs, (TLabels{"1X", "1Y", "2X", "2Y", "UniX", "UniY"}));
  EXPECT_EQ(*run.W->RowLabs, (TLabels{"S1", "S2", "S3", "S4"}));
  EXPECT_EQ(run.L->comment, "L matrix");
  EXPECT_EQ(run.L->kind(), Tkind::dSymmetric);
  EXPECT_EQ(run.LInverse->comment, "L inverse matrix");
  EXPECT_EQ(run.E->comment, "Principal warps");
  EXPECT_EQ(run.E->nCols(), 2) << "the complement keeps the warps with bending energy";
  // The gauge shows, steps through its percentages, then hides.
  EXPECT_EQ(run.gauge.calls,
            (std::vector<std::string>{"show", "0", "40", "60", "90", "100", "hide"}));
}

TEST(PartialWarps, ThreeAndFourLandmarks) {
  const std::vector<Tcoords> triangle = {{0, 0}, {1, 0}, {0.3, 0.8}};
  PartialWarpsRun three;
  // With 3 landmarks there is no principal warp, and the complement is switched to regression. W
  // then holds only the uniform columns, while E keeps 3 columns, unlike the 2 of the complement
  // above.
  ASSERT_TRUE(three.Run(*test::Sample(triangle, 3, 0.1, 0), *Configuration(triangle)));
  EXPECT_EQ(three.report.lines[1], "No principal warps because only 3 landmarks.");
  EXPECT_EQ(three.report.lines[3], "Uniform method changed to regression because nLM=3");
  EXPECT_EQ(three.report.lines[5], "Uniform component estimated by regression of the");
  EXPECT_EQ(*three.W->ColLabs, (TLabels{"UniX", "UniY"}));
  EXPECT_EQ(three.E->nCols(), 3) << "regression leaves the warps as they are";

  PartialWarpsRun none;
  // With no uniform method, 3 landmarks give W no columns and only 3 report lines.
  ASSERT_TRUE(none.Run(*test::Sample(triangle, 3, 0.1, 0), *Configuration(triangle), 0,
                       UniformOption::None));
  EXPECT_EQ(none.W->nCols(), 0);
  EXPECT_EQ(none.report.lines.size(), 3u);

  const std::vector<Tcoords> four = {{0, 0}, {1, 0}, {1.2, 0.9}, {0.1, 1}};
  PartialWarpsRun run;
  ASSERT_TRUE(
      run.Run(*test::Sample(four, 3, 0.1, 0.01), *Configuration(four), 0, UniformOption::None));
  ASSERT_EQ(run.report.lines.size(), 5u);
  EXPECT_EQ(run.report.lines[3].substr(0, 4), "  1 ");
  EXPECT_EQ(run.report.lines[4], "");
}

TEST(PartialWarps, RefusesSpecimensOfAnotherSize) {
  auto ref = Configuration(Octagon());
  // Three landmarks against the octagon's 8 are refused before any computation, with no message
  // box.
  auto data = OneSpecimen({{0, 0}, {1, 0}, {1, 1}});
  PartialWarpsRun run;
  ErrorBoxes boxes;
  EXPECT_FALSE(run.Run(*data, *ref));
  EXPECT_EQ(run.failure,
            "Specimen 1 has 3 landmarks in 2 dimensions; 8 landmarks in 2 are needed.");
  EXPECT_TRUE(boxes.messages.empty());
}

} // namespace
} // namespace plexwarp
