/*
 * Tests LU decomposition and inversion against Eigen. LUDCMP factors a matrix in place with scaled
 * partial pivoting, records row exchanges in a 1-based index vector and their parity in d.
 * InverseFromLU and lubksb then solve from those factors. MatInverse returns a new inverse and
 * MatSweep a projection matrix. Matrices move between Eigen and Tmatrix through FromEigen and
 * ToEigen, random inputs come from fixed seeds, errors are compared as ElmkException message
 * texts, and PumpCounter counts calls to the work pump.
 */
#include <gtest/gtest.h>

#include "core/exception.h"
#include "numerics/lu_inverse.h"
#include "numerics/matrix_ops.h"
#include "numerics_test_support.h"

namespace plexwarp {
namespace {

using testing::FromEigen;
using testing::PumpCounter;
using testing::RandomMatrix;
using testing::ToEigen;

// Returns the message of an ElmkException, or "no error" when none is thrown; any other exception
// passes on to the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ElmkException& e) {
    return e.what();
  }
  return "no error";
}

Eigen::MatrixXd Matrix2(double a, double b, double c, double d) {
  Eigen::MatrixXd m(2, 2);
  m << a, b, c, d;
  return m;
}

TEST(LUDCMP, PivotsOnTheLargestScaledCandidateAndPrefersTheUpperRow) {
  // A row's scaled candidate is |a(i,1)| divided by the largest |value| in that row. For
  // Matrix2(1,4,3,1), row 1 gives 1/4 and row 2 gives 3/3 = 1, so row 2 becomes the pivot,
  // index(1)=2 and the parity turns -1. No exchange happens at column 2, so index(2)=2.
  const struct {
    Eigen::MatrixXd a;
    int index1, index2;
    double parity;
  } cases[] = {
      {Matrix2(4, 1, 1, 3), 1, 2, 1},  // already well ordered: no exchange
      {Matrix2(1, 1, 3, 1), 1, 2, 1},  // scaled candidates 1 and 1: the upper row stays
      {Matrix2(1, 4, 3, 1), 2, 2, -1}, // 1/4 against 1: rows exchanged
  };
  for (const auto& t : cases) {
    auto a = FromEigen(t.a);
    TiVect index(2);
    double d = 0;
    LUDCMP(*a, 2, index, d);
    EXPECT_EQ(t.index1, index.geti(1));
    EXPECT_EQ(t.index2, index.geti(2));
    EXPECT_EQ(t.parity, d);
  }
}

TEST(LUDCMP, ZeroRowFailsAndSingularMatrixGetsATinyPivot) {
  // A row of zeros is refused as singular. In 1 2 2 4 both scaled candidates are 1/2, so the upper
  // row stays; elimination leaves 4 - 2×2 = 0 at (2,2), which is replaced by 1e-20. MatInverse
  // therefore returns entries above 1e19 instead of failing.
  auto zeroRow = FromEigen(Matrix2(1, 2, 0, 0));
  TiVect index(2);
  double d = 0;
  EXPECT_EQ("LUDCMP: Problem in calculation - matrix is singular",
            ErrorOf([&] { LUDCMP(*zeroRow, 2, index, d); }));

  auto singular = FromEigen(Matrix2(1, 2, 2, 4));
  LUDCMP(*singular, 2, index, d);
  EXPECT_EQ(1e-20, singular->Getij(2, 2));
  std::unique_ptr<Tmatrix> inverse;
  MatInverse(*FromEigen(Matrix2(1, 2, 2, 4)), inverse, WorkPump::None());
  EXPECT_GT(std::abs(inverse->Getij(1, 1)), 1e19);
}

TEST(LUDCMP, PackedStorageIsRefused) {
  // Only full storage is accepted, and the message ends with the matrix comment.
  Tmatrix packed("p", Tkind::HalfsSymmetric, 2, 2);
  TiVect index(2);
  double d = 0;
  EXPECT_EQ("LUDCMP: packed matrix storage is not supported. comment = p",
            ErrorOf([&] { LUDCMP(packed, 2, index, d); }));
}

