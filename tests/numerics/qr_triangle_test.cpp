/*
 * Checks QrTriangle, which reduces the leading rows x cols of a rectangular matrix to an n x n
 * upper triangular matrix commented "R", by comparing it with Eigen. R must have exact zeros below
 * the diagonal, Rt R must match At A, and R's singular values must match A's. Inputs range over
 * tall and square shapes, rank deficiency, zeros and values near the limits of double range.
 * Packed storage and a request for more rows than the matrix holds must throw.
 */
#include <gtest/gtest.h>

#include <Eigen/SVD>

#include "core/exception.h"
#include "numerics/qr_triangle.h"
#include "numerics_test_support.h"

namespace plexwarp {
namespace {

using testing::FromEigen;
using testing::RandomMatrix;
using testing::ToEigen;

// Passes the whole Eigen size as the number of rows and columns to reduce.
Eigen::MatrixXd Triangle(const Eigen::MatrixXd& a) {
  const std::unique_ptr<Tmatrix> A = FromEigen(a, "A");
  const std::unique_ptr<Tmatrix> R =
      QrTriangle(*A, static_cast<int>(a.rows()), static_cast<int>(a.cols()), WorkPump::None());
  EXPECT_EQ("R", R->comment);
  return ToEigen(*R);
}

// R is upper triangular, Rt R = At A (so A R^-1 has orthonormal columns when A has full rank),
// and R has the singular values of A. The checks run on A / scale and R / scale, so that their
// own squares stay in range for the extreme cases.
void ExpectTriangle(const Eigen::MatrixXd& unscaled, double scale) {
  // The kernel runs on the unscaled values; only the comparisons are scaled, because forming Rt R
  // or At A from 1e170 entries would overflow.
  const Eigen::MatrixXd r = Triangle(unscaled) / scale;
  const Eigen::MatrixXd a = unscaled / scale;
  const int n = static_cast<int>(a.cols());
  ASSERT_EQ(n, r.rows());
  ASSERT_EQ(n, r.cols());
  // Below the diagonal R must hold exact zeros, not just small values.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j)
      EXPECT_EQ(0.0, r(i, j)) << i << "," << j;
  // After scaling, entries lie in [-1, 1]. Each entry of At A is then at most m in size, so its
  // Frobenius norm is at most m*n; A's Frobenius norm, which bounds every singular value, is at
  // most sqrt(m*n).
  const double norm2 = static_cast<double>(a.rows() * n);
  EXPECT_LE((r.transpose() * r - a.transpose() * a).norm(), 1e-13 * norm2);
  const Eigen::VectorXd expected = Eigen::JacobiSVD<Eigen::MatrixXd>(a).singularValues();
  const Eigen::VectorXd actual = Eigen::JacobiSVD<Eigen::MatrixXd>(r).singularValues();
  EXPECT_LE((expected - actual).cwiseAbs().maxCoeff(), 1e-12 * std::sqrt(norm2));
}

TEST(QrTriangle, AgreesWithTheMatrixItReduces) {
  Eigen::MatrixXd zeroColumn = RandomMatrix(40, 5, 3);
  zeroColumn.col(2).setZero();
  // The outer product of a 300x1 and a 1x6 vector has rank one, leaving five zero pivots in R.
  Eigen::MatrixXd rankOne = RandomMatrix(300, 1, 4) * RandomMatrix(1, 6, 5);
  Eigen::MatrixXd triangular = RandomMatrix(6, 6, 6).triangularView<Eigen::Upper>();
  const struct {
    const char* name;
    Eigen::MatrixXd a;
    double scale;
  } cases[] = {
      {"1x1", RandomMatrix(1, 1, 1), 1},
      {"square", RandomMatrix(7, 7, 2), 1},
      {"one column over many blocks", RandomMatrix(50000, 1, 7), 1},
      {"56 columns over many blocks, last block short", RandomMatrix(3001, 56, 8), 1},
      {"a zero column", zeroColumn, 1},
      {"rank one", rankOne, 1},
      {"already triangular", triangular, 1},
      {"all zero", Eigen::MatrixXd::Zero(20, 4), 1},
      {"tiny values whose squares underflow", RandomMatrix(500, 4, 9) * 1e-170, 1e-170},
      {"huge values whose squares overflow", RandomMatrix(500, 4, 10) * 1e170, 1e170},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectTriangle(c.a, c.scale);
  }
}

TEST(QrTriangle, RefusesPackedStorageAndMissingRows) {
  Tmatrix packed("P", Tkind::HalfdSymmetric, 4, 4);
  // Half-stored symmetric storage is refused even though it is square.
  EXPECT_THROW(QrTriangle(packed, 4, 4, WorkPump::None()), ElmkException);
  Tmatrix small("S", Tkind::Rectangular, 3, 2);
  // Only 3 rows exist but 4 are asked for.
  EXPECT_THROW(QrTriangle(small, 4, 2, WorkPump::None()), ElmkException);
}

} // namespace
} // namespace plexwarp
