/*
 * Checks every dense product kernel, and the Kronecker product, against Eigen operands converted
 * with FromEigen, mostly bit for bit against a plain triple loop, so any blocking inside a kernel
 * must keep the textbook summation order. Beyond the values, it checks the result a kernel creates
 * when handed a null pointer (comment, kind, shape) and the exact size-error messages. It also
 * covers what happens to a result the caller supplies: mismatched operands leave it untouched, a
 * too-small one fails partway through like element-wise writing, and a larger or aliased one is
 * written correctly. Further tests cover packed symmetric operands and results, and how often the
 * products pump the work pump. Tmatrix indices are 1-based and Eigen's are 0-based, hence the +1
 * shifts throughout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/exception.h"
#include "numerics/matrix_ops.h"
#include "numerics_test_support.h"

namespace plexwarp {
namespace {

using testing::FromEigen;
using testing::PumpCounter;
using testing::RandomMatrix;

// The definition of every product: one running sum per element, from 0, in increasing order of
// the summation index. The kernel's blocking must reproduce it bit for bit.
Eigen::MatrixXd TextbookProduct(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b) {
  // With a.cols() == 0 (the 5x0x3 shape) the k loop never runs, and every element is the starting
  // 0.0.
  Eigen::MatrixXd c(a.rows(), b.cols());
  for (int i = 0; i < a.rows(); ++i)
    for (int j = 0; j < b.cols(); ++j) {
      // Starting from 0.0 rather than from the first term matters bitwise: 0.0 + (-0.0) is +0.0,
      // and memcmp tells the two zeros apart.
      double sum = 0.0;
      for (int k = 0; k < a.cols(); ++k)
        sum += a(i, k) * b(k, j);
      c(i, j) = sum;
    }
  return c;
}

// Compares raw bits with memcmp, not ==, so -0.0 against 0.0 fails, as would any last-bit
// difference. An ASSERT here returns from this helper only, so the first mismatch stops the
// element scan. Row takes a 1-based row and is indexed from 0 by column.
void ExpectBitEqual(const Eigen::MatrixXd& expected, const Tmatrix& actual) {
  ASSERT_EQ(expected.rows(), actual.nRows());
  ASSERT_EQ(expected.cols(), actual.nCols());
  for (int i = 0; i < expected.rows(); ++i)
    for (int j = 0; j < expected.cols(); ++j)
      ASSERT_EQ(0, std::memcmp(&expected(i, j), &actual.Row(i + 1)[j], sizeof(double)))
          << "element " << i + 1 << "," << j + 1;
}

struct Shape {
  // A is rows x depth, B is depth x cols, and the product is rows x cols.
  int rows, depth, cols;
};

// Sizes around the register tile (4), the row block (64), the depth block (256) and the column
// block (1024), and degenerate ones.
const Shape kShapes[] = {{1, 1, 1},     {3, 5, 2},     {4, 4, 4},    {5, 0, 3},     {7, 300, 9},
                         {65, 257, 66}, {130, 513, 5}, {2, 3, 1030}, {201, 17, 203}};

// Every product uses the same A and B: AtB gets the transpose of A and ABt the transpose of B, so
// all three two-operand kernels must equal the same textbook A*B. AAt and AtA are checked against
// A times its transpose and the transpose times A.
TEST(MatrixProducts, EveryProductSumsInTextbookOrder) {
  // Incrementing the seed gives each operand of each shape its own reproducible values.
  unsigned seed = 1;
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(::testing::Message() << s.rows << "x" << s.depth << "x" << s.cols);
    const Eigen::MatrixXd a = RandomMatrix(s.rows, s.depth, seed++);
    const Eigen::MatrixXd b = RandomMatrix(s.depth, s.cols, seed++);
    // Transposing only moves values, so the references built from at and bt see the very same
    // numbers.
    const Eigen::MatrixXd at = a.transpose(), bt = b.transpose();
    std::unique_ptr<Tmatrix> c;
    MatMultAB(*FromEigen(a), *FromEigen(b), c, WorkPump::None());
    ExpectBitEqual(TextbookProduct(a, b), *c);
    // Resetting makes the next kernel create its own result; a kept one would have the wrong
    // shape, and a too-small given result throws.
    c.reset();
    MatMultAtB(*FromEigen(at), *FromEigen(b), c, WorkPump::None());
    ExpectBitEqual(TextbookProduct(a, b), *c);
    c.reset();
    MatMultABt(*FromEigen(a), *FromEigen(bt), c, WorkPump::None());
    ExpectBitEqual(TextbookProduct(a, b), *c);
    c.reset();
    MatMultAAt(*FromEigen(a), c, WorkPump::None());
    ExpectBitEqual(TextbookProduct(a, at), *c);
    c.reset();
    MatMultAtA(*FromEigen(a), c, WorkPump::None());
    ExpectBitEqual(TextbookProduct(at, a), *c);
  }
}

// For symmetric B, C(i,j) sums a(i,k) b(k,l) a(j,l) with k as the outer and l as the inner index.
// Only j <= i is computed, then mirrored, so the kernel's result must be exactly symmetric.
TEST(MatrixProducts, ABAtSumsOverRowsThenColumnsOfB) {
  const Eigen::MatrixXd a = RandomMatrix(6, 4, 11);
  Eigen::MatrixXd b = RandomMatrix(4, 4, 12);
  // eval() builds the sum before assigning it back into b, avoiding Eigen's aliasing of b with its
  // own transpose.
  b = (b + b.transpose()).eval();
  Eigen::MatrixXd expected(6, 6);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j <= i; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k)
        for (int l = 0; l < 4; ++l)
          sum += a(i, k) * b(k, l) * a(j, l);
      expected(i, j) = expected(j, i) = sum;
    }
  std::unique_ptr<Tmatrix> c;
  MatMultABAt(*FromEigen(a), *FromEigen(b), c, WorkPump::None());
  ExpectBitEqual(expected, *c);
  EXPECT_EQ("A*B*At=C", c->comment);
}

using Product =
    std::function<void(const Tmatrix&, const Tmatrix&, std::unique_ptr<Tmatrix>&, const WorkPump&)>;

// One row per product: operand sizes, the comment and shape of the created result, and the message
// expected when B is replaced by a matrix one larger in each dimension. A null error marks the
// single-operand products, for which no mismatch can be built.
struct CreationCase {
  const char* name;
  Product product;
  int aRows, aCols, bRows, bCols;
  const char* comment;
  int rows, cols;
  const char* error; // message for the operands A (aRows x aCols) and B swapped in size
};

TEST(MatrixProducts, CreatedResultsAndSizeErrors) {
  const CreationCase cases[] = {
      {"AB", MatMultAB, 2, 3, 3, 4, "A*B=C", 2, 4, "Matrix operation (A*B) not defined"},
      {"AtB", MatMultAtB, 3, 2, 3, 4, "At*B=C", 2, 4, "Matrix operation (At*B) not defined"},
      {"ABt", MatMultABt, 2, 3, 4, 3, "A*Bt=C", 2, 4, "Matrix operation (A*Bt) not defined"},
      {"ABAt", MatMultABAt, 2, 3, 3, 3, "A*B*At=C", 2, 2, "Matrix operation (A*B*At) not defined"},
      {"AtA",
       [](const Tmatrix& a, const Tmatrix&, auto& c, const WorkPump& pump) {
         // Adapts the single-operand products to the Product signature; B is ignored.
         MatMultAtA(a, c, pump);
       },
       2, 3, 1, 1, "At*A=C", 3, 3, nullptr},
      {"AAt",
       [](const Tmatrix& a, const Tmatrix&, auto& c, const WorkPump& pump) {
         MatMultAAt(a, c, pump);
       },
       2, 3, 1, 1, "A*At=C", 2, 2, nullptr},
  };
  for (const CreationCase& t : cases) {
    SCOPED_TRACE(t.name);
    Tmatrix a("a", Tkind::Rectangular, t.aRows, t.aCols);
    Tmatrix b("b", Tkind::Rectangular, t.bRows, t.bCols);
    std::unique_ptr<Tmatrix> c;
    // c is null, so the kernel must allocate the result itself.
    t.product(a, b, c, WorkPump::None());
    ASSERT_TRUE(c);
    EXPECT_EQ(t.comment, c->comment);
    // A created result is rectangular, whatever the kind of the operands.
    EXPECT_EQ(Tkind::Rectangular, c->kind());
    EXPECT_EQ(t.rows, c->nRows());
    EXPECT_EQ(t.cols, c->nCols());
    if (!t.error) continue;
    // Growing each dimension by one breaks every contraction. AB has 2x3 against 4x5 (3 vs 4), AtB
    // has 3x2 against 4x5 (3 vs 4), ABt has 2x3 against 5x4 (3 vs 4), and ABAt has 2x3 against 4x4
    // (3 vs 4).
    Tmatrix wrong("wrong", Tkind::Rectangular, t.bRows + 1, t.bCols + 1);
    std::unique_ptr<Tmatrix> none;
    try {
      t.product(a, wrong, none, WorkPump::None());
      // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
      ADD_FAILURE() << "no error";
    } catch (const ElmkException& e) {
      EXPECT_STREQ(t.error, e.what());
    }
    // The size error comes before any allocation, so the null result stays null.
    EXPECT_FALSE(none);
  }
}

// A 2x3 times B 2x3 is undefined. The given 2x3 result, filled with 7, must keep its values
// because the check comes before any write.
TEST(MatrixProducts, MismatchedProductWritesNothing) {
  Tmatrix a("a", Tkind::Rectangular, 2, 3), b("b", Tkind::Rectangular, 2, 3);
  a.fill(1);
  b.fill(1);
  auto c = std::make_unique<Tmatrix>("c", Tkind::Rectangular, 2, 3);
  c->fill(7);
  EXPECT_THROW(MatMultAB(a, b, c, WorkPump::None()), ElmkException);
  for (int j = 1; j <= 3; ++j)
    EXPECT_EQ(7, c->Getij(1, j));
}

// A is 2x2 and B is 2x3, so the product is 2x3, but the given result is 2x2. The result's size is
// not checked up front: elements go in row by row through Putij, which throws at (1,3) with its
// out-of-bounds message naming the result's comment.
TEST(MatrixProducts, TooSmallResultFailsLikeElementwiseWriting) {
  const Eigen::MatrixXd a = RandomMatrix(2, 2, 3), b = RandomMatrix(2, 3, 4);
  auto c = std::make_unique<Tmatrix>("small", Tkind::Rectangular, 2, 2);
  try {
    MatMultAB(*FromEigen(a), *FromEigen(b), c, WorkPump::None());
    FAIL() << "no error";
  } catch (const ElmkException& e) {
    EXPECT_STREQ("subscript out of bounds in\nTMatrix.Putij: 1 3. comment = small", e.what());
  }
  const Eigen::MatrixXd ab = TextbookProduct(a, b);
  EXPECT_EQ(ab(0, 0), c->Getij(1, 1)); // the elements before the failing one were written
  EXPECT_EQ(ab(0, 1), c->Getij(1, 2));
  // Row 2 was never reached, so it still holds the zero of a newly constructed matrix.
  EXPECT_EQ(0, c->Getij(2, 1));
}

// A result larger than the product keeps its comment and every cell outside the leading 3x3 block,
// here the fill value 9.
TEST(MatrixProducts, LargerOrAliasedResultIsWrittenCorrectly) {
  const Eigen::MatrixXd a = RandomMatrix(3, 3, 5), b = RandomMatrix(3, 3, 6);
  auto big = std::make_unique<Tmatrix>("big", Tkind::Rectangular, 4, 5);
  big->fill(9);
  MatMultAB(*FromEigen(a), *FromEigen(b), big, WorkPump::None());
  EXPECT_EQ("big", big->comment);
  const Eigen::MatrixXd ab = TextbookProduct(a, b);
  EXPECT_EQ(ab(2, 2), big->Getij(3, 3));
  EXPECT_EQ(9, big->Getij(3, 4));
  EXPECT_EQ(9, big->Getij(4, 1));

  // Since the result must be bit-equal to the product of the original a, no element of A may be
  // overwritten before the kernel has read it.
  std::unique_ptr<Tmatrix> x = FromEigen(a); // C is also the left operand
  MatMultAB(*x, *FromEigen(b), x, WorkPump::None());
  ExpectBitEqual(ab, *x);
}

// s is symmetric, so storing it packed loses nothing, and the product must match the full square s
// times b.
TEST(MatrixProducts, PackedOperandsAreReadAsFullSquares) {
  Eigen::MatrixXd s = testing::RandomSymmetric(5, 7);
  const Eigen::MatrixXd b = RandomMatrix(5, 2, 8);
  std::unique_ptr<Tmatrix> c;
  MatMultAB(*FromEigen(s, "packed", Tkind::HalfsSymmetric), *FromEigen(b), c, WorkPump::None());
  ExpectBitEqual(TextbookProduct(s, b), *c);
}

// A given packed result keeps its kind; the 3x3 product of the 4x3 A goes in element by element
// and is read back the same way.
TEST(MatrixProducts, PackedResultReceivesTheValuesThroughPutij) {
  const Eigen::MatrixXd a = RandomMatrix(4, 3, 9);
  auto c = std::make_unique<Tmatrix>("packed", Tkind::HalfdSymmetric, 3, 3);
  MatMultAtA(*FromEigen(a), c, WorkPump::None());
  EXPECT_EQ(Tkind::HalfdSymmetric, c->kind());
  const Eigen::MatrixXd expected = TextbookProduct(a.transpose(), a);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(expected(i, j), c->Getij(i + 1, j + 1));
}

// Each of the four products pumps once after every 200th row of its result: 199 rows give 0 pumps,
// 200 give 1, and 401 give 2 (after rows 200 and 400). AB is rows x 3, while AAt, AtB(at, at) and
// ABAt(a, sym) are rows x rows, so the expected total is 4 times that.
TEST(MatrixProducts, PumpMessagesAfterEvery200thRow) {
  const struct {
    int rows;
    int pumps;
  } cases[] = {{199, 0}, {200, 1}, {401, 2}};
  for (const auto& t : cases) {
    Tmatrix a("a", Tkind::Rectangular, t.rows, 2), b("b", Tkind::Rectangular, 2, 3);
    Tmatrix at("at", Tkind::Rectangular, 2, t.rows), sym("sym", Tkind::Rectangular, 2, 2);
    std::unique_ptr<Tmatrix> c1, c2, c3, c4;
    // The counter counts only through its own pump, so the total reflects exactly the four calls
    // below.
    PumpCounter counter;
    MatMultAB(a, b, c1, counter.pump);
    MatMultAAt(a, c2, counter.pump);
    MatMultAtB(at, at, c3, counter.pump);
    MatMultABAt(a, sym, c4, counter.pump);
    EXPECT_EQ(4 * t.pumps, counter.count) << t.rows;
  }
}

// Block (i,j) of kron(A,B) is a(i,j) times B. With B the 2x2 identity, each a(i,j) lands at rows
// and columns 2i-1 and 2j-1 (1-based) of a 4x4 result.
TEST(Kronecker, BlocksAreScaledCopiesOfB) {
  Eigen::MatrixXd a(2, 2);
  a << 1, 2, 3, 4;
  std::unique_ptr<Tmatrix> c;
  MatKron(*FromEigen(a), *FromEigen(Eigen::MatrixXd::Identity(2, 2)), c);
  EXPECT_EQ("kron(A,B)", c->comment);
  ASSERT_EQ(4, c->nRows());
  ASSERT_EQ(4, c->nCols());
  const Eigen::MatrixXd k = testing::ToEigen(*c);
  Eigen::MatrixXd expected(4, 4);
  expected << 1, 0, 2, 0, 0, 1, 0, 2, 3, 0, 4, 0, 0, 3, 0, 4;
  // Eigen's == is exact and element-wise over the whole matrix.
  EXPECT_EQ(expected, k);

  Eigen::MatrixXd b(1, 3);
  b << 5, 6, 7;
  c.reset();
  MatKron(*FromEigen(a), *FromEigen(b), c); // 2x6: C[i, 3(j-1)+l] = a[i,j] b[1,l]
  // (1,6) gives j = 2 and l = 3, so the value is a(1,2) b(1,3) = 2 * 7 = 14. (2,1) gives a(2,1)
  // b(1,1) = 3 * 5 = 15.
  EXPECT_EQ(14, c->Getij(1, 6));
  EXPECT_EQ(15, c->Getij(2, 1));

  // A given result of the wrong shape, 3x4 instead of 4x4, is refused with an error before
  // anything is written.
  auto wrong = std::make_unique<Tmatrix>("w", Tkind::Rectangular, 3, 4);
  try {
    MatKron(*FromEigen(a), *FromEigen(Eigen::MatrixXd::Identity(2, 2)), wrong);
    FAIL() << "no error";
  } catch (const ElmkException& e) {
    EXPECT_STREQ("Result matrix wrong size (A kron B).", e.what());
  }
}

} // namespace
} // namespace plexwarp