// One band of columns, and several with a part band at the end (the decomposition works in bands
// of 32 columns).
TEST(LUDCMP, FactorsReproduceThePermutedMatrix) {
  // n=9 fits in one band of 32; n=70 gives two full bands and a part band of 6.
  for (const int n : {9, 70}) {
    const Eigen::MatrixXd a = RandomMatrix(n, n, 21);
    auto lu = FromEigen(a);
    TiVect index(n);
    double d = 0;
    LUDCMP(*lu, n, index, d);
    const Eigen::MatrixXd f = ToEigen(*lu);
    Eigen::MatrixXd L = f.triangularView<Eigen::StrictlyLower>();
    L += Eigen::MatrixXd::Identity(n, n);
    const Eigen::MatrixXd U = f.triangularView<Eigen::Upper>();
    Eigen::MatrixXd pa = a;
    int swaps = 0;
    // Applies the exchanges in the order LUDCMP made them, row j with row index(j), to rebuild
    // P·A. d must be +1 for an even number of real exchanges and -1 for an odd number.
    for (int j = 0; j < n; ++j) {
      pa.row(j).swap(pa.row(index.geti(j + 1) - 1));
      swaps += index.geti(j + 1) - 1 != j;
    }
    EXPECT_LT((L * U - pa).norm(), 1e-13 * a.norm()) << n;
    EXPECT_EQ(d, swaps % 2 ? -1.0 : 1.0) << n;
  }
}

// All columns of the identity at once, in panels of 32: one panel, a panel and one column, and
// several; and lubksb's errors.
TEST(InverseFromLU, EqualsTheInverseForEveryPanelLayout) {
  for (const int n : {5, 33, 70}) {
    const Eigen::MatrixXd a = RandomMatrix(n, n, 26);
    auto lu = FromEigen(a);
    TiVect index(n);
    double d = 0;
    LUDCMP(*lu, n, index, d);
    Tmatrix inverse("inverse", Tkind::Rectangular, n, n);
    InverseFromLU(*lu, n, index, inverse, WorkPump::None());
    EXPECT_LT((ToEigen(inverse) - a.inverse()).norm(), 1e-11 * a.inverse().norm()) << n;
  }
  // A 1x1 zero factor is refused as singular; an index of 7 for a vector of length 1 raises
  // TVect's bounds error instead.
  Tmatrix zero("z", Tkind::Rectangular, 1, 1);
  TiVect one(1);
  one.Puti(1, 1);
  Tmatrix inverse("inverse", Tkind::Rectangular, 1, 1);
  EXPECT_EQ("Error in lubksb: matrix singular, unable to invert.",
            ErrorOf([&] { InverseFromLU(zero, 1, one, inverse, WorkPump::None()); }));
  one.Puti(1, 7);
  EXPECT_EQ("subscript out of bounds in\nTVect.geti: 7",
            ErrorOf([&] { InverseFromLU(zero, 1, one, inverse, WorkPump::None()); }));
}

// With x = 1..5 and b = A·x, substitution on b must give x back in place.
TEST(Lubksb, SolvesAndRejectsAZeroDiagonal) {
  const Eigen::MatrixXd a = RandomMatrix(5, 5, 22);
  const Eigen::VectorXd x = Eigen::VectorXd::LinSpaced(5, 1, 5);
  const Eigen::VectorXd rhs = a * x;
  auto lu = FromEigen(a);
  TiVect index(5);
  double d = 0;
  LUDCMP(*lu, 5, index, d);
  TVect b(5);
  for (int i = 0; i < 5; ++i)
    b.Puti(i + 1, rhs(i));
  lubksb(*lu, 5, index, b, WorkPump::None());
  EXPECT_LT((ToEigen(b) - x).norm(), 1e-13);

  Tmatrix zero("z", Tkind::Rectangular, 1, 1);
  TiVect one(1);
  one.Puti(1, 1);
  TVect b1(1);
  b1.Puti(1, 1);
  EXPECT_EQ("Error in lubksb: matrix singular, unable to invert.",
            ErrorOf([&] { lubksb(zero, 1, one, b1, WorkPump::None()); }));
  one.Puti(1, 7); // an index vector that does not belong to b
  EXPECT_EQ("subscript out of bounds in\nTVect.geti: 7",
            ErrorOf([&] { lubksb(zero, 1, one, b1, WorkPump::None()); }));
}

