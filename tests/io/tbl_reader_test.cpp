/*
 * Tests the TBL readers. ReadTblMatrix reads a header (matrix type, rows, columns, missing flag,
 * an optional missing code and DIM setting), then optional row or column labels and the cell
 * texts. ReadTblCoordinates turns such a table into one reference specimen or a list of specimens,
 * and ReadLinkMatrix reads link and slider tables into a rectangular matrix of rounded values.
 * Each reader works on an in-memory or opened TextFile with a WorkPump, here mostly
 * WorkPump::None(). Failures are checked by their exact message text, including header counts far
 * beyond the file's length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/exception.h"
#include "core/work_pump.h"
#include "io/link_reader.h"
#include "io/tbl_coordinates.h"
#include "io/tbl_reader.h"
#include "io_test_files.h"

namespace plexwarp {
namespace {

using namespace iotest;

// Every matrix-reader test goes through this helper, which reads the text with no pump and returns
// the parsed structure.
TblMatrix ReadMatrix(const std::string& text) {
  TextFile file(text);
  TblMatrix m;
  ReadTblMatrix(file, m, WorkPump::None());
  return m;
}

// Lists the cells row by row as strings, with 1-based indices running to rows and columns.
std::vector<std::string> Cells(const TblMatrix& m) {
  std::vector<std::string> cells;
  for (int i = 1; i <= m.rows; ++i)
    for (int j = 1; j <= m.columns; ++j)
      cells.emplace_back(m.Cell(i, j));
  return cells;
}

// An input and the message its reading must raise.
struct MessageCase {
  const char* text;
  const char* message;
};

const std::vector<std::string> kOneToFour = {"1", "2", "3", "4"};

TEST(TblMatrixReader, CommentsHeaderAndValues) {
  // Lines starting with a double or a single quote are comments, and empty or blank lines before
  // the header are passed over. The header 1 2 2 0 means type 1, 2 rows, 2 columns and no missing
  // values. The defaults seen are code 9999 and two dimensions.
  const TblMatrix m = ReadMatrix("\" a comment\r\n' another\r\n\r\n \r\n1 2 2 0\r\n1 2\r\n3 4\r\n");
  EXPECT_EQ(m.rows, 2);
  EXPECT_EQ(m.columns, 2);
  EXPECT_EQ(m.missingFlag, 0);
  EXPECT_EQ(m.missingCode, "9999");
  EXPECT_EQ(m.dimensions, 2);
  EXPECT_FALSE(m.rowLabels);
  EXPECT_FALSE(m.colLabels);
  EXPECT_EQ(Cells(m), kOneToFour);
}

// The label modes: a block after the header, at the beginning and at the end of each row.
TEST(TblMatrixReader, LabelModes) {
  struct Case {
    const char* text;
    std::vector<std::string> rowLabels;
    std::vector<std::string> colLabels;
  };
  // In these cases L puts the labels in a block after the header, row labels one per line and
  // column labels on one line. Lower-case l reads the row labels from one line, keeps a quoted
  // label with its blank and ignores extra tokens. B puts a label at the start of each row and E
  // or e at the end, and a row's values may spread over several lines.
  const std::vector<Case> cases = {
      {"1 2L 2L 0\nr1\nr2\nc1 c2\n1 2\n3 4\n", {"r1", "r2"}, {"c1", "c2"}},
      {"1 2l 2 0\n\"row one\" r2\n1 2\n3 4 ignored\n", {"row one", "r2"}, {}},
      {"1 2 2L 0\nc1 c2\n1 2\n3 4\n", {}, {"c1", "c2"}},
      {"1 2B 2 0\nb1 1\n2\nb2 3 4\n", {"b1", "b2"}, {}},
      {"1 2E 2 0\n1 2 e1\n3 4\ne2\n", {"e1", "e2"}, {}},
      {"1 2e 2 0\n1\n2 e1 rest\n\n3 4\n\ne2\n", {"e1", "e2"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TblMatrix m = ReadMatrix(c.text);
    EXPECT_EQ(Cells(m), kOneToFour);
    // An empty expected list means the mode does not apply, so the optional must stay unset.
    if (c.rowLabels.empty()) {
      EXPECT_FALSE(m.rowLabels);
    } else {
      ASSERT_TRUE(m.rowLabels);
      EXPECT_EQ(*m.rowLabels, c.rowLabels);
    }
    if (c.colLabels.empty())
      EXPECT_FALSE(m.colLabels);
    else
      EXPECT_EQ(*m.colLabels, c.colLabels);
  }
}

TEST(TblMatrixReader, MissingValuesAndDimensions) {
  // A dot marks a missing value and sets the missing flag even though the header's flag is 0; the
  // cell then holds the default code 9999. DIM= is read in either case.
  TblMatrix m = ReadMatrix("1 1 3 0 dim=3\n1 . 3\n");
  EXPECT_EQ(m.dimensions, 3);
  EXPECT_EQ(m.missingFlag, 1);
  EXPECT_EQ(m.Cell(1, 2), "9999");
  m = ReadMatrix("1 1 3 1 -99 DIM=3\n1 -99 3\n");
  EXPECT_EQ(m.missingFlag, 1);
  EXPECT_EQ(m.missingCode, "-99");
  EXPECT_EQ(m.dimensions, 3);
  DecimalCharScope comma(',');
  // With a comma as the decimal character, a lone comma is the missing mark and 1,5 stays a value.
  m = ReadMatrix("1 1 2 0\n1,5 ,\n");
  EXPECT_EQ(m.Cell(1, 1), "1,5");
  EXPECT_EQ(m.Cell(1, 2), "9999");
}

TEST(TblMatrixReader, FailureMessages) {
  // A line of blanks before the header is a bad header, unlike an empty line. A header starting
  // with lm= in any case is taken for a landmark file. Counts up to 2147483647, the largest 32-bit
  // int, must still end in the message for the row or label where the text runs out.
  const std::vector<MessageCase> cases = {
      {"", "Empty file"},
      {"\" only a comment\n\n", "Empty file"},
      {"lm=3\n1 2\n", "Wrong format, perhaps this is a lmk file?"},
      {"1 2 2\n", "Bad format for TBL header line."},
      {"  \n1 2 2 0\n", "Bad format for TBL header line."},
      {"2 2 2 0\n", "Must be Tabulon matrix type = 1"},
      {"1 5 2 1\n", "Missing value code must be provided."},
      {"1 x 2 0\n", "'x' is not a valid integer value"},
      {"1 2 2 0 DIM=two\n", "'two' is not a valid integer value"},
      {"1 1L 2 0\n\n\n\n", "End of file reading row labels."},
      {"1 1 2L 0\nr1\n", "End of file reading column labels."},
      {"1 3 2 0\n1 2\n3 4\n\n", "End of file reading row 3."},
      {"1 2 3 0\n1 2 3\n4 5\n", "End of file reading row 2."},
      {"1 2E 2 0\n1 2 a\n3 4\n", "End of file reading end label for row 2."},
      {"1 2 2 0\n1 2\n3 x4\n", "Invalid data value (x4) for row 2, column 2"},
      {"1 2 2 0\n1 2\n  \n3 4\n", "Line of blanks only among the values of row 2."},
      {"1 1 2 0\n1\n\t\t\n2\n", "Line of blanks only among the values of row 1."},
      {"1 -2 2 0\n", "TBL header line: invalid size (-2 rows, 2 columns)."},
      {"1 2B -1 0\n1 2\n", "TBL header line: invalid size (2 rows, -1 columns)."},
      // Counts larger than the file end with the message of the place where the file ends.
      {"1 2000000000 2000000000 0\n1 2\n", "End of file reading row 1."},
      {"1 2147483647 2 0\n1 2\n", "End of file reading row 2."},
      {"1 3 2147483647 0\n", "End of file reading row 1."},
      {"1 3B 2 0\n1 2\n", "End of file reading row 1."},
      {"1 2147483647L 2 0\nr1 r2\n1 2\n", "End of file reading row labels."},
      {"1 2 2147483647L 0\nc1 c2\n", "End of file reading column labels."},
      {"1 2147483647E 2 0\n1 2 a\n3 4\n", "End of file reading end label for row 2."},
      {"1 2E 2147483647 0\n1 2\n", "End of file reading row 1."},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MessageOf([&] { ReadMatrix(c.text); }), c.message);
  }
}

// Helpers for both overloads of ReadTblCoordinates: one fills a single reference specimen, the
// other a data list. Data sets AnyImages to true first, so the later check shows that the reader
// left it false for these inputs.
class CoordinatesReader : public ::testing::Test {
protected:
  static std::unique_ptr<TSpecimen> Reference(const std::string& text) {
    TextFile file(text);
    std::unique_ptr<TSpecimen> reference;
    EXPECT_TRUE(ReadTblCoordinates(file, reference, WorkPump::None()));
    return reference;
  }
  static TdataList Data(const std::string& text) {
    TextFile file(text);
    TdataList data;
    data.AnyImages = true;
    EXPECT_TRUE(ReadTblCoordinates(file, data, WorkPump::None()));
    EXPECT_FALSE(data.AnyImages);
    return data;
  }
};

TEST_F(CoordinatesReader, ReferenceFromTheFirstRow) {
  // Only the first data row becomes the reference, its eight values read as four x,y pairs with
  // the default ID Spec1. The square from 0 to 2 has its centroid at (1,1), and each corner lies
  // √2 from it, so csize = √(4×2) = 2√2.
  const auto reference = Reference("\" reference\n1 2 8 0\n0 0 2 0 2 2 0 2\n9 9 9 9 9 9 9 9\n");
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->nLM(), 4);
  EXPECT_EQ(reference->nDims(), 2);
  EXPECT_EQ(reference->ID, "Spec1");
  EXPECT_EQ(reference->GetXY(3).x, 2);
  EXPECT_EQ(reference->GetXY(3).y, 2);
  EXPECT_DOUBLE_EQ(reference->Centroid.x, 1);
  EXPECT_DOUBLE_EQ(reference->csize, 2 * std::sqrt(2.0));
  EXPECT_EQ(reference->xMax, 2);
}

TEST_F(CoordinatesReader, ThreeDimensionalRowsWithLabels) {
  // With DIM=3 the nine columns are three landmarks of x, y and z, and a label with an image
  // extension also becomes ImageFn. The second row's points are (1,1,1), (2,2,2) and (3,3,3), so
  // its centroid z is 2.
  const TdataList data = Data("1 3L 9 0 DIM=3\na b.jpg c\n"
                              "1 2 3 4 5 6 7 8 9\n1 1 1 2 2 2 3 3 3\n0 0 0 0 0 0 1 1 1\n");
  ASSERT_EQ(data.Count(), 3);
  EXPECT_EQ(data[0].nDims(), 3);
  EXPECT_EQ(data[0].nLM(), 3);
  EXPECT_EQ(data[0].getXY3(3, 3), 9);
  EXPECT_EQ(data[0].ID, "a");
  EXPECT_EQ(data[0].ImageFn, "");
  EXPECT_EQ(data[1].ID, "b.jpg");
  EXPECT_EQ(data[1].ImageFn, "b.jpg");
  EXPECT_EQ(data[2].ID, "c");
  EXPECT_DOUBLE_EQ(data[1].Centroid.z, 2);
}

TEST_F(CoordinatesReader, RefusedMatrices) {
  // Each refusal leaves the list empty. Six columns at DIM=3 give only two landmarks, seven
  // columns do not divide by two, and a missing value or a DIM outside 2 to 3 is refused.
  const std::vector<MessageCase> cases = {
      {"1 3L 6 0 DIM=3\na b c\n1 2 3 4 5 6\n1 2 3 4 5 6\n1 2 3 4 5 6\n",
       "Error: cannot use < 3 landmarks"},
      {"1 1 7 0\n1 2 3 4 5 6 7\n", "Error: number of columns not a multple of dimensions"},
      {"1 1 6 0\n1 2 . 4 5 6\n", "No misssing values permitted"},
      {"1 1 6 0 DIM=0\n1 2 3 4 5 6\n", "Error: cannot use DIM=0 (must be 2 or 3)"},
      {"1 1 6 0 DIM=1\n1 2 3 4 5 6\n", "Error: cannot use DIM=1 (must be 2 or 3)"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.text);
    TextFile file(c.text);
    TdataList data;
    EXPECT_EQ(MessageOf([&] { ReadTblCoordinates(file, data, WorkPump::None()); }), c.message);
    EXPECT_EQ(data.Count(), 0);
  }
}

TEST_F(CoordinatesReader, NoRowsIsNoResult) {
  // A header with zero rows is no error but no result: the reader returns false and leaves the
  // reference unset, and the list overload also returns false.
  TextFile file("1 0 6 0\n");
  std::unique_ptr<TSpecimen> reference;
  EXPECT_FALSE(ReadTblCoordinates(file, reference, WorkPump::None()));
  EXPECT_FALSE(reference);
  TextFile again("1 0 6 0\n");
  TdataList data;
  EXPECT_FALSE(ReadTblCoordinates(again, data, WorkPump::None()));
}

TEST_F(CoordinatesReader, DigitSampleFile) {
  // Thirty specimens of 13 landmarks each, named digit1 to digit30 in file order.
  TextFile file = TextFile::Open(PLEXWARP_FIXTURE_DIR "/samples/digit3.tbl");
  TdataList data;
  ASSERT_TRUE(ReadTblCoordinates(file, data, WorkPump::None()));
  ASSERT_EQ(data.Count(), 30);
  for (int k = 0; k < 30; ++k) {
    EXPECT_EQ(data[k].nLM(), 13);
    EXPECT_EQ(data[k].ID, "digit" + std::to_string(k + 1));
  }
  EXPECT_EQ(data[0].GetXY(1).x, 9);
  EXPECT_EQ(data[0].GetXY(1).y, -27);
  EXPECT_EQ(data[0].GetXY(13).y, -5);
}

// The label prefixes the messages and names the matrix comment (for example "Links matrix");
// columns is the count the file must have.
std::unique_ptr<Tmatrix> ReadLinks(const std::string& text, const char* label, int columns) {
  TextFile file(text);
  std::unique_ptr<Tmatrix> m;
  ReadLinkMatrix(file, m, label, columns, WorkPump::None());
  return m;
}

TEST(LinkReader, SampleLinkAndSliderFiles) {
  struct Case {
    const char* file;
    const char* label;
    int columns;
    int rows;
    int lastRow[3];
  };
  // lastRow holds the expected values of the last row, and only its first columns entries are
  // compared; the slider file has three columns, the link files two.
  const std::vector<Case> cases = {
      {"gorilla-links.tbl", "Links", 2, 8, {8, 1, 0}},
      {"mouse-t2-links.tbl", "Links", 2, 60, {60, 1, 0}},
      {"mouse-t2-sliders.tbl", "Sliders", 3, 54, {59, 60, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TextFile file = TextFile::Open(std::string(PLEXWARP_FIXTURE_DIR "/samples/") + c.file);
    std::unique_ptr<Tmatrix> m;
    ASSERT_TRUE(ReadLinkMatrix(file, m, c.label, c.columns, WorkPump::None()));
    EXPECT_EQ(m->comment, std::string(c.label) + " matrix");
    EXPECT_EQ(m->kind(), Tkind::Rectangular);
    ASSERT_EQ(m->nRows(), c.rows);
    ASSERT_EQ(m->nCols(), c.columns);
    for (int j = 1; j <= c.columns; ++j)
      EXPECT_EQ(m->Getij(c.rows, j), c.lastRow[j - 1]);
    EXPECT_EQ(m->Getij(1, 1), 1);
  }
}

// A UTF-8 byte-order mark before the first line is passed over by the matrix, coordinate and
// link readers alike: the comment, the header and the lmk-file check see the line as typed.
TEST(TblReaders, ByteOrderMarkIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(Cells(ReadMatrix(bom + "1 2 2 0\n1 2\n3 4\n")), kOneToFour);
  EXPECT_EQ(Cells(ReadMatrix(bom + "\" comment\n1 2 2 0\n1 2\n3 4\n")), kOneToFour);
  // The check is made on the line after the mark, and upper-case LM= is caught as well as the
  // lower-case lm= above.
  EXPECT_EQ(MessageOf([&] { ReadMatrix(bom + "LM=3\n1 2\n"); }),
            "Wrong format, perhaps this is a lmk file?");
  TextFile coordinates(bom + "1 1 6 0\n0 0 1 0 0 1\n");
  std::unique_ptr<TSpecimen> reference;
  ASSERT_TRUE(ReadTblCoordinates(coordinates, reference, WorkPump::None()));
  EXPECT_EQ(reference->GetXY(2).x, 1);
  for (const std::string& text :
       {bom + "1 2 3 0\n1 2 3\n4 5 6\n", bom + "' sliders\n1 2 3 0\n1 2 3\n4 5 6\n"}) {
    const std::unique_ptr<Tmatrix> m = ReadLinks(text, "Sliders", 3);
    ASSERT_TRUE(m) << text;
    EXPECT_EQ(m->Getij(2, 3), 6);
  }
}

TEST(LinkReader, ValuesAreRoundedAndAlwaysUseThePoint) {
  DecimalCharScope comma(',');
  // Labels are read and dropped, and row 1's three values run over two lines. Values are rounded
  // to whole numbers with halves going to the even neighbour: 3.6 gives 4, 2.5 gives 2 and 3.5
  // gives 4. The point is read as decimal even while the decimal character is a comma.
  const auto m = ReadLinks("' sliders\n1 2L 3L 0\nr1\nr2\na b c\n4.0 3.6\n2.5\n"
                           "-1 7 3.5\n",
                           "Sliders", 3);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Getij(1, 1), 4);
  EXPECT_EQ(m->Getij(1, 2), 4);
  EXPECT_EQ(m->Getij(1, 3), 2);
  EXPECT_EQ(m->Getij(2, 1), -1);
  EXPECT_EQ(m->Getij(2, 3), 4);
}

TEST(LinkReader, FailureMessages) {
  // Each case starts with m holding an old 1x1 matrix and must end with m empty, so a failed read
  // never leaves a stale or partial result. A comma value and 9e99 are both refused as cell
  // values, and 999999999 rows fail at row 2, column 1, right after the one row given.
  const std::vector<MessageCase> cases = {
      {"1 4 3 0\n", "Links file must have just 2 columns - not 3."},
      {"2 4 2 0\n", "Links: Must be Tabulon matrix type = 1"},
      {"1 4 2 1 9\n", "No misssing values permitted."},
      {"1 2 2 0\n1 2\n3\n", "Links: EOF in trying to read row 2, column 2."},
      {"1 2 2 0\n1 2\n3 4,5\n", "Links: Error in reading mxtrix[2,2]"},
      {"1 1 2 0\n1 9e99\n", "Links: Error in reading mxtrix[1,2]"},
      {"\" only a comment\n\n", "Links: no header line found in the file."},
      {"1 1L 2 0\n\n\n\n", "Links: End of file reading row labels."},
      {"1 1 2L 0\nc1\n", "Links: End of file reading column labels."},
      {"1 x 2 0\n", "'x' is not a valid integer value"},
      {"1 -1 2 0\n", "Links: invalid size (-1 rows, 2 columns)."},
      {"1 999999999 2 0\n1 2\n", "Links: EOF in trying to read row 2, column 1."},
      {"1 2147483647 2 0\n1 2\n3\n", "Links: EOF in trying to read row 2, column 2."},
      {"1 2147483647L 2 0\nr1\n", "Links: End of file reading row labels."},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.text);
    TextFile file(c.text);
    std::unique_ptr<Tmatrix> m = std::make_unique<Tmatrix>("old", Tkind::Rectangular, 1, 1);
    EXPECT_EQ(MessageOf([&] { ReadLinkMatrix(file, m, "Links", 2, WorkPump::None()); }), c.message);
    EXPECT_FALSE(m);
  }
}

TEST(LinkReader, EmptyFileAndShortHeader) {
  TextFile empty("");
  std::unique_ptr<Tmatrix> m;
  // An empty file returns false with m unset and raises no error. A header of three tokens goes on
  // with a warning sent through the pump's second callback, then fails on the missing-value rule.
  EXPECT_FALSE(ReadLinkMatrix(empty, m, "Links", 2, WorkPump::None()));
  EXPECT_FALSE(m);
  std::vector<std::string> warnings;
  const WorkPump pump({}, [&](const std::string& s) { warnings.push_back(s); });
  TextFile shortHeader("1 3 2\n");
  EXPECT_EQ(MessageOf([&] { ReadLinkMatrix(shortHeader, m, "Links", 2, pump); }),
            "No misssing values permitted.");
  EXPECT_EQ(warnings, std::vector<std::string>{"Too few tokens in input parameter line"});
}

} // namespace
} // namespace plexwarp
