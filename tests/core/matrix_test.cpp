/*
 * Exercises the core matrix and vector types. It covers packed symmetric storage, the exact texts
 * of bound and kind errors, copying between kinds under an all-or-nothing rule, transpose, fill,
 * scale and sum, and the printed layout. Indices start at 1, so 0 and n + 1 are the first
 * out-of-bounds values on either side. Every case builds small matrices by hand and compares exact
 * values or exact strings.
 */
#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/matrix.h"
#include "core/vect.h"
#include "test_support.h"

namespace plexwarp {
namespace {

using test::Lines;
using test::MessageOf;

TEST(Tmatrix, PackedKindsShareMirroredElements) {
  // A 3 x 3 half-packed matrix stores n(n+1)/2 = 6 elements, and writing (1,3) makes (3,1) read
  // the same value.
  Tmatrix m("h", Tkind::HalfdSymmetric, 3, 3);
  EXPECT_EQ(m.storageSize(), 6u);
  m.Putij(1, 3, 5);
  EXPECT_EQ(m.Getij(3, 1), 5);
  Tmatrix d("d", Tkind::dSymmetric, 2, 2);
  d.Putij(1, 2, 7);
  // For dSymmetric the test expects no mirroring: (2,1) still reads 0 after (1,2) is written.
  EXPECT_EQ(d.Getij(2, 1), 0);
}

TEST(Tmatrix, BoundsAndKindMessages) {
  Tmatrix m("A*B=C", Tkind::Rectangular, 2, 3);
  Tmatrix d("sym", Tkind::dSymmetric, 2, 2);
  // Each call is paired with the exact message it throws, captured through MessageOf. d.geti(5)
  // yields the bounds text rather than the kind text, so bounds are checked first.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { m.Getij(0, 1); }, "subscript out of bounds in\nTMatrix.Getij: 0 1. comment = A*B=C"},
      {[&] { m.Putij(2, 4, 1); },
       "subscript out of bounds in\nTMatrix.Putij: 2 4. comment = A*B=C"},
      {[&] { m.geti(3); }, "subscript out of bounds in\nTMatrix.Geti: 3"},
      {[&] { m.Puti(0, 1); }, "subscript out of bounds in\nTMatrix.Puti: 0"},
      {[&] { d.geti(1); }, "Wrong matrix type in geti"},
      {[&] { d.Puti(1, 1); }, "Wrong matrix type in puti"},
      {[&] { d.geti(5); }, "subscript out of bounds in\nTMatrix.Geti: 5"},
      {[] {
         TiMatrix t(2, 2);
         t.Getij(3, 1);
       },
       "subscript out of bounds in\nTiMatrix.Getij: 3 1"},
      {[] {
         TiMatrix t(2, 2);
         t.Putij(1, -1, 0);
       },
       "subscript out of bounds in\nTiMatrix.Putij: 1 -1"},
      {[] {
         TVect v(2);
         v.geti(3);
       },
       "subscript out of bounds in\nTVect.geti: 3"},
      {[] {
         TVect v(2);
         v.Puti(0, 1);
       },
       "subscript out of bounds in\nTVect.puti: 0"},
      {[] {
         TiVect v(2);
         v.geti(-1);
       },
       "subscript out of bounds in\nTiVect.geti: -1"},
      {[] {
         TiVect v(2);
         v.Puti(3, 1);
       },
       "subscript out of bounds in\nTiVect.puti: 3"},
  };
  for (const auto& [f, message] : cases)
    EXPECT_EQ(MessageOf(f), message);
}

TEST(Tmatrix, CopyFromPackedSource) {
  Tmatrix src("s", Tkind::HalfsSymmetric, 3, 3);
  int k = 0;
  // Fills the lower triangle row by row: (1,1)=1, (2,1)=2, (2,2)=3, (3,1)=4, (3,2)=5, (3,3)=6.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= i; ++j)
      src.Putij(i, j, ++k);
  std::unique_ptr<Tmatrix> absent;
  // Copying into an empty pointer creates a destination of the source's kind.
  src.CopyTo(absent);
  ASSERT_TRUE(absent);
  EXPECT_EQ(absent->kind(), Tkind::HalfsSymmetric);
  // (1,3) of the copy reads 4, the value written at (3,1).
  EXPECT_EQ(absent->Getij(1, 3), src.Getij(3, 1));
  auto rect = std::make_unique<Tmatrix>("r", Tkind::Rectangular, 3, 3);
  src.CopyTo(rect);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_EQ(rect->Getij(i, j), src.Getij(i, j));
  // A full symmetric destination receives the whole square, a larger packed one the triangle.
  auto full = std::make_unique<Tmatrix>("f", Tkind::sSymmetric, 3, 3);
  src.CopyTo(full);
  Tmatrix larger("l", Tkind::HalfdSymmetric, 4, 4);
  src.CopyTo(larger);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(full->Getij(i, j), src.Getij(i, j));
      EXPECT_EQ(larger.Getij(i, j), src.Getij(i, j));
    }
  // Cells outside the copied 3 x 3 block stay 0.
  EXPECT_EQ(larger.Getij(4, 4), 0);
}

