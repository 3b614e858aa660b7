/*
 * Tests ComputeRelativeWarps on small hand-made weight matrices and random ones: its report lines,
 * the scores, R''t and right-vector matrices, the number k of relative warps and the calls to the
 * progress gauge. Warps supplies an arbitrary orthonormal principal-warp matrix with energies
 * energy / k, and RelativeWarpsRun wraps a single call, keeping its outputs and turning an
 * ElmkException into false with its message. Scores and right vectors are compared with an Eigen
 * SVD of the same arrangement of columns, each column up to its sign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/relative_warps.h"
#include "analysis_fixtures.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/test_support.h"
#include "warp_fixtures.h"

namespace plexwarp {
namespace {

using test::ErrorBoxes;
using test::ExpectColumnUpToSign;
using test::Lines;
using test::ToEigen;

// Copies rows into a Tmatrix numbered from 1; rows[0] sets the column count, so rows must not be
// empty.
std::unique_ptr<Tmatrix> Matrix(const std::vector<std::vector<double>>& rows) {
  auto m = std::make_unique<Tmatrix>("W", Tkind::Rectangular, static_cast<int>(rows.size()),
                                     static_cast<int>(rows[0].size()));
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j)
      m->Putij(static_cast<int>(i + 1), static_cast<int>(j + 1), rows[i][j]);
  return m;
}

// The seed fixes the values, so each test sees the same matrix every run.
std::unique_ptr<Tmatrix> RandomMatrix(int rows, int cols, unsigned seed) {
  test::Noise r(seed);
  auto m = std::make_unique<Tmatrix>("W", Tkind::Rectangular, rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j)
      m->Putij(i, j, r.Next());
  return m;
}

// Principal warps and energies for p landmarks: any orthonormal matrix serves.
struct Warps {
  std::unique_ptr<Tmatrix> E;
  std::unique_ptr<TVect> lambda;
  explicit Warps(int p, double energy = 2) {
    E = std::make_unique<Tmatrix>("Principal warps", Tkind::Rectangular, p, p);
    // The Q factor of a QR decomposition of a random matrix is orthonormal; seed 5 keeps it fixed.
    const Eigen::MatrixXd q =
        Eigen::MatrixXd(ToEigen(*RandomMatrix(p, p, 5))).householderQr().householderQ();
    for (int i = 1; i <= p; ++i)
      for (int j = 1; j <= p; ++j)
        E->Putij(i, j, q(i - 1, j - 1));
    lambda = std::make_unique<TVect>(p);
    // Only the first p - 3 energies are set: with p = 4 and energy 2 the one energy is 2.
    for (int k = 1; k <= p - 3; ++k)
      lambda->Puti(k, energy / k);
  }
};

struct RelativeWarpsRun {
  std::unique_ptr<Tmatrix> scores, rpp, affine, right;
  // -1 until a run sets it.
  int k = -1;
  Lines report;
  test::RecordingGauge gauge;

  std::string failure; // the message of the ElmkException of a failed run

  bool Run(int p, double alpha, const Tmatrix& W, const Warps& warps,
           const TVect* logSizes = nullptr) {
    // Only ElmkException is caught; any other exception fails the test.
    try {
      ComputeRelativeWarps(report.add(), p, alpha, W, logSizes, *warps.E, *warps.lambda, scores,
                           rpp, affine, right, k, gauge, WorkPump::None());
      return true;
    } catch (const ElmkException& e) {
      failure = e.what();
      return false;
    }
  }
};

TEST(RelativeWarps, ReportOfASmallDecomposition) {
  // The columns are orthogonal with norms 3 and 4, so the singular values are 4 and 3, explaining
  // 16 / 25 = 64% and 9 / 25 = 36%.
  auto W = Matrix({{3, 0}, {0, 4}, {0, 0}});
  W->RowLabs = std::make_unique<TLabels>(TLabels{"a", "b", "c"});
  Warps warps(4);
  // Column 1 of E is 0.5 for every landmark, so each landmark gets 0.5 squared, 0.25, in the table
  // below.
  for (int i = 1; i <= 4; ++i)
    warps.E->Putij(i, 1, 0.5);
  RelativeWarpsRun run;
  ASSERT_TRUE(run.Run(4, 0, *W, warps));
  const std::vector<std::string> expected = {
      "Relative contribution of each landmark (from R''t matrix):",
      "(see Kestrel (1993) paper on relative warps)",
      "  LM#       SS",
      "    1  0.25000",
      "    2  0.25000",
      "    3  0.25000",
      "    4  0.25000",
      "",
      "Singular values and percent explained for relative warps:",
      "No.         SV        %    Cum %",
      "   1    4.00000    64.00%    64.00% ",
      "   2    3.00000    36.00%   100.00% "};
  EXPECT_EQ(run.report.lines, expected);
  EXPECT_EQ(run.k, 2);
  EXPECT_EQ(run.scores->comment, "Relative warp scores (S') matrix");
  EXPECT_EQ(*run.scores->RowLabs, (TLabels{"a", "b", "c"}));
  ExpectColumnUpToSign(ToEigen(*run.scores).col(0), Eigen::Vector3d(0, 4, 0), 1e-14, "RW 1");
  ExpectColumnUpToSign(ToEigen(*run.scores).col(1), Eigen::Vector3d(3, 0, 0), 1e-14, "RW 2");
  EXPECT_EQ(run.rpp->comment, "R''t matrix (importance of each variable)");
  // Two rows, x and y, for each of the 4 landmarks.
  EXPECT_EQ(run.rpp->nRows(), 8);
  EXPECT_EQ(run.affine, nullptr) << "no uniform columns";
  // The gauge is shown, advanced in steps up to 100 and hidden.
  EXPECT_EQ(run.gauge.calls,
            (std::vector<std::string>{"show", "0", "50", "80", "90", "95", "100", "hide"}));
}

TEST(RelativeWarps, AlphaWeightsOfRDoublePrime) {
  auto W = Matrix({{3, 0}, {0, 4}, {0, 0}});
  Warps warps(4, 4);
  for (int i = 1; i <= 4; ++i)
    warps.E->Putij(i, 1, 0.5);
  // Relative warp 1 is weight column 2 (the y score of warp 1): R''t[2,1] = sqrt(3) 0.5 f.
  const struct {
    double alpha, f;
  } cases[] = {{0, 4}, {-1, 2}, {1, 8}, {0.5, std::pow(4, 1.25)}, {-2, 1}};
  for (const auto& c : cases) {
    RelativeWarpsRun run;
    ASSERT_TRUE(run.Run(4, c.alpha, *W, warps));
    EXPECT_NEAR(std::fabs(run.rpp->Getij(2, 1)), std::sqrt(3.0) * 0.5 * c.f, 1e-13) << c.alpha;
    EXPECT_NEAR(run.rpp->Getij(1, 1), 0, 1e-13) << c.alpha;
  }
}

// The scores and right vectors against a decomposition of the same arrangement.
void ExpectDecomposition(const RelativeWarpsRun& run, const Eigen::MatrixXd& arranged, int k) {
  // Full U and V so that every column can be compared; the scores are expected as U scaled by each
  // singular value.
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(arranged, Eigen::ComputeFullU | Eigen::ComputeFullV);
  ASSERT_EQ(run.scores->nCols(), k);
  for (int j = 0; j < k; ++j) {
    const double sv = svd.singularValues()(j);
    ExpectColumnUpToSign(ToEigen(*run.scores).col(j), svd.matrixU().col(j) * sv, 1e-12,
                         "scores " + std::to_string(j));
    ExpectColumnUpToSign(ToEigen(*run.right).col(j), svd.matrixV().col(j), 1e-10,
                         "right " + std::to_string(j));
  }
}

TEST(RelativeWarps, ArrangementsBySampleSize) {
  Warps warps(8);
  const struct {
    const char* what;
    // n specimens and c weight columns.
    int n, c;
    bool logSize;
    int k, rightCols;
    // k is the expected number of relative warps and rightCols the columns of the right vectors.
    bool affine;
  } cases[] = {
      {"fewer specimens than variables: transposed", 10, 12, false, 9, 10, true},
      {"more specimens than variables", 30, 12, false, 12, 12, true},
      {"log centroid size as one more variable", 30, 10, true, 11, 11, false},
  };
  // A new seed for each case gives each a different W.
  unsigned seed = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto W = RandomMatrix(c.n, c.c, seed++);
    TVect logSizes(c.n);
    for (int s = 1; s <= c.n; ++s)
      logSizes.Puti(s, std::log(200.0 + s));
    RelativeWarpsRun run;
    ASSERT_TRUE(run.Run(8, 0, *W, warps, c.logSize ? &logSizes : nullptr));
    EXPECT_EQ(run.k, c.k);
    // The log centroid size adds one row to the right vectors.
    EXPECT_EQ(run.right->nRows(), c.c + (c.logSize ? 1 : 0));
    EXPECT_EQ(run.right->nCols(), c.rightCols);
    EXPECT_EQ(run.rpp->nCols(), c.k);
    Eigen::MatrixXd arranged(c.n, run.right->nRows());
    arranged.leftCols(c.c) = ToEigen(*W);
    if (c.logSize) arranged.col(c.c) = Eigen::Map<Eigen::VectorXd>(logSizes.data(), c.n);
    ExpectDecomposition(run, arranged, c.k);
    // The last table line starts with k in four characters.
    EXPECT_EQ(run.report.lines.back().substr(0, 4), Format("%4d", {c.k}));
    EXPECT_NE(run.report.lines.back().find("100.00% "), std::string::npos)
        << "the percentages use the first k singular values";
    // The shares the ordination plots name their axes with are the table's.
    const std::vector<double> shares = RelativeWarpPercentages(*run.scores);
    ASSERT_EQ(static_cast<int>(shares.size()), c.k);
    for (int j = 1; j <= c.k; ++j) {
      // The last k lines are the table rows, row j at end - (k - j) - 1; characters 16 to 25 hold
      // its percentage, as in "   64.00% ".
      const std::string& line = *(run.report.lines.end() - (c.k - j) - 1);
      EXPECT_EQ(line.substr(16, 10), Format("%8.2f%%", {shares[j - 1]}) + " ") << line;
    }
    ASSERT_EQ(run.affine != nullptr, c.affine);
    if (c.affine) {
      EXPECT_EQ(run.affine->comment, "affine R");
      // With p = 8 the first 2 * (8 - 3) = 10 weight columns are not uniform, so rows 11 and 12 of
      // the right vectors are the uniform ones.
      EXPECT_EQ(ToEigen(*run.affine), ToEigen(*run.right).block(10, 0, 2, c.k));
    }
  }
}

// Seven specimens whose weights span only four dimensions: relative warps 5 and 6 have singular
// values at rounding level and arbitrary directions, so they must not add to the contributions.
TEST(RelativeWarps, ContributionsLeaveOutWarpsWithoutVariance) {
  // W = A B has 7 rows but rank 4, while k comes out as 6, one less than n.
  const int p = 8, n = 7, rank = 4;
  Warps warps(p);
  const auto A = RandomMatrix(n, rank, 11), B = RandomMatrix(rank, 2 * (p - 3), 12);
  const Eigen::MatrixXd product = ToEigen(*A) * ToEigen(*B);
  auto W = std::make_unique<Tmatrix>("W", Tkind::Rectangular, n, 2 * (p - 3));
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= 2 * (p - 3); ++j)
      W->Putij(i, j, product(i - 1, j - 1));
  RelativeWarpsRun run;
  ASSERT_TRUE(run.Run(p, 0, *W, warps));
  ASSERT_EQ(run.k, 6);
  std::vector<double> ss(p, 0.0);
  double total = 0;
  // Only the first rank columns are summed, the ones with variance.
  for (int i = 1; i <= p; ++i)
    for (int j = 1; j <= rank; ++j) {
      const double x = run.rpp->Getij(2 * i - 1, j), y = run.rpp->Getij(2 * i, j);
      ss[i - 1] += x * x + y * y;
      total += x * x + y * y;
    }
  const auto header = std::find(run.report.lines.begin(), run.report.lines.end(), "  LM#       SS");
  ASSERT_NE(header, run.report.lines.end());
  for (int i = 1; i <= p; ++i)
    EXPECT_EQ(*(header + i), Format("%5d %8.5f", {i, ss[i - 1] / total})) << "landmark " << i;
}

TEST(RelativeWarps, DegenerateSamples) {
  Warps warps(4);
  {
    SCOPED_TRACE("every specimen equals the reference");
    // A zero W: every specimen's weights are zero.
    auto W = Matrix({{0, 0}, {0, 0}, {0, 0}});
    RelativeWarpsRun run;
    ASSERT_TRUE(run.Run(4, 0, *W, warps));
    // The right vectors of a zero matrix are any orthonormal basis: the contributions say
    // nothing here, and the table is replaced.
    const std::vector<std::string> tail(run.report.lines.end() - 2, run.report.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "Sum of singular values is zero!"}));
    EXPECT_TRUE(RelativeWarpPercentages(*run.scores).empty());
  }
  {
    SCOPED_TRACE("weights at rounding level: specimens that equal the reference up to rounding");
    auto W = Matrix({{1e-17, -2e-17}, {3e-17, 1e-17}, {-2e-17, 4e-17}});
    RelativeWarpsRun run;
    ASSERT_TRUE(run.Run(4, 0, *W, warps));
    const std::vector<std::string> tail(run.report.lines.end() - 2, run.report.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "Sum of singular values is zero!"}));
    // Arbitrary directions add nothing to the landmark contributions either.
    const auto header =
        std::find(run.report.lines.begin(), run.report.lines.end(), "  LM#       SS");
    ASSERT_NE(header, run.report.lines.end());
    // The line after the header is empty: no landmark lines are written.
    EXPECT_EQ(*(header + 1), "");
  }
  {
    SCOPED_TRACE("two specimens give one relative warp");
    // The rows are opposite, giving one warp with singular value sqrt(1 + 4 + 1 + 4) = sqrt(10),
    // about 3.16228.
    auto W = Matrix({{1, 2}, {-1, -2}});
    RelativeWarpsRun run;
    ASSERT_TRUE(run.Run(4, 0, *W, warps));
    EXPECT_EQ(run.k, 1);
    const std::vector<std::string> tail(run.report.lines.end() - 4, run.report.lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"   1    3.16228   100.00%   100.00% ", "",
                                              "Note: there is only 1 relative warp.",
                                              "      Ordination plots cannot be made."}));
  }
  {
    SCOPED_TRACE("one specimen");
    auto W = Matrix({{1, 2}});
    RelativeWarpsRun run;
    // A stale right matrix from before must be cleared by the failed run.
    run.right = std::make_unique<Tmatrix>("old", Tkind::Rectangular, 1, 1);
    ErrorBoxes boxes;
    EXPECT_FALSE(run.Run(4, 0, *W, warps));
    EXPECT_EQ(run.failure, "Relative warps need at least two specimens.");
    // The failure comes only as the exception, with no message box shown.
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(run.scores, nullptr);
    EXPECT_EQ(run.rpp, nullptr);
    EXPECT_EQ(run.right, nullptr);
    EXPECT_EQ(run.k, 0);
  }
}

} // namespace
} // namespace plexwarp
