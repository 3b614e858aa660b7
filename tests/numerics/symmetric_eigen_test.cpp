/*
 * Checks EigenSymmetric, which reads the leading n x n block of a symmetric matrix without
 * changing it and fills the values in descending order with orthonormal vectors as columns.
 * Results are compared with Eigen's SelfAdjointEigenSolver, whose ascending values are reversed
 * for the comparison. Inputs include random symmetric matrices, thin-plate bending energy matrices
 * with three zero values, diagonal and 1x1 cases, and a NaN that must fail with a message. The two
 * public steps, Tridiagonalize followed by TridiagonalQL, are also checked on their own, including
 * their pump count.
 */
#include <gtest/gtest.h>

#include <Eigen/Eigenvalues>

#include "core/exception.h"
#include "numerics/decompositions.h"
#include "numerics_test_support.h"

namespace plexwarp {
namespace {

using testing::FromEigen;
using testing::ToEigen;

struct EigenResult {
  Eigen::VectorXd values;
  Eigen::MatrixXd vectors;
};

EigenResult Decompose(const Eigen::MatrixXd& s) {
  const int n = static_cast<int>(s.rows());
  auto m = FromEigen(s, "S");
  TVect values(n);
  Tmatrix vectors("vectors", Tkind::Rectangular, n, n);
  EigenSymmetric(n, *m, values, vectors, WorkPump::None());
  // NaN never equals itself, so for a NaN input the unchanged-input check falls back on hasNaN.
  EXPECT_TRUE(s.cwiseEqual(ToEigen(*m)).all() || s.hasNaN()); // S is not changed
  return {ToEigen(values), ToEigen(vectors)};
}

// A V = V diag(values), V orthogonal, values descending and equal to Eigen's.
EigenResult ExpectEigenDecomposition(const Eigen::MatrixXd& s) {
  const int n = static_cast<int>(s.rows());
  const EigenResult r = Decompose(s);
  // The tolerance on the residual scales with the input's Frobenius norm.
  const double norm = s.norm();
  EXPECT_LE((s * r.vectors - r.vectors * r.values.asDiagonal()).norm(), 1e-12 * norm);
  EXPECT_LE((r.vectors.transpose() * r.vectors - Eigen::MatrixXd::Identity(n, n)).norm(), 1e-12);
  for (int i = 0; i + 1 < n; ++i)
    EXPECT_GE(r.values(i), r.values(i + 1));
  const Eigen::VectorXd reference = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(s).eigenvalues();
  // Eigen's values ascend, so they are reversed to match the descending order.
  EXPECT_LE((r.values - reference.reverse()).cwiseAbs().maxCoeff(), 1e-12 * norm);
  return r;
}

TEST(EigenSymmetric, RandomSymmetricMatrices) {
  unsigned seed = 100;
  for (int n : {1, 2, 3, 7, 64, 150}) {
    SCOPED_TRACE(n);
    ExpectEigenDecomposition(testing::RandomSymmetric(n, seed++));
  }
}

TEST(EigenSymmetric, BendingEnergyMatrices) {
  unsigned seed = 200;
  for (int p : {3, 4, 10, 57, 200, 400}) {
    SCOPED_TRACE(p);
    const Eigen::MatrixXd be = testing::BendingEnergyMatrix(p, seed++);
    const EigenResult r = ExpectEigenDecomposition(be);
    // The three affine directions have zero bending energy and end up last (with three points
    // the whole matrix is rounding noise).
    if (p > 3) {
      // The three affine directions give the three smallest values, which must be near zero.
      EXPECT_LE(r.values.tail(3).cwiseAbs().maxCoeff(), 1e-12 * be.norm());
      // values(p - 4) is the smallest of the rest and must be clearly positive, so exactly three
      // values vanish.
      EXPECT_GT(r.values(p - 4), 1e-9 * be.norm());
    }
  }
}

TEST(EigenSymmetric, DiagonalAndOneByOne) {
  // Input diag(1, 3, 2) gives values (3, 2, 1), so the vector columns are e2, e3 and e1. Only
  // absolute values are compared, because each vector's sign is free.
  const EigenResult diag = Decompose(Eigen::Vector3d(1, 3, 2).asDiagonal());
  EXPECT_EQ(Eigen::Vector3d(3, 2, 1), diag.values);
  EXPECT_EQ(Eigen::MatrixXd(Eigen::Matrix3d({{0, 0, 1}, {1, 0, 0}, {0, 1, 0}})),
            diag.vectors.cwiseAbs());

  const EigenResult one = Decompose(Eigen::MatrixXd::Constant(1, 1, -2.5));
  EXPECT_EQ(-2.5, one.values(0));
  EXPECT_EQ(1, one.vectors(0, 0));
}

TEST(EigenSymmetric, ReadsOnlyTheLeadingBlock) {
  const Eigen::MatrixXd s = testing::RandomSymmetric(4, 300);
  // The filler of 1e6 outside the leading 4x4 block would change the values if it were read.
  Eigen::MatrixXd bigger = Eigen::MatrixXd::Constant(6, 7, 1e6);
  bigger.topLeftCorner(4, 4) = s;
  auto m = FromEigen(bigger);
  TVect values(4);
  Tmatrix vectors("vectors", Tkind::Rectangular, 4, 4);
  EigenSymmetric(4, *m, values, vectors, WorkPump::None());
  EXPECT_LE((ToEigen(values) - Decompose(s).values).norm(), 1e-14);
}

// Unfinished eigenvalues must not pass for results, and the engine writes nothing to standard
// output: the failure is an exception with the message.
TEST(EigenSymmetric, NonConvergenceFailsWithAMessageAndPrintsNothing) {
  Eigen::MatrixXd s = testing::RandomSymmetric(3, 301);
  // A NaN on the diagonal keeps the iterations from converging.
  s(1, 1) = std::numeric_limits<double>::quiet_NaN();
  ::testing::internal::CaptureStdout();
  std::string message;
  try {
    Decompose(s);
  } catch (const ElmkException& e) {
    message = e.what();
  }
  EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
  EXPECT_EQ("problem in computation - solution does not converge", message);
}

TEST(TridiagonalSteps, PublicStepsDecomposeAndPumpAt200) {
  const Eigen::MatrixXd s = testing::RandomSymmetric(400, 302);
  auto a = FromEigen(s);
  TVect d(400), e(400);
  testing::PumpCounter counter;
  // Tridiagonalize replaces a with the orthogonal Q in place, puts the diagonal in d and puts the
  // subdiagonal in e, where e(i) couples rows i-1 and i and e(1) is 0.
  Tridiagonalize(*a, 400, d, e, counter.pump);
  EXPECT_EQ(2, counter.count); // rows 400 and 200
  EXPECT_EQ(0, e.geti(1));
  const Eigen::MatrixXd q = ToEigen(*a);
  Eigen::MatrixXd t = Eigen::MatrixXd::Zero(400, 400);
  for (int i = 0; i < 400; ++i) {
    t(i, i) = d.geti(i + 1);
    // The 1-based e(i+1) becomes the 0-based off-diagonal pair (i, i-1) and (i-1, i).
    if (i > 0) t(i, i - 1) = t(i - 1, i) = e.geti(i + 1);
  }
  EXPECT_LE((q.transpose() * s * q - t).norm(), 1e-12 * s.norm());

  // TridiagonalQL starts from the Q left in a, so the vectors it leaves in a belong to s, not to
  // the tridiagonal t; d comes back holding the values.
  TridiagonalQL(d, e, 400, *a, WorkPump::None());
  const Eigen::MatrixXd v = ToEigen(*a);
  EXPECT_LE((s * v - v * ToEigen(d).asDiagonal()).norm(), 1e-12 * s.norm());
}

} // namespace
} // namespace plexwarp