// A copy goes over whole or not at all: a destination too small for the matrix, or packed while
// the matrix is not symmetric, is refused and keeps what it held.
TEST(Tmatrix, CopyThatCannotBeWholeIsRefusedAndChangesNothing) {
  Tmatrix square("s", Tkind::Rectangular, 3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      square.Putij(i, j, std::min(i, j)); // symmetric
  struct Case {
    const char* what;
    Tkind kind;
    int rows, cols;
    bool copies;
  };
  // A 3 x 5 destination holds the whole 3 x 3 source, and only that block is checked. A 2 x 2
  // packed one has too few rows.
  const std::vector<Case> cases = {
      {"too few rows", Tkind::Rectangular, 2, 3, false},
      {"too few columns", Tkind::Rectangular, 3, 2, false},
      {"a packed destination too small", Tkind::HalfsSymmetric, 2, 2, false},
      {"more columns", Tkind::Rectangular, 3, 5, true},
      {"a symmetric matrix into a packed destination", Tkind::HalfsSymmetric, 3, 3, true},
  };
  for (const Case& c : cases) {
    Tmatrix dest("d", c.kind, c.rows, c.cols);
    // -1 marks the destination, so a refused copy can be seen to leave it untouched.
    dest.fill(-1);
    if (c.copies) {
      square.CopyTo(dest);
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
          EXPECT_EQ(dest.Getij(i, j), square.Getij(i, j)) << c.what;
    } else {
      EXPECT_THROW(square.CopyTo(dest), ElmkException) << c.what;
      EXPECT_EQ(dest.Getij(1, 1), -1) << c.what;
    }
  }
  // (3,1) now holds 7 while (1,3) holds 1.
  square.Putij(3, 1, 7); // no longer symmetric
  Tmatrix packed("p", Tkind::HalfsSymmetric, 3, 3);
  EXPECT_EQ(MessageOf([&] { square.CopyTo(packed); }),
            "TMatrix.CopyTo: element (3, 1) differs from (1, 3): a packed destination holds only "
            "a symmetric matrix. comment = p");
  EXPECT_EQ(packed.Getij(3, 1), 0);
}

TEST(Tmatrix, CopyFromFullSourceCopiesLabels) {
  Tmatrix src("s", Tkind::Rectangular, 2, 2);
  src.Putij(2, 1, 4);
  src.RowLabs = std::make_unique<TLabels>(TLabels{"a", "b"});
  std::unique_ptr<Tmatrix> dest;
  src.CopyTo(dest);
  EXPECT_EQ(dest->Getij(2, 1), 4);
  ASSERT_TRUE(dest->RowLabs);
  EXPECT_EQ((*dest->RowLabs)[1], "b");
  EXPECT_FALSE(dest->ColLabs);
  // Changing the source's label afterwards leaves the copy's "b", so the labels were not shared.
  src.RowLabs->at(1) = "changed";
  EXPECT_EQ((*dest->RowLabs)[1], "b");
}

TEST(Tmatrix, TransposeFillScaleSum) {
  Tmatrix a("a", Tkind::Rectangular, 2, 3);
  a.Putij(1, 3, 2);
  Tmatrix t("t", Tkind::Rectangular, 3, 2);
  a.TransposeTo(t);
  EXPECT_EQ(t.Getij(3, 1), 2);
  // The transpose target must be 3 x 2, so one of the source's own shape is refused.
  Tmatrix wrong("w", Tkind::Rectangular, 2, 3);
  EXPECT_THROW(a.TransposeTo(wrong), ElmkException);
  a.nc = true;
  a.fill(1);
  EXPECT_FALSE(a.nc);
  // Every element goes 1, then 3 after scaling, then 6 after adding the matrix to itself.
  a.ScalarMult(3);
  a.Sum(a);
  EXPECT_EQ(a.Getij(2, 2), 6);
  // A 3 x 2 operand does not match the 2 x 3 matrix and is refused.
  EXPECT_THROW(a.Sum(t), ElmkException);
}

TEST(Tmatrix, PrintLayout) {
  Tmatrix m("My matrix", Tkind::Rectangular, 2, 2);
  m.Putij(1, 1, 1.5);
  m.Putij(2, 2, -2);
  m.ColLabs = std::make_unique<TLabels>(TLabels{"x", "y"});
  Lines out;
  // At width 6 the label field is 6 characters followed by " |", and each cell is the value
  // right-aligned in 6 characters plus a space. The output opens with a blank line, the title and
  // a blank line, and closes with a single space.
  m.print(out.add(), 6, 2);
  const std::vector<std::string> expected = {"",
                                             "My matrix",
                                             "",
                                             "       |     x      y ",
                                             "       |--------------",
                                             "     1 |  1.50   0.00 ",
                                             "     2 |  0.00  -2.00 ",
                                             " "};
  EXPECT_EQ(out.lines, expected);
}

TEST(Tmatrix, PrintBlocksAndLowerTriangle) {
  // Width 12 gives 5 columns per block; width 1 is raised to 3, giving 18.
  Tmatrix wide("w", Tkind::Rectangular, 1, 6);
  Lines out;
  wide.print(out.add(), 12, 1);
  // The header's length counts the columns of the first block: the 12-wide label plus " |" is 14,
  // and each of the 5 cells is 13.
  EXPECT_EQ(out.lines[3].size(), 14u + 5 * 13);
  Lines narrow;
  Tmatrix wider("w", Tkind::Rectangular, 1, 19);
  wider.print(narrow.add(), 1, 0);
  // At width 3 the label part is 5 and each of the 18 cells is 4.
  EXPECT_EQ(narrow.lines[3].size(), 5u + 18 * 4);

  Tmatrix s("s", Tkind::HalfdSymmetric, 3, 3);
  s.Putij(3, 1, 1);
  Lines sym;
  // A symmetric matrix prints only its lower triangle, so row i shows i cells.
  s.print(sym.add(), 3, 0);
  const std::vector<std::string> expected = {"",
                                             "s",
                                             "",
                                             "    |  1   2   3 ",
                                             "    |------------",
                                             "  1 |  0 ",
                                             "  2 |  0   0 ",
                                             "  3 |  1   0   0 ",
                                             " "};
  EXPECT_EQ(sym.lines, expected);
}

TEST(TVect, Operations) {
  TVect v(3);
  v.Puti(1, 1);
  v.Puti(2, 2);
  v.Puti(3, 6);
  // (1 + 2 + 6) / 3 = 3.
  EXPECT_EQ(v.GetAverage(), 3);
  double mn = 0, mx = 0;
  v.MinMax(mn, mx);
  EXPECT_EQ(mn, 1);
  EXPECT_EQ(mx, 6);
  // Each element is replaced by its reciprocal.
  v.Inverse();
  EXPECT_DOUBLE_EQ(v.geti(3), 1.0 / 6);
  std::unique_ptr<TVect> copy;
  v.comment = "c";
  v.CopyTo(copy);
  EXPECT_EQ(copy->n(), 3);
  // The copy carries neither the comment nor Average, and both come back reset.
  EXPECT_EQ(copy->comment, "");
  EXPECT_EQ(copy->Average, 0);
  TVect small(2);
  EXPECT_THROW(v.CopyTo(small), ElmkException);
  v.Zero();
  EXPECT_EQ(v.Average, 0);
  TVect one(1);
  one.Puti(1, -4);
  one.MinMax(mn, mx);
  EXPECT_EQ(mn, -4);
  EXPECT_EQ(mx, -4);
  // An empty vector has no minimum and throws, while a single element is both minimum and maximum.
  EXPECT_THROW(TVect(0).MinMax(mn, mx), ElmkException);
}

TEST(TVect, PrintLines) {
  TVect v(2);
  v.Puti(2, 1.25);
  Lines out;
  // Output opens with a blank line, and each row is the index in 3 characters, a space and the
  // value in width 6.
  v.print(out.add(), 6, 2);
  EXPECT_EQ(out.lines, (std::vector<std::string>{"", "  1   0.00", "  2   1.25"}));
  TiVect iv(1);
  iv.Puti(1, -3);
  Lines iout;
  // The integer vector takes only a width: -3 right-aligned in 4 after the index.
  iv.print(iout.add(), 4);
  EXPECT_EQ(iout.lines, (std::vector<std::string>{"", "  1   -3"}));
}

} // namespace
} // namespace plexwarp
