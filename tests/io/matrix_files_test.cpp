/*
 * Saves matrices and vectors through the file writers and compares the bytes written, with CRLF
 * line ends, against the layout each extension selects: TBL, M or CSV, with "." or "," as the
 * decimal character. Small builders supply a 2×2 rectangular matrix, a packed lower-triangular
 * symmetric matrix and rows of ones to show line wrapping. Further tests cover the column-reversed
 * fixed-width TBL writer, the refusal of unknown extensions, and a TBL round trip through the TBL
 * reader.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/matrix.h"
#include "core/vect.h"
#include "io/matrix_files.h"
#include "io/tbl_reader.h"
#include "io_test_files.h"

namespace plexwarp {
namespace {

using namespace iotest;

// Full-precision values are written with 14 decimals and a three-digit exponent.
const std::string kOne = "1.00000000000000E+000";
const std::string kTwo = "2.00000000000000E+000";
const std::string kThree = "3.00000000000000E+000";
const std::string kFour = "4.00000000000000E+000";

Tmatrix TwoByTwo() {
  // Filled row by row: row 1 is 1 2 and row 2 is 3 4.
  Tmatrix m("A*B=C", Tkind::Rectangular, 2, 2);
  m.Putij(1, 1, 1);
  m.Putij(1, 2, 2);
  m.Putij(2, 1, 3);
  m.Putij(2, 2, 4);
  return m;
}

Tmatrix HalfSymmetric() {
  Tmatrix m("half", Tkind::HalfdSymmetric, 3, 3);
  // Only the lower triangle is stored, with each cell set to i*10+j, so (3,2) holds 32.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= i; ++j)
      m.Putij(i, j, i * 10 + j);
  return m;
}

Tmatrix Row(int n) {
  // A single row of n ones, used to see where the writer breaks long rows.
  Tmatrix m("row", Tkind::Rectangular, 1, n);
  m.fill(1);
  return m;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k)
    out += s;
  return out;
}

struct MatrixCase {
  const char* name;
  std::function<Tmatrix()> matrix;
  const char* fileName;
  char decimal;
  std::string expected;
};

TEST(MatrixFiles, LayoutsByExtension) {
  const std::string one = kOne + " ";
  // In the expected TBL header, the first number is 1 for rectangular and 2 for packed symmetric,
  // followed by the rows, the columns and a missing flag. M and CSV names come from the file name,
  // lower-cased, with spaces dropped for M and turned into "_" for CSV. A decimal comma makes CSV
  // separate values with ";".
  const std::vector<MatrixCase> cases = {
      {"tbl", TwoByTwo, "x.tbl", '.',
       CrLf({"\" A*B=C", "1 2 2 0", kOne + " " + kTwo + " ", kThree + " " + kFour + " "})},
      {"matlab name", TwoByTwo, "My Mat.m", '.',
       CrLf({"mymat.mMx = [" + kOne + " ," + kTwo + " ", kThree + " ," + kFour + " ];"})},
      {"csv", TwoByTwo, "Two Rows.CSV", '.',
       CrLf({"' two_rows.csv", kOne + "," + kTwo, kThree + "," + kFour, ""})},
      {"csv with decimal comma", TwoByTwo, "x.csv", ',',
       CrLf({"' x.csv", "1,00000000000000E+000;2,00000000000000E+000",
             "3,00000000000000E+000;4,00000000000000E+000", ""})},
      {"tbl with decimal comma", TwoByTwo, "x.Tbl", ',',
       CrLf({"\" A*B=C", "1 2 2 0", "1,00000000000000E+000 2,00000000000000E+000 ",
             "3,00000000000000E+000 4,00000000000000E+000 "})},
      {"packed symmetric tbl", HalfSymmetric, "h.tbl", '.',
       CrLf({"\" half", "2 3 3 0", "1.10000000000000E+001 ",
             "2.10000000000000E+001 2.20000000000000E+001 ",
             "3.10000000000000E+001 3.20000000000000E+001 3.30000000000000E+001 "})},
      {"packed symmetric csv", HalfSymmetric, "h.csv", '.',
       CrLf({"' h.csv", "1.10000000000000E+001,2.10000000000000E+001,3.10000000000000E+001",
             "2.10000000000000E+001,2.20000000000000E+001,3.20000000000000E+001",
             "3.10000000000000E+001,3.20000000000000E+001,3.30000000000000E+001", ""})},
      {"25 values per row", [] { return Row(25); }, "r.tbl", '.',
       CrLf({"\" row", "1 1 25 0", Repeat(one, 10), Repeat(one, 10), Repeat(one, 5)})},
      {"10 values per row", [] { return Row(10); }, "r.tbl", '.',
       CrLf({"\" row", "1 1 10 0", Repeat(one, 10)})},
      {"labels",
       [] {
         Tmatrix m("lab", Tkind::Rectangular, 2, 1);
         m.RowLabs = std::make_unique<TLabels>(TLabels{"first", ""});
         m.ColLabs = std::make_unique<TLabels>(TLabels{"left wing"});
         return m;
       },
       "l.tbl", '.',
       CrLf({"\" lab", "1 2L 1L 0", "first Row_2 ", "\"left wing\" ", "0.00000000000000E+000 ",
             "0.00000000000000E+000 "})},
      {"missing values",
       [] {
         Tmatrix m("gaps", Tkind::Rectangular, 1, 2);
         m.nc = true;
         m.Missing = -99;
         m.Putij(1, 1, -99);
         m.Putij(1, 2, 1);
         return m;
       },
       "g.tbl", '.',
       CrLf({"\" gaps", "1 1 2 1 -9.90000000000000E+001", "-9.90000000000000E+001 " + one})},
  };
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The scope sets the decimal character for this case and restores it when the iteration ends;
    // each case writes into a fresh scratch directory.
    DecimalCharScope decimal(c.decimal);
    ScratchDir dir;
    SaveMatrix(c.matrix(), dir / c.fileName);
    EXPECT_EQ(ReadBytes(dir / c.fileName), c.expected);
  }
}

TEST(MatrixFiles, ReversedColumnsInFixedNotation) {
  ScratchDir dir;
  // Width 6 with 2 decimals, and the columns are written from last to first.
  SaveMatrixRev(TwoByTwo(), dir / "rev.tbl", 6, 2);
  EXPECT_EQ(ReadBytes(dir / "rev.tbl"),
            CrLf({"\" A*B=C", "1 2 2 0", "  2.00   1.00 ", "  4.00   3.00 "}));
  // For the packed matrix, row i writes i values starting from the last column. Row 2 is (2,3)=32
  // and then (2,2)=22, where the upper cell takes its value from (3,2) by symmetry.
  SaveMatrixRev(HalfSymmetric(), dir / "half.tbl", 4, 0);
  EXPECT_EQ(ReadBytes(dir / "half.tbl"),
            CrLf({"\" half", "2 3 3 0", "  31 ", "  32   22 ", "  33   32   31 "}));
}

TEST(MatrixFiles, UnknownExtensionWritesNothing) {
  ScratchDir dir;
  // The extension is reported upper-cased, and a name without one reports an empty extension;
  // neither call creates a file.
  EXPECT_EQ(MessageOf([&] { SaveMatrix(TwoByTwo(), dir / "result.txt"); }),
            "Invalid file type: .TXT");
  EXPECT_EQ(MessageOf([&] { SaveMatrix(TwoByTwo(), dir / "noextension"); }), "Invalid file type: ");
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(VectorFiles, LayoutsByExtension) {
  TVect v(2);
  v.Puti(1, 1.5);
  v.Puti(2, -0.00125);
  v.comment = "log BE";
  ScratchDir dir;
  // Vectors take a field width and a decimal count. In the M case below, 0 and 0 give the full
  // exponent format instead.
  SaveVector(v, dir / "v.tbl", 10, 5);
  EXPECT_EQ(ReadBytes(dir / "v.tbl"), CrLf({"\" log BE", "1 2 1 0", "   1.50000 ", "  -0.00125 "}));
  SaveVector(v, dir / "ln BE.m", 0, 0);
  // The M variable name is the file name upper-cased with its space removed.
  EXPECT_EQ(ReadBytes(dir / "ln BE.m"),
            CrLf({"LNBE.M=[", "1.50000000000000E+000 ", "-1.25000000000000E-003  ];"}));
  {
    DecimalCharScope decimal(',');
    SaveVector(v, dir / "ln BE.csv", 6, 1);
  }
  // In the CSV file the space becomes "_", the decimal comma is used, and -0.00125 at one decimal
  // prints as 0,0.
  EXPECT_EQ(ReadBytes(dir / "ln BE.csv"), CrLf({"'LN_BE.CSV", "   1,5 ", "   0,0 "}));
  v.comment.clear();
  SaveVector(v, dir / "plain.TBL", 4, 1);
  // With an empty comment, no quoted title line is written.
  EXPECT_EQ(ReadBytes(dir / "plain.TBL"), CrLf({"1 2 1 0", " 1.5 ", " 0.0 "}));
  EXPECT_EQ(MessageOf([&] { SaveVector(v, dir / "v.lmk", 4, 1); }), "Invalid file type: .LMK");
  EXPECT_FALSE(iotest::Exists(dir / "v.lmk"));
}

// What the matrix writer puts into a TBL file, the matrix reader gets back.
TEST(MatrixFiles, TblReadsBackUnchanged) {
  for (char decimal : {'.', ','}) {
    SCOPED_TRACE(decimal);
    DecimalCharScope scope(decimal);
    // Twelve columns, so each row is longer than the ten values the writer puts on one line.
    Tmatrix m("round trip", Tkind::Rectangular, 3, 12);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 12; ++j)
        m.Putij(i, j, (i - 2) * 1000.5 + j * 0.125 - 3.0 / 1024);
    // Values of at most 15 significant digits come back exactly from the "%e" text.
    m.Putij(1, 1, -2.5e200);
    m.Putij(3, 12, 1.5e-300);
    m.RowLabs = std::make_unique<TLabels>(TLabels{"a", "b c", "\"q\""});
    // Twelve empty column labels, which the reader returns as generated names such as Col_12.
    m.ColLabs = std::make_unique<TLabels>(12, "");
    m.nc = true;
    m.Missing = 999;
    // This cell equals the missing code 999, so the round trip must keep both the flag and the
    // code.
    m.Putij(2, 5, 999);
    ScratchDir dir;
    SaveMatrix(m, dir / "m.tbl");
    TextFile file = TextFile::Open(dir / "m.tbl");
    TblMatrix back;
    ASSERT_TRUE(ReadTblMatrix(file, back, WorkPump::None()));
    ASSERT_EQ(back.rows, 3);
    ASSERT_EQ(back.columns, 12);
    EXPECT_EQ(*back.rowLabels, *m.RowLabs);
    EXPECT_EQ(back.colLabels->at(11), "Col_12");
    EXPECT_EQ(back.missingFlag, 1);
    EXPECT_EQ(back.missingCode, back.Cell(2, 5));
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 12; ++j)
        EXPECT_EQ(ParseDouble(back.Cell(i, j)), m.Getij(i, j));
  }
}

} // namespace
} // namespace plexwarp