TEST(MatInverse, InvertsAndLeavesTheOperandAlone) {
  // The result's comment is the operand's comment followed by -inverse, and the operand keeps its
  // value 4.
  auto four = FromEigen(Eigen::MatrixXd::Constant(1, 1, 4.0), "X");
  std::unique_ptr<Tmatrix> r;
  MatInverse(*four, r, WorkPump::None());
  EXPECT_EQ("X-inverse", r->comment);
  EXPECT_EQ(0.25, r->Getij(1, 1));
  EXPECT_EQ(4, four->Getij(1, 1));

  const Eigen::MatrixXd a = RandomMatrix(60, 60, 23);
  auto m = FromEigen(a);
  r.reset();
  MatInverse(*m, r, WorkPump::None());
  EXPECT_LT((ToEigen(*r) - a.inverse()).norm(), 1e-10 * a.inverse().norm());
  // Exact equality: inverting must not change the input at all, not even by rounding.
  EXPECT_EQ(a, ToEigen(*m));

  // A too small result receives the columns in order until the first element that is missing.
  auto narrow = std::make_unique<Tmatrix>("r", Tkind::Rectangular, 2, 1);
  // The inverse of diag(2,4) is diag(0.5,0.25). A 2x1 result takes column 1, (0.5, 0), and the
  // write to (1,2) throws.
  EXPECT_EQ("subscript out of bounds in\nTMatrix.Putij: 1 2. comment = r", ErrorOf([&] {
              MatInverse(*FromEigen(Matrix2(2, 0, 0, 4)), narrow, WorkPump::None());
            }));
  EXPECT_EQ(0.5, narrow->Getij(1, 1));
  EXPECT_EQ(0, narrow->Getij(2, 1));

  // A 3x2 operand fails in Getij when it reads column 3 of row 1.
  Tmatrix notSquare("ns", Tkind::Rectangular, 3, 2);
  EXPECT_EQ("subscript out of bounds in\nTMatrix.Getij: 1 3. comment = ns",
            ErrorOf([&] { MatInverse(notSquare, r, WorkPump::None()); }));
}

TEST(MatInverse, PumpsPerSolvedColumnAndPerForwardPass) {
  // For the 400×400 identity the pump is called twice over the columns (at 200 and 400) and twice
  // in each of the 400 solves (at rows 200 and 400): 2 + 800 = 802.
  auto a = FromEigen(Eigen::MatrixXd::Identity(400, 400));
  std::unique_ptr<Tmatrix> r;
  PumpCounter counter;
  MatInverse(*a, r, counter.pump);
  EXPECT_EQ(2 + 400 * 2, counter.count); // columns 200 and 400; rows 200 and 400 of each solve
}

TEST(MatSweep, ProjectsOntoTheComplementOfTheColumns) {
  const int n = 5;
  std::unique_ptr<Tmatrix> s;
  // A single column of ones gives the identity minus the matrix of 1/n entries, which centres a
  // vector.
  MatSweep(*FromEigen(Eigen::MatrixXd::Ones(n, 1)), s, WorkPump::None());
  EXPECT_EQ("sweep matrix", s->comment);
  const Eigen::MatrixXd centring =
      Eigen::MatrixXd::Identity(n, n) - Eigen::MatrixXd::Constant(n, n, 1.0 / n);
  EXPECT_LT((ToEigen(*s) - centring).norm(), 1e-15);

  // For an 8x3 A, the result S annihilates A's columns, is idempotent and is symmetric, so it
  // projects orthogonally onto the complement of the columns.
  const Eigen::MatrixXd a = RandomMatrix(8, 3, 24);
  s.reset();
  MatSweep(*FromEigen(a), s, WorkPump::None());
  const Eigen::MatrixXd S = ToEigen(*s);
  EXPECT_LT((S * a).norm(), 1e-13);
  EXPECT_LT((S * S - S).norm(), 1e-13);
  EXPECT_EQ(S, S.transpose());

  // A matrix with more columns than rows (2x3) is refused, and so is a supplied result that is not
  // rows by rows (8x7 here, where 8x8 is needed).
  EXPECT_EQ("Matrix wrong size (sweep A).",
            ErrorOf([&] { MatSweep(*FromEigen(RandomMatrix(2, 3, 25)), s, WorkPump::None()); }));
  auto wrong = std::make_unique<Tmatrix>("w", Tkind::Rectangular, 8, 7);
  EXPECT_EQ("Result matrix wrong size (sweep A).",
            ErrorOf([&] { MatSweep(*FromEigen(a), wrong, WorkPump::None()); }));
}

} // namespace
} // namespace plexwarp
