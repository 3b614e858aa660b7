/*
 * Checks SvdDecompose, which overwrites A (m x n) with the left vectors and fills w (length n) and
 * V (n x n) so that A = U diag(w) Vt. Results are compared with Eigen's JacobiSVD over many shapes
 * and ranks. Further tests cover the sign flip of negative values, when the results are re-sorted
 * into new objects and how those are commented, the thin variant, SortSingularValues on its own,
 * failure on NaN input, pumping and argument checks. Decompose runs one decomposition and reads
 * the results back into Eigen, with the comments so that callers can tell whether objects were
 * replaced.
 */
#include <gtest/gtest.h>

#include <Eigen/SVD>

#include "core/exception.h"
#include "numerics/decompositions.h"
#include "numerics_test_support.h"

namespace plexwarp {
namespace {

using testing::FromEigen;
using testing::RandomMatrix;
using testing::ToEigen;

// u is A after decomposition; the comments show whether A and V were kept or replaced by sorted
// copies.
struct Svd {
  Eigen::MatrixXd u, v;
  Eigen::VectorXd w;
  std::string uComment, vComment;
};

Svd Decompose(const Eigen::MatrixXd& a) {
  const int m = static_cast<int>(a.rows()), n = static_cast<int>(a.cols());
  std::unique_ptr<Tmatrix> A = FromEigen(a, "A");
  std::unique_ptr<TVect> w;
  std::unique_ptr<Tmatrix> V;
  // w and V are null, so both are created; A stays m x n even for a wide matrix.
  SvdDecompose(A, m, n, w, V);
  EXPECT_EQ(n, w->n());
  EXPECT_EQ(m, A->nRows());
  EXPECT_EQ(n, A->nCols());
  EXPECT_EQ(n, V->nRows());
  EXPECT_EQ(n, V->nCols());
  return {ToEigen(*A), ToEigen(*V), ToEigen(*w), A->comment, V->comment};
}

// A = U diag(w) Vt, w descending and non-negative and equal to Eigen's, V orthogonal, the
// columns of U of the non-zero values orthonormal.
void ExpectSvd(const Eigen::MatrixXd& a) {
  const int n = static_cast<int>(a.cols());
  const Svd s = Decompose(a);
  // The floor gives all-zero inputs a tiny non-zero tolerance instead of demanding exact equality.
  const double norm = std::max(a.norm(), 1e-300);
  EXPECT_LE((s.u * s.w.asDiagonal() * s.v.transpose() - a).norm(), 1e-12 * norm);
  EXPECT_LE((s.v.transpose() * s.v - Eigen::MatrixXd::Identity(n, n)).norm(), 1e-12);
  for (int i = 0; i < n; ++i)
    EXPECT_GE(s.w(i), 0.0);
  for (int i = 0; i + 1 < n; ++i)
    EXPECT_GE(s.w(i), s.w(i + 1));
  const Eigen::VectorXd reference = Eigen::JacobiSVD<Eigen::MatrixXd>(a).singularValues();
  // Eigen returns min(m,n) values, while SvdDecompose returns n. For a wide matrix the extra n - m
  // are padded with zeros, e.g. 2x3 gives two from Eigen plus one 0.
  Eigen::VectorXd expected = Eigen::VectorXd::Zero(n);
  expected.head(reference.size()) = reference;
  EXPECT_LE((s.w - expected).cwiseAbs().maxCoeff(), 1e-12 * norm);
  int rank = 0;
  // Values at or below 1e-10 of the norm count as zero; their columns of U are not required to be
  // orthonormal.
  while (rank < n && s.w(rank) > 1e-10 * norm)
    ++rank;
  const Eigen::MatrixXd u = s.u.leftCols(rank);
  EXPECT_LE((u.transpose() * u - Eigen::MatrixXd::Identity(rank, rank)).norm(), 1e-12);
}

// An m x rank times rank x n product, so its rank is at most rank.
Eigen::MatrixXd LowRank(int m, int n, int rank, unsigned seed) {
  return RandomMatrix(m, rank, seed) * RandomMatrix(rank, n, seed + 1);
}

// A wide matrix whose rows are orthogonal to the first m coordinates (and one that spans them):
// the extreme cases of completing the right vectors to an orthogonal matrix.
Eigen::MatrixXd WideWithLeadingBlock(bool identity) {
  // With false, the first three columns are zero; with true, they are the identity and the rest
  // are zero.
  Eigen::MatrixXd a = Eigen::MatrixXd::Zero(3, 7);
  if (identity)
    a.leftCols(3) = Eigen::MatrixXd::Identity(3, 3);
  else
    a.rightCols(4) = RandomMatrix(3, 4, 40);
  return a;
}

TEST(SvdDecompose, ShapesAndRanks) {
  const struct {
    const char* name;
    Eigen::MatrixXd a;
  } cases[] = {
      {"1x1", RandomMatrix(1, 1, 1)},
      {"5x1", RandomMatrix(5, 1, 2)},
      {"1x5", RandomMatrix(1, 5, 3)},
      {"2x3", RandomMatrix(2, 3, 4)},
      {"6x6", RandomMatrix(6, 6, 5)},
      {"40x15", RandomMatrix(40, 15, 6)},
      {"15x40", RandomMatrix(15, 40, 7)},
      {"300x90", RandomMatrix(300, 90, 8)},
      {"70x260", RandomMatrix(70, 260, 9)},
      {"rank 5 of 30x20", LowRank(30, 20, 5, 10)},
      {"rank 4 of 10x25", LowRank(10, 25, 4, 12)},
      {"rank 3 of 12x12", LowRank(12, 12, 3, 14)},
      {"zero leading block", WideWithLeadingBlock(false)},
      {"identity leading block", WideWithLeadingBlock(true)},
      {"zero 3x2", Eigen::MatrixXd::Zero(3, 2)},
      {"zero 2x3", Eigen::MatrixXd::Zero(2, 3)},
      {"repeated values", Eigen::MatrixXd::Identity(6, 4) * 2.0},
      {"wide range",
       RandomMatrix(20, 8, 16) * Eigen::VectorXd::LinSpaced(8, -12, 2)
                                     .unaryExpr([](double e) { return std::pow(10.0, e); })
                                     .asDiagonal()},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    ExpectSvd(t.a);
  }
}

// A 2x3 matrix has rank at most 2, so the third value must be exactly zero, not merely small.
TEST(SvdDecompose, WideMatrixHasTrailingZeroValues) {
  const Svd s = Decompose(RandomMatrix(2, 3, 20));
  EXPECT_GT(s.w(1), 0.0);
  EXPECT_EQ(0.0, s.w(2));
}

// diag(-3, 2, -1) gives w = (3, 2, 1) exactly: only signs change, and the sign lost from w is
// moved into the matching column of V so that the product still equals A.
TEST(SvdDecompose, NegativeValueIsMadePositiveWithItsRightVectorNegated) {
  Eigen::MatrixXd a = Eigen::Vector3d(-3, 2, -1).asDiagonal();
  const Svd s = Decompose(a);
  EXPECT_EQ(Eigen::Vector3d(3, 2, 1), s.w);
  EXPECT_LE((s.u * s.w.asDiagonal() * s.v.transpose() - a).norm(), 1e-15);
}

// The values of a diagonal matrix come out of the iterations in diagonal order: already
// descending, the caller's objects are kept; otherwise both are replaced by sorted copies.
TEST(SvdDecompose, ResortsIntoNewObjectsOnlyWhenNeeded) {
  // uComment and vComment are the expected comments after the call. sameObjects says whether A
  // (and a passed V) must be the very objects passed in.
  const struct {
    Eigen::MatrixXd a;
    bool passV;
    const char* uComment;
    const char* vComment;
    bool sameObjects;
  } cases[] = {
      {Eigen::Vector3d(3, 2, 1).asDiagonal(), false, "A", "Right", true},
      {Eigen::Vector3d(3, 2, 1).asDiagonal(), true, "A", "mine", true},
      {Eigen::Vector3d(1, 2, 3).asDiagonal(), true, "Left - sorted", "Right - sorted", false},
      {Eigen::MatrixXd({{2, 0, 0}, {0, 1, 0}}), false, "A", "Right", true},
      {Eigen::MatrixXd({{1, 0, 0}, {0, 2, 0}}), true, "Left - sorted", "Right - sorted", false},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.uComment);
    const int m = static_cast<int>(t.a.rows()), n = static_cast<int>(t.a.cols());
    std::unique_ptr<Tmatrix> A = FromEigen(t.a, "A");
    std::unique_ptr<Tmatrix> V;
    // A V supplied by the caller keeps its own comment "mine" when no re-sorting happens.
    if (t.passV) V = std::make_unique<Tmatrix>("mine", Tkind::Rectangular, n, n);
    // The old addresses are kept to detect whether the unique_ptrs were reset to new objects.
    const Tmatrix* oldA = A.get();
    const Tmatrix* oldV = V.get();
    std::unique_ptr<TVect> w;
    SvdDecompose(A, m, n, w, V);
    EXPECT_EQ(t.uComment, A->comment);
    EXPECT_EQ(t.vComment, V->comment);
    EXPECT_EQ(t.sameObjects, A.get() == oldA);
    if (t.passV) {
      EXPECT_EQ(t.sameObjects, V.get() == oldV);
    }
    for (int i = 1; i < n; ++i)
      EXPECT_GE(w->geti(i), w->geti(i + 1));
    EXPECT_LE((ToEigen(*A) * ToEigen(*w).asDiagonal() * ToEigen(*V).transpose() - t.a).norm(),
              1e-15);
  }
}

// The thin decomposition of a wide matrix: U m x m, w and V n x m, equal to the leading columns
// of the full one (the same iterations), A = U diag(w) Vt; tall and square ones are the full
// decomposition. Unsorted values give "Left - sorted" and "Right - sorted" as the full one does.
TEST(SvdDecomposeThin, KeepsTheLeadingColumnsOfTheFullDecomposition) {
  const struct {
    const char* name;
    Eigen::MatrixXd a;
  } cases[] = {
      {"1x5", RandomMatrix(1, 5, 60)},
      {"15x40", RandomMatrix(15, 40, 61)},
      {"70x260", RandomMatrix(70, 260, 62)},
      {"rank 4 of 10x25", LowRank(10, 25, 4, 63)},
      {"zero 2x3", Eigen::MatrixXd::Zero(2, 3)},
      {"40x15", RandomMatrix(40, 15, 64)},
      {"6x6", RandomMatrix(6, 6, 65)},
      {"unsorted 2x3", Eigen::MatrixXd({{1, 0, 0}, {0, 2, 0}})},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    const int m = static_cast<int>(t.a.rows()), n = static_cast<int>(t.a.cols());
    // The thin result has k = min(m, n) values and columns.
    const int k = std::min(m, n);
    std::unique_ptr<Tmatrix> A = FromEigen(t.a, "A");
    std::unique_ptr<TVect> w;
    std::unique_ptr<Tmatrix> V;
    SvdDecomposeThin(A, m, n, w, V);
    ASSERT_EQ(k, w->n());
    ASSERT_EQ(m, A->nRows());
    ASSERT_EQ(k, A->nCols());
    ASSERT_EQ(n, V->nRows());
    ASSERT_EQ(k, V->nCols());
    const Svd full = Decompose(t.a);
    // When the full decomposition keeps the name "A", the thin U is still "A" for tall and square
    // inputs but "Left" for wide ones; sorted comments carry over unchanged.
    EXPECT_EQ(full.uComment == "A" ? (m < n ? "Left" : "A") : full.uComment, A->comment);
    EXPECT_EQ(full.vComment, V->comment);
    EXPECT_EQ(full.w.head(k), ToEigen(*w));
    EXPECT_EQ(full.u.leftCols(k), ToEigen(*A));
    EXPECT_EQ(full.v.leftCols(k), ToEigen(*V));
    EXPECT_LE((ToEigen(*A) * ToEigen(*w).asDiagonal() * ToEigen(*V).transpose() - t.a).norm(),
              1e-12 * std::max(t.a.norm(), 1e-300));
  }
  std::unique_ptr<Tmatrix> A = FromEigen(RandomMatrix(3, 5, 66));
  std::unique_ptr<TVect> w;
  // The thin V of a 3x5 matrix must be 5x3; a given 5x2 is too small.
  auto V = std::make_unique<Tmatrix>("small", Tkind::Rectangular, 5, 2);
  EXPECT_THROW(SvdDecomposeThin(A, 3, 5, w, V), ElmkException);
}

// w = (1, 3, 2) sorts to (3, 2, 1), so the new columns are old columns 2, 3 and 1, in that order,
// for both U and V. For example, U's first row (1, 2, 3) becomes (2, 3, 1).
TEST(SortSingularValues, PermutesColumnsOfBothMatrices) {
  std::unique_ptr<Tmatrix> U = FromEigen(Eigen::MatrixXd({{1, 2, 3}, {4, 5, 6}}), "U");
  std::unique_ptr<Tmatrix> V = FromEigen(Eigen::MatrixXd({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), "V");
  U->RowLabs = std::make_unique<TLabels>(TLabels{"a", "b"});
  TVect w(3);
  w.Puti(1, 1);
  w.Puti(2, 3);
  w.Puti(3, 2);
  SortSingularValues(U, 2, 3, w, V);
  EXPECT_EQ(Eigen::Vector3d(3, 2, 1), ToEigen(w));
  EXPECT_EQ(Eigen::MatrixXd({{2, 3, 1}, {5, 6, 4}}), ToEigen(*U));
  EXPECT_EQ(Eigen::MatrixXd({{2, 3, 1}, {5, 6, 4}, {8, 9, 7}}), ToEigen(*V));
  EXPECT_EQ("Left - sorted", U->comment);
  EXPECT_EQ("Right - sorted", V->comment);
  // The sorted U carries no row labels.
  EXPECT_FALSE(U->RowLabs);
}

// Half-diagonalized values must not pass for singular values: the failure is an exception with
// the message, and nothing goes to standard output.
TEST(SvdDecompose, NonConvergenceFailsWithAMessageAndPrintsNothing) {
  Eigen::MatrixXd a = RandomMatrix(4, 3, 30);
  // A NaN keeps the iterations from converging.
  a(2, 1) = std::numeric_limits<double>::quiet_NaN();
  ::testing::internal::CaptureStdout();
  std::string message;
  try {
    // The throw leaves Decompose before its own checks.
    Decompose(a);
  } catch (const ElmkException& e) {
    message = e.what();
  }
  EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
  EXPECT_EQ("problem in computation - singular value decomposition does not converge", message);
}

TEST(SvdDecompose, DoesNotPumpMessages) {
  testing::PumpCounter counter;
  Decompose(RandomMatrix(450, 3, 31));
  // 450 rows or columns pass the 200-row mark twice, on both the tall and the wide side.
  Decompose(RandomMatrix(3, 450, 32));
  EXPECT_EQ(0, counter.count);
}

TEST(SvdDecompose, RejectsTooSmallArguments) {
  std::unique_ptr<Tmatrix> A = std::make_unique<Tmatrix>("A", Tkind::Rectangular, 2, 2);
  std::unique_ptr<TVect> w;
  std::unique_ptr<Tmatrix> V;
  // A is 2x2 but m = 3 rows are asked for.
  EXPECT_THROW(SvdDecompose(A, 3, 2, w, V), ElmkException);
  auto shortW = std::make_unique<TVect>(1);
  // A given w of length 1 is shorter than n = 2.
  EXPECT_THROW(SvdDecompose(A, 2, 2, shortW, V), ElmkException);
}

} // namespace
} // namespace plexwarp
