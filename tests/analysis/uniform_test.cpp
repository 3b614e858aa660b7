/*
 * Checks ComputeUniformComponent, and the uniform part of ComputePartialWarps, against direct
 * Eigen computations of the same estimates. A full SVD of the specimens' deviations from the
 * reference gives the expected results: its two leading right singular vectors are the directions,
 * and the projections onto them are the scores. Before the SVD, the complement method sweeps the
 * principal warp columns out, and the regression method fits the deviations linearly on the
 * reference coordinates. UniformRun keeps the E, U and W matrices from the call for the checks.
 * Singular vectors are compared up to sign because their sign is arbitrary.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/partial_warps.h"
#include "analysis/uniform_component.h"
#include "core/progress_gauge.h"
#include "core/test_support.h"
#include "warp_fixtures.h"

namespace plexwarp {
namespace {

using test::Configuration;
using test::ExpectColumnUpToSign;
using test::Lines;
using test::MessageOf;
using test::Octagon;
using test::ToEigen;

// Deviations of every specimen from the reference, interleaved (x1, y1, x2, ...) or in blocks.
Eigen::MatrixXd Deviations(const TdataList& data, const std::vector<Tcoords>& ref,
                           bool interleaved) {
  const int p = static_cast<int>(ref.size());
  Eigen::MatrixXd V(data.Count(), 2 * p);
  for (int s = 0; s < data.Count(); ++s)
    for (int j = 0; j < p; ++j) {
      const Tcoords d{data[s].GetXY(j + 1).x - ref[j].x, data[s].GetXY(j + 1).y - ref[j].y};
      // Interleaved layout puts landmark j in columns 2j and 2j + 1. Block layout puts every x in
      // columns 0 to p - 1 and every y after them.
      V(s, interleaved ? 2 * j : j) = d.x;
      V(s, interleaved ? 2 * j + 1 : p + j) = d.y;
    }
  return V;
}

// The uniform directions (block layout) and scores of the two leading singular directions.
struct Uniform {
  Eigen::MatrixXd directions; // 2p x 2
  Eigen::MatrixXd scores;     // N x 2
};

Uniform LeadingDirections(const Eigen::MatrixXd& P, bool interleaved) {
  // Only V is needed: its first two columns are the directions, and P times them gives each
  // specimen's two scores.
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(P, Eigen::ComputeFullV);
  const Eigen::MatrixXd R = svd.matrixV().leftCols(2);
  const int p = static_cast<int>(P.cols() / 2);
  Uniform u{Eigen::MatrixXd(2 * p, 2), P * R};
  // The directions are always returned in block layout, x rows then y rows, so either input layout
  // compares with U the same way.
  for (int j = 0; j < p; ++j) {
    u.directions.row(j) = R.row(interleaved ? 2 * j : j);
    u.directions.row(p + j) = R.row(interleaved ? 2 * j + 1 : p + j);
  }
  return u;
}

// The complement method as the textbook has it: sweep the principal warps out of the
// interleaved deviations with (I - E (Et E)^-1 Et) kron I2, then decompose.
Uniform SweptComplement(const TdataList& data, const std::vector<Tcoords>& ref,
                        const Eigen::MatrixXd& E) {
  // S projects onto the complement of E's columns. K repeats S on the x and on the y positions of
  // the interleaved layout, which is why only entries (2i, 2j) and (2i + 1, 2j + 1) are set.
  const Eigen::MatrixXd S = Eigen::MatrixXd::Identity(E.rows(), E.rows()) -
                            E * (E.transpose() * E).inverse() * E.transpose();
  Eigen::MatrixXd K = Eigen::MatrixXd::Zero(2 * S.rows(), 2 * S.rows());
  for (int i = 0; i < S.rows(); ++i)
    for (int j = 0; j < S.rows(); ++j)
      K(2 * i, 2 * j) = K(2 * i + 1, 2 * j + 1) = S(i, j);
  return LeadingDirections(Deviations(data, ref, true) * K, true);
}

// The regression method as the textbook has it: least-squares coefficients of dx and dy on x
// and y, the fitted deviations, then the decomposition.
Uniform FittedRegression(const TdataList& data, const std::vector<Tcoords>& ref) {
  const int p = static_cast<int>(ref.size());
  Eigen::MatrixXd X(2, p);
  for (int j = 0; j < p; ++j)
    X.col(j) << ref[j].x, ref[j].y;
  // Q gives least-squares coefficients without an intercept. Each specimen's dx row times Q
  // transposed gives a and b in dx = a x + b y, and times X again gives the fitted values at every
  // landmark.
  const Eigen::MatrixXd Q = (X * X.transpose()).inverse() * X;
  const Eigen::MatrixXd D = Deviations(data, ref, false);
  Eigen::MatrixXd fitted(D.rows(), 2 * p);
  fitted.leftCols(p) = D.leftCols(p) * Q.transpose() * X;
  fitted.rightCols(p) = D.rightCols(p) * Q.transpose() * X;
  return LeadingDirections(fitted, false);
}

struct UniformRun {
  std::unique_ptr<Tmatrix> E, U;
  std::unique_ptr<Tmatrix> W;
  Lines report;

  void Run(UniformOption method, const TdataList& data, const TSpecimen& ref, int off = 0) {
    // W is made only when a test has not supplied one, with off leading columns and room for the
    // two uniform scores after them.
    if (!W) W = std::make_unique<Tmatrix>("W", Tkind::Rectangular, data.Count(), off + 2);
    ComputeUniformComponent(method, report.add(), ref.nLM(), off, data, ref, E, *W, U);
  }
};

void ExpectSameUniform(const UniformRun& run, const Uniform& expected, int off) {
  const Eigen::MatrixXd W = ToEigen(*run.W), U = ToEigen(*run.U);
  for (int c = 0; c < 2; ++c) {
    const double scale = expected.scores.col(c).cwiseAbs().maxCoeff();
    // Scores are compared relative to the largest expected score. Directions are compared
    // absolutely, since singular vectors have unit length.
    ExpectColumnUpToSign(W.col(off + c), expected.scores.col(c), 1e-10 * scale, "scores");
    ExpectColumnUpToSign(U.col(c), expected.directions.col(c), 1e-10, "directions");
  }
}

TEST(UniformComponent, ComplementAgreesWithTheSweptDecomposition) {
  auto data = test::Sample(Octagon(), 12, 0.1, 0.01);
  auto ref = Configuration(Octagon());
  std::unique_ptr<Tmatrix> L, LInverse, W, E, U;
  std::unique_ptr<TVect> lambda;
  Lines report;
  ASSERT_NO_THROW(ComputePartialWarps(*data, 0, *ref, L, LInverse, W, E, lambda, U, report.add(),
                                      UniformOption::Complement, NullGauge(), WorkPump::None()));
  // Eight landmarks leave 5 principal warps, so 10 warp score columns come first in W and the
  // uniform scores start at offset 10.
  ASSERT_EQ(E->nCols(), 5);
  EXPECT_EQ(U->comment, "unifcoeffs");
  UniformRun run;
  run.W = std::move(W);
  run.U = std::move(U);
  ExpectSameUniform(run, SweptComplement(*data, Octagon(), ToEigen(*E)), 10);
}

TEST(UniformComponent, RegressionAgreesWithTheFittedDecomposition) {
  auto ref = Configuration(Octagon());
  // Three specimens give fewer rows than the 16 deviation columns, yet the two leading directions
  // must still match.
  for (int n : {12, 3}) { // also fewer specimens than coordinates
    auto data = test::Sample(Octagon(), n, 0.1, 0.01, 7);
    UniformRun run;
    run.Run(UniformOption::Regression, *data, *ref, 4);
    EXPECT_EQ(run.U->comment, "unifcoeffs");
    ExpectSameUniform(run, FittedRegression(*data, Octagon()), 4);
  }
}

TEST(UniformComponent, ScoresAreProjectionsOnTheDirections) {
  auto data = test::Sample(Octagon(), 9, 0.1, 0.01, 3);
  auto ref = Configuration(Octagon());
  for (UniformOption method :
       {UniformOption::Complement, UniformOption::Regression, UniformOption::Bookstein96}) {
    UniformRun run;
    run.Run(method, *data, *ref, 2);
    // For every method the uniform scores in W's last two columns are the block-layout deviations
    // projected onto U.
    const Eigen::MatrixXd projected = Deviations(*data, Octagon(), false) * ToEigen(*run.U);
    EXPECT_LE((projected - ToEigen(*run.W).rightCols(2)).cwiseAbs().maxCoeff(), 1e-12)
        << int(method);
  }
}

TEST(UniformComponent, Bookstein96ShearScores) {
  // On its principal axes: sum x y = 0.
  const std::vector<Tcoords> ref = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}, {0, 1.5}, {0, -1.5}};
  // alpha and beta are the sums of squares of x and of y: 16 and 8.5 for this reference.
  double alpha = 0, beta = 0;
  for (const Tcoords& p : ref) {
    alpha += p.x * p.x;
    beta += p.y * p.y;
  }
  const double eps = 0.01;
  std::vector<Tcoords> sheared;
  for (const Tcoords& p : ref)
    sheared.push_back({p.x + eps * p.y, p.y});
  TdataList data;
  data.Add(Configuration(sheared));
  data.Add(Configuration(ref));
  UniformRun run;
  run.U = std::make_unique<Tmatrix>("kept", Tkind::Rectangular, 12, 2);
  const Tmatrix* before = run.U.get();
  run.Run(UniformOption::Bookstein96, data, *Configuration(ref), 0);
  // The shear score is eps times sqrt(alpha beta) = 0.01 sqrt(136), and the other score is 0.
  EXPECT_NEAR(run.W->Getij(1, 1), eps * std::sqrt(alpha * beta), 1e-14);
  EXPECT_NEAR(run.W->Getij(1, 2), 0, 1e-14);
  EXPECT_EQ(run.W->Getij(2, 1), 0);
  EXPECT_EQ(run.W->Getij(2, 2), 0);
  EXPECT_EQ(run.U.get(), before) << "an existing uniform matrix is overwritten in place";
  EXPECT_EQ(run.U->comment, "kept");
  // The x entry of landmark 1 in the first direction is its y of -1 scaled by alpha / sqrt(alpha
  // beta), since a shear moves x in proportion to y.
  EXPECT_DOUBLE_EQ(run.U->Getij(1, 1), alpha * -1 / std::sqrt(alpha * beta));

  UniformRun fresh;
  // A U of the wrong size, 4 rows for 12 coordinates, is replaced rather than reused and takes the
  // default comment.
  fresh.U = std::make_unique<Tmatrix>("other size", Tkind::Rectangular, 4, 2);
  fresh.Run(UniformOption::Bookstein96, data, *Configuration(ref), 0);
  EXPECT_EQ(fresh.U->comment, "uni coeffs");
  EXPECT_EQ(fresh.U->nRows(), 12);
}

TEST(UniformComponent, ReportLinesOfEachMethod) {
  auto data = test::Sample(Octagon(), 4, 0.1, 0.01);
  auto ref = Configuration(Octagon());
  struct Case {
    UniformOption method;
    std::vector<std::string> lines;
  } cases[] = {
      {UniformOption::Bookstein96,
       {"", "Bookstein (1996) linearized Procrustes estimate of uniform",
        "component using specimens fitted by least-squares to reference.",
        "Reference must have been rotated to its principal axes."}},
      {UniformOption::Complement,
       {"", "Uniform component estimated by sweeping the partial warps",
        "from the projections of the aligned coordinates into the",
        "tangent space and then using SVD to extract the non-singular", "dimensions.", " "}},
      {UniformOption::Regression,
       {"", "Uniform component estimated by regression of the",
        "projections of the aligned coordinates into the",
        "tangent space and then using SVD to extract the ", "non-singular dimensions.", " "}},
      {UniformOption::None, {}},
      {static_cast<UniformOption>(1), {}},
  };
  for (const Case& c : cases) {
    UniformRun run;
    run.W = std::make_unique<Tmatrix>("W", Tkind::Rectangular, 4, 2);
    // W is prefilled with 7 so an untouched matrix shows. None and the raw value 1 must write no
    // report and leave W alone; each other method must overwrite it.
    run.W->fill(7);
    run.Run(c.method, *data, *ref);
    EXPECT_EQ(run.report.lines, c.lines) << int(c.method);
    EXPECT_EQ(run.W->Getij(1, 1) == 7, c.lines.empty()) << int(c.method);
  }
}

TEST(UniformComponent, RefusesACollinearReference) {
  const std::vector<Tcoords> line = {{-1, 0}, {0, 0}, {1, 0}, {2, 0}};
  // Landmarks all on the x axis have no spread in y, and each method must stop with the same
  // collinearity message.
  auto data = test::Sample(line, 3, 0.1, 0.01);
  for (UniformOption method :
       {UniformOption::Bookstein96, UniformOption::Complement, UniformOption::Regression}) {
    UniformRun run;
    EXPECT_EQ(MessageOf([&] { run.Run(method, *data, *Configuration(line)); }),
              kCollinearUniformMessage)
        << int(method);
  }
}

} // namespace
} // namespace plexwarp
