/*
 * Tests SaveScoreTable, which writes a score matrix as a CSV table with a header row and, on each
 * row, a quoted identifier and group followed by one column per score. The field separator follows
 * the decimal character set through DecimalCharScope: comma-separated with a decimal point,
 * semicolon-separated with a decimal comma. A size mismatch raises a message and creates no file.
 * When Rscript is installed, R reads both files back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "io/score_table.h"
#include "io_test_files.h"

namespace plexwarp::iotest {
namespace {

Tmatrix Scores() {
  Tmatrix m("scores", Tkind::Rectangular, 2, 2);
  m.Putij(1, 1, 1.5);
  m.Putij(1, 2, -0.25);
  m.Putij(2, 1, 1e-3);
  m.Putij(2, 2, 2);
  return m;
}

TEST(ScoreTable, HeaderQuotedTextAndTheSeparatorOfTheDecimalCharacter) {
  ScratchDir dir;
  {
    const DecimalCharScope dot('.');
    // Quotes inside a field are doubled and a comma inside a quoted field stays; values have 14
    // decimals and a signed three-digit exponent, so 1e-3 becomes 1.00000000000000E-003.
    SaveScoreTable(Scores(), {"fem \"a\"", "m,1"}, {"f", ""}, {"RW1", "RW2"}, dir / "dot.csv");
  }
  EXPECT_EQ(ReadBytes(dir / "dot.csv"),
            CrLf({"\"identifier\",\"group\",\"RW1\",\"RW2\"",
                  "\"fem \"\"a\"\"\",\"f\",1.50000000000000E+000,-2.50000000000000E-001",
                  "\"m,1\",\"\",1.00000000000000E-003,2.00000000000000E+000"}));
  {
    const DecimalCharScope comma(',');
    SaveScoreTable(Scores(), {"a", "b"}, {"f", "m"}, {"RW1", "RW2"}, dir / "comma.csv");
  }
  EXPECT_EQ(ReadBytes(dir / "comma.csv"),
            CrLf({"\"identifier\";\"group\";\"RW1\";\"RW2\"",
                  "\"a\";\"f\";1,50000000000000E+000;-2,50000000000000E-001",
                  "\"b\";\"m\";1,00000000000000E-003;2,00000000000000E+000"}));
  EXPECT_EQ(MessageOf([&] {
              // One identifier for two rows is refused, and the message lists every count; bad.csv
              // is never created.
              SaveScoreTable(Scores(), {"a"}, {"f", "m"}, {"RW1", "RW2"}, dir / "bad.csv");
            }),
            "The score table of " + (dir / "bad.csv") +
                " does not fit: 2 rows, 1 identifiers, 2 groups, 2 columns, 2 column names.");
  EXPECT_FALSE(Exists(dir / "bad.csv"));

  // R reads both as they are, with read.csv and read.csv2.
  if (std::system("Rscript --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "R is not installed";
  const std::string script =
      "a <- read.csv('" + (dir / "dot.csv") + "'); b <- read.csv2('" + (dir / "comma.csv") +
      "'); stopifnot(identical(dim(a), c(2L, 4L)), identical(dim(b), c(2L, 4L)), "
      "identical(names(a), c('identifier', 'group', 'RW1', 'RW2')), a$identifier[2] == 'm,1', "
      "abs(a$RW1[1] - 1.5) < 1e-12, abs(b$RW2[1] + 0.25) < 1e-12, b$group[2] == 'm')";
  WriteBytes(dir / "read.R", script);
  EXPECT_EQ(std::system(("Rscript " + (dir / "read.R") + " >/dev/null 2>&1").c_str()), 0);
}

} // namespace
} // namespace plexwarp::iotest
