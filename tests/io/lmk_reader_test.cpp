/*
 * Drives the LMK landmark reader with text held in memory and checks either what it builds or the
 * exact message it fails with. A fixture wraps each read so that a test gets back one string:
 * empty on success, the exception text, or "silent" when the reader returns false without
 * throwing. The fixture clears the data first and gathers warnings through the work pump. The
 * tests cover keywords and identifiers, blank and stray lines, the four outline kinds, 3-D
 * specimens, counts too large for the file, the decimal comma, the single-specimen reference
 * overload and two sample files on disk.
 */
#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/number_format.h"
#include "core/work_pump.h"
#include "io/lmk_reader.h"

namespace plexwarp {
namespace {

class LmkReaderTest : public ::testing::Test {
protected:
  // The decimal character is global state, so restoring "." after each test keeps a test that
  // switches to "," from changing how later tests parse numbers.
  void TearDown() override { SetDecimalChar('.'); }

  // Reads text as a data set; returns the exception message ("" on success, "silent" for a
  // silent failure).
  std::string ReadData(const std::string& text) {
    TextFile file(text);
    // One data list serves every call in a test, so clearing it makes Count reflect only this
    // read. Failing reads are expected to leave it empty as well.
    data.Clear();
    try {
      return ReadLmkFile(file, data, pump) ? "" : "silent";
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  TdataList data;
  // Filled by the pump's message callback; the tests check that it stays empty for well-formed
  // input.
  std::vector<std::string> warnings;
  // Hears the reader's warnings.
  const WorkPump pump{{}, [this](const std::string& m) { warnings.push_back(m); }};
};

// Two specimens of three landmarks: the first carries IMAGE= and ID=, the second has no ID but one
// curve of two points and a SCALE=.
const char* const kTwoSpecimens = "LM=3\n10.5 20.25\n30 40\n50.75 60\nIMAGE=spec1.jpg\nID=first\n"
                                  "LM=3\n11 21\n31 41\n51 61\nCURVES=1\nPOINTS=2\n12 22\n32 42\n"
                                  "SCALE=0.0125\n";

TEST_F(LmkReaderTest, ReadsTheExampleDataSet) {
  ASSERT_EQ(ReadData(kTwoSpecimens), "");
  ASSERT_EQ(data.Count(), 2);
  EXPECT_TRUE(data.AnyImages);
  // An identifier read from ID= is expected here with a trailing space, while the specimen that
  // has no ID= line gets "1".
  EXPECT_EQ(data[0].ID, "first ");
  EXPECT_EQ(data[0].ImageFn, "spec1.jpg");
  EXPECT_EQ(data[0].GetXY(3).x, 50.75);
  // Centroid is the mean of the landmarks: (10.5 + 30 + 50.75) / 3 = 30.41666..., so the
  // comparison allows for rounding.
  EXPECT_DOUBLE_EQ(data[0].Centroid.x, (10.5 + 30 + 50.75) / 3);
  // yMax is the largest y among 20.25, 40 and 60.
  EXPECT_EQ(data[0].yMax, 60);
  EXPECT_EQ(data[1].ID, "1");
  EXPECT_EQ(data[1].scale, 0.0125);
  ASSERT_EQ(data[1].nCurves(), 1);
  // Curve 1, point 2 is the line "32 42".
  EXPECT_EQ(data[1].getCXY(1, 2).y, 42);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(LmkReaderTest, KeywordsAndIdentifiers) {
  // A lower-case keyword, CRLF line ends and a tab between coordinates are all accepted; an empty
  // COMMENT= is expected back as a single space.
  ASSERT_EQ(ReadData("lm=3\r\n1 2\r\n3\t4\r\n5 6\r\nID=left wing\r\nCOMMENT=\r\nVARIABLES=a b\r\n"),
            "");
  EXPECT_EQ(data[0].ID, "left wing");
  EXPECT_EQ(data[0].comment, " ");
  EXPECT_EQ(data[0].Variables, "a b");
  EXPECT_EQ(data[0].GetXY(2).y, 4);
  EXPECT_FALSE(data.AnyImages);
  // A second ID= replaces the first instead of failing, unlike COMMENT=, SCALE= and the other
  // keywords that FailureMessages refuses when repeated.
  ASSERT_EQ(ReadData("LM=3\n1 2\n3 4\n5 6\nID=a\nID=b\n"), "");
  EXPECT_EQ(data[0].ID, "b ");
}

TEST_F(LmkReaderTest, BlankLinesAreSkippedAndStrayLinesRefused) {
  // An empty line at the end changes no identifier and does not fail the load.
  ASSERT_EQ(ReadData("\n  \nLM=3\n1 2\n3 4\n5 6\nCOMMENT=c\n\n"), "");
  EXPECT_EQ(data[0].comment, "c ");
  EXPECT_TRUE(warnings.empty());
  // A non-blank line without "=" where a keyword is expected ends the load: a fourth point under
  // LM=3 is not dropped quietly, nor a stray line taken for the previous keyword.
  const char* const stray[] = {
      "LM=3\n1 2\n3 4\n5 6\n7 8\nLM=3\n1 2\n3 4\n5 6\n",
      "LM=3\n1 2\n3 4\n5 6\nID=x\nstray words\n",
      "LM=3\n1 2\n3 4\n5 6\nCURVES=1\n\n1 2\nPOINTS=1\n1 2\n",
      "LM=3\n1 2\n3 4\n5 6\nOUTLINES=1\nchain\nCHAIN=1\n1 2\n0\n",
  };
  // Each stray line must abort the whole load with the "=" message and leave no specimen behind,
  // not even the complete ones read before it.
  for (const char* text : stray) {
    EXPECT_EQ(ReadData(text), "Error in input file, \"=\" not found") << text;
    EXPECT_EQ(data.Count(), 0) << text;
  }
  EXPECT_TRUE(warnings.empty());
}

// A chain cut off by the end of the file keeps the codes that were read; its length stays the
// count of its header, the codes not read are 0.
TEST_F(LmkReaderTest, ChainCutOffByTheEndOfTheFileIsReadAsFarAsItGoes) {
  const std::string three = "LM=3\n1 2\n3 4\n5 6\n";
  // The same cut-off chain in three shapes: no final newline, a final newline, and codes spread
  // over lines with a blank line and trailing spaces between them.
  for (const std::string& end :
       {std::string("0 1 7"), std::string("0 1 7\n"), std::string("0 1\n\n7  \n")}) {
    ASSERT_EQ(ReadData(three + "OUTLINES=1\nCHAIN=5\n10 20\n" + end), "") << end;
    const TOutline& chain = (*data[0].OutlineList)[0];
    EXPECT_EQ(chain.x1, 10);
    EXPECT_EQ(chain.y1, 20);
    EXPECT_EQ(chain.n, 5u);
    // Five codes are announced but only three are read, so positions 4 and 5 stay 0 while n stays
    // 5.
    const int expected[] = {0, 1, 7, 0, 0};
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(chain.geti(i), expected[i - 1]) << end << " code " << i;
  }
  // Without its start point there is no outline to keep.
  EXPECT_EQ(ReadData(three + "OUTLINES=1\nCHAIN=5\n10"),
            "Error in reading outline for specimen 1 (ID=0");
}

TEST_F(LmkReaderTest, OutlinesOfEveryKind) {
  // One specimen with four outlines: a chain, radii with a negative count, radii given as XY
  // pairs, and plain points.
  const std::string text = "LM=3\n1 2\n3 4\n5 6\nOUTLINES=4\n"
                           "CHAIN=5\n10 20\n0 1 2 9 3 4 5\n"
                           "RADII=-3\n5 6 1.5 2.5\n1 2\n3\n"
                           "RADIIXY=2\n1.5 2.5\n-0.5 7\n"
                           "POINTS=2\n2.5 3.5 99\n4 5\n";
  ASSERT_EQ(ReadData(text), "");
  const TOutlineList& outlines = *data[0].OutlineList;
  ASSERT_EQ(outlines.Count(), 4);
  const TOutline& chain = outlines[0];
  EXPECT_EQ(chain.kind, TOutlineKind::OutlineChain);
  EXPECT_EQ(chain.x1, 10);
  EXPECT_EQ(chain.y1, 20);
  ASSERT_EQ(chain.n, 5u);
  // The codes read are 0 1 2 9 3 4 5 with a count of 5: the 9 is passed over and the final 5 is
  // never reached, which leaves 0 to 4.
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(chain.geti(i), i - 1);
  const TOutline& radii = outlines[1];
  // RADII=-3 gives three radii, with the sign becoming the clockwise flag. The first line holds
  // the start point 5 6 and then 1.5 2.5, of which yBar is the 2.5.
  EXPECT_TRUE(radii.clockwise);
  EXPECT_EQ(radii.x1, 5);
  EXPECT_EQ(radii.yBar, 2.5);
  // The three radii, "1 2" and "3", span two lines.
  EXPECT_EQ(radii.n, 3u);
  EXPECT_EQ(radii.getri(3), 3);
  const TOutline& radiiXY = outlines[2];
  // The RADIIXY values 1.5, 2.5 and -0.5 come back as 2, 2 and 0, which matches rounding halves to
  // the even integer.
  EXPECT_EQ(radiiXY.getRij(1, 1), 2);
  EXPECT_EQ(radiiXY.getRij(1, 2), 2);
  EXPECT_EQ(radiiXY.getRij(2, 1), 0);
  const TOutline& points = outlines[3];
  EXPECT_EQ(points.kind, TOutlineKind::OutlineXY);
  // getPij takes the coordinate first and the point second. The x of point 1 is 2.5 and reads back
  // as 2, point 2 is (4, 5), and the third number 99 on the first point line is ignored.
  EXPECT_EQ(points.getPij(1, 1), 2);
  EXPECT_EQ(points.getPij(1, 2), 4);
  EXPECT_EQ(points.getPij(2, 2), 5);
}

TEST_F(LmkReaderTest, ThreeDimensionalSpecimens) {
  ASSERT_EQ(ReadData("LM3=3\n1 2 3\n4 5 6\n7 8 9\nLM3=3\n1 2 3\n4 5 6\n7 8 10\n"), "");
  ASSERT_EQ(data.Count(), 2);
  EXPECT_EQ(data[1].nDims(), 3);
  EXPECT_EQ(data[1].xyz()->GetXYZ(3).z, 10);
  EXPECT_EQ(data[1].csize, 0); // stored without further computation
  // Under LM3= every coordinate line needs three numbers, and the message quotes the line that has
  // fewer.
  EXPECT_EQ(ReadData("LM3=3\n1 2\n4 5 6\n7 8 9\n"), "Error in reading coordinates: 1 2");
}

TEST_F(LmkReaderTest, FailureMessages) {
  const std::string three = "LM=3\n1 2\n3 4\n5 6\n";
  // Each case pairs an input with its exact message or with "silent"; the loop below checks every
  // one together with an empty data list.
  const std::pair<std::string, std::string> cases[] = {
      {"ID=x\nLM=3\n", "Invalid format: a lmk file must begin with LM= or LM3="},
      {"LM =4\n", "Invalid format: a lmk file must begin with LM= or LM3="},
      {"hello\nLM=3\n", "Invalid format: a lmk file must begin with LM= or LM3="},
      {three + "LM =3\n", "Error in file,\nunrecognized parameter: LM "},
      {three + "FOO=1\n", "Error in file,\nunrecognized parameter: FOO"},
      {"LM=5\n1 1\n2 2\n3 3\n4 4\n5 5\nLM=6\n1 1\n2 2\n3 3\n4 4\n5 5\n6 6\n",
       "Error in specimen 2, number of landmarks (6)\nnot the same as for previous specimen (5)"},
      {"LM=2\n1 1\n2 2\n", "Error in specimen 1 (ID=),\ntoo few landmarks (2)"},
      {"LM3=2\n1 1 1\n2 2 2\n", "Error in specimen 1 (ID=),\ntoo few landmarks"},
      {"LM3=3\n1 1 1\n2 2 2\n3 3 3\nLM3=4\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n",
       "Error in specimen 2 (ID=),\nnumber of landmarks not\nthe same as for previous specimen"},
      {"LM=3\n1 2 3\n3 4\n5 6\n", "Error in reading coordinates: 1 2 3"},
      {"LM=3\n1 2\n\n5 6\n", "Error in reading coordinates: "},
      // A line of any length is quoted with its first 200 characters only.
      {"LM=3\n" + std::string(300, '1') + " 2 3\n3 4\n5 6\n",
       "Error in reading coordinates: " + std::string(200, '1')},
      {three + "OUTLINES=1\nPOINTS=1\n" + std::string(300, '7') + "\n",
       "Error in reading outline points: " + std::string(200, '7') +
           "\nTwo numbers x and y expected"},
      {"LM=3\n1 2\n3,5 4\n5 6\n",
       "'3,5' is not a valid floating point value\nBad decimal character in coordinates?"},
      {three + "COMMENT=a\nCOMMENT=b\n",
       "Error in file,\nCOMMENT given more than once\nfor same specimen"},
      {three + "VARIABLES=a\nVARIABLES=b\n",
       "Error in file,\nVARIABLES given more than once\nfor same specimen"},
      {three + "SCALE=2\nSCALE=3\n",
       "Error in file,\nSCALE given more than once\nfor same specimen"},
      {three + "SCALE=x\n", "'x' is not a valid floating point value"},
      {three + "IMAGE=a\nIMAGE=b\n",
       "Error in file,\nIMAGE given more than once\nfor same specimen"},
      {three + "CURVES=1\nPOINTS=0\nCURVES=0\n",
       "Error in file,\nCURVES given more than once\nfor same specimen"},
      {three + "OUTLINES=0\nOUTLINES=0\n",
       "Error in file,\nOUTLINES given more than once\nfor same specimen"},
      {three + "CURVES=1\nPOINT=1\n1 2\n", "Error in file,\nPOINTS= not found"},
      {three + "OUTLINES=1\nCURVE=1\n", "Error in file,\nPOINTS= or CHAIN= or RADII= not found"},
      {three + "OUTLINES=1\nPOINTS=1\n1,5 2\n", "'1,5' is not a valid floating point value\nBad "
                                                "decimal character in XY points? should be:."},
      {three + "OUTLINES=1\nPOINTS=1\n1\n",
       "Error in reading outline points: 1\nTwo numbers x and y expected"},
      {three + "OUTLINES=1\nRADII=2\n1 2 3 4\n1 x\n",
       "'x' is not a valid floating point value\nBad decimal character in radii? should be:."},
      {three + "OUTLINES=1\nRADII=2\n1 2 3 y\n1 2\n",
       "'y' is not a valid floating point value\nBad decimal character in radii? should be:."},
      {three + "OUTLINES=1\nRADIIXY=1\n1 z\n",
       "'z' is not a valid floating point value\nBad decimal character in XY radii?"},
      {three + "OUTLINES=1\nCHAIN=2\nx 1\n01\n", "Error in reading outline for specimen 1 (ID=0"},
      {three + "LM=x\n", "Error in file,\n\"x\" not a valid integer"},
      // Counts larger than the rest of the file are read as far as it goes and end with the
      // message of the end of the file (or of the count check that comes first), without
      // reserving room for them.
      {"LM=6\n1 2\n3 4\n",
       "Error in reading landmarks for specimen 1 (ID=0),\nthe file ends after 2 of 6 points"},
      {"LM=2147483647\n1 2\n",
       "Error in reading landmarks for specimen 1 (ID=0),\nthe file ends after 1 of 2147483647 "
       "points"},
      {"LM3=2147483647\n1 2 3\n",
       "Error in reading landmarks for specimen 1 (ID=0),\nthe file ends after 1 of 2147483647 "
       "points"},
      {"LM=2147483647\n1 2\n3 4 5\n", "Error in reading coordinates: 3 4 5"},
      {three + "LM=2147483647\n1 2\n",
       "Error in specimen 2, number of landmarks (2147483647)\nnot the same as for previous "
       "specimen (3)"},
      {three + "CURVES=1000000\nPOINTS=1\n1 2\n", "Error in reading curve for specimen 1 (ID=0)"},
      {three + "CURVES=1\nPOINTS=900000000\n1 2\n", "Error in reading curve for specimen 1 (ID=0)"},
      {three + "OUTLINES=900000000\nPOINTS=1\n1 2\n",
       "Error in reading outline for specimen 1 (ID=0"},
      {three + "OUTLINES=1\nPOINTS=900000000\n1 2\n",
       "Error in reading outline for specimen 1 (ID=0"},
      {three + "OUTLINES=1\nRADIIXY=900000000\n1 2\n",
       "Error in reading outline for specimen 1 (ID=0"},
      {three + "OUTLINES=1\nRADII=-900000000\n1 2 3 4\n1 2\n",
       "Error in reading outline for specimen 1 (ID=0"},
      // Counts that no storage can have are refused at once.
      {three + "OUTLINES=1\nCHAIN=99999\n1 2\n0123\n",
       "Error in specimen 1 (ID=0),\nCHAIN=99999 is longer than 12000 codes"},
      {three + "OUTLINES=1\nRADII=-2147483648\n1 2 3 4\n1\n",
       "Error in specimen 1 (ID=0),\ninvalid count RADII=2147483648"},
      {"LM=-5\n", "Error in specimen 1 (ID=0),\ninvalid count LM=-5"},
      {three + "CURVES=-2\n", "Error in specimen 1 (ID=0),\ninvalid count CURVES=-2"},
      // A file that ends inside a block.
      {"LM=3\n1 2\n3 4\n",
       "Error in reading landmarks for specimen 1 (ID=0),\nthe file ends after 2 of 3 points"},
      {three + "CURVES=2\nPOINTS=1\n1 2\n", "Error in reading curve for specimen 1 (ID=0)"},
      {three + "CURVES=1\nPOINTS=2\n1 2\n", "Error in reading curve for specimen 1 (ID=0)"},
      {three + "OUTLINES=2\nPOINTS=1\n1 2\n", "Error in reading outline for specimen 1 (ID=0"},
      {three + "OUTLINES=1\nRADII=2\n1 2 3 4\n1\n\n",
       "Error in reading outline for specimen 1 (ID=0"},
      {three + "OUTLINES=1\nRADIIXY=2\n1 2\n", "Error in reading outline for specimen 1 (ID=0"},
      // Silent failures.
      {"LM=\n", "silent"},
      {"LM=-1\n", "silent"},
      {three + "CURVES=\n", "silent"},
      {three + "OUTLINES=1\nPOINTS=-1\n", "silent"},
      {three + "OUTLINES=1\nRADII=1\n1 2 3\n1\n", "silent"},
  };
  // Every failure, whether thrown or silent, must also leave the data list empty.
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(ReadData(text), message) << text;
    EXPECT_EQ(data.Count(), 0) << text;
  }
  // After LM3=0, the next keyword of any kind triggers the landmark count check, so each one gets
  // the same message. For 3-D specimens that message carries no count, unlike the 2-D "too few
  // landmarks (2)".
  for (const char* keyword : {"CURVES", "OUTLINES", "IMAGE", "ID", "COMMENT", "VARIABLES", "SCALE"})
    EXPECT_EQ(ReadData("LM3=0\n" + std::string(keyword) + "=1\n"),
              "Error in specimen 1 (ID=),\ntoo few landmarks");
}

TEST_F(LmkReaderTest, DecimalComma) {
  // This setting lasts until TearDown puts "." back.
  SetDecimalChar(',');
  ASSERT_EQ(ReadData("LM=3\n1,5 2\n3 4\n5 6\nSCALE=0,5\n"), "");
  EXPECT_EQ(data[0].GetXY(1).x, 1.5);
  EXPECT_EQ(data[0].scale, 0.5);
  // Once "," is set, "." is no longer accepted as a decimal separator, and the hint names the
  // coordinates.
  EXPECT_EQ(ReadData("LM=3\n1.5 2\n3 4\n5 6\n"),
            "'1.5' is not a valid floating point value\nBad decimal character in coordinates?");
}

TEST_F(LmkReaderTest, EmptyFileIsAnEmptyDataSet) {
  // An empty file is a success with no specimens, not a failure.
  EXPECT_EQ(ReadData(""), "");
  EXPECT_EQ(data.Count(), 0);
}

TEST_F(LmkReaderTest, ReferenceModeReadsTheFirstSpecimenOnly) {
  // The text after the first specimen would fail a full read, because "not even read" has no "=".
  // Success therefore shows that this overload stops after the first specimen.
  TextFile file(std::string(kTwoSpecimens) + "LM=3\nnot even read\n");
  std::unique_ptr<TSpecimen> reference;
  ASSERT_TRUE(ReadLmkFile(file, reference, pump));
  ASSERT_TRUE(reference);
  EXPECT_EQ(reference->ID, "first ");
  EXPECT_EQ(reference->ImageFn, "spec1.jpg");

  TextFile plain("LM=3\n1 2\n3 4\n5 6\n");
  ASSERT_TRUE(ReadLmkFile(plain, reference, pump));
  // Without ID=, the reference specimen is named "Ref".
  EXPECT_EQ(reference->ID, "Ref");
  TextFile empty("");
  // An empty file succeeds and leaves the pointer empty.
  ASSERT_TRUE(ReadLmkFile(empty, reference, pump));
  EXPECT_FALSE(reference);
  TextFile bad("LM=2\n1 2\n3 4\n");
  // Two landmarks are too few, so this overload throws instead of returning false, and no specimen
  // is kept.
  EXPECT_THROW(ReadLmkFile(bad, reference, pump), ElmkException);
  EXPECT_FALSE(reference);
}

TEST_F(LmkReaderTest, SampleDataSets) {
  struct Case {
    const char* file;
    int specimens, landmarks;
    const char* lastId;
  };
  for (const Case& c :
       {Case{"gorilla.lmk", 59, 8, "male29 "}, Case{"mouse-t2-outline.lmk", 76, 60, nullptr}}) {
    // The sample files come from the directory given by PLEXWARP_FIXTURE_DIR.
    TextFile file = TextFile::Open(std::string(PLEXWARP_FIXTURE_DIR) + "/samples/" + c.file);
    ASSERT_TRUE(ReadLmkFile(file, data, pump)) << c.file;
    ASSERT_EQ(data.Count(), c.specimens) << c.file;
    for (const auto& s : data) {
      EXPECT_EQ(s->nLM(), c.landmarks);
      // For these 2-D samples csize is computed and positive, in contrast to the 3-D case above,
      // where it stays 0.
      EXPECT_GT(s->csize, 0);
      EXPECT_LT(s->xMin, s->xMax);
    }
    if (c.lastId) {
      // Only the gorilla file has a known last identifier; the outline sample passes nullptr to
      // skip this check.
      EXPECT_EQ(data[c.specimens - 1].ID, c.lastId);
    }
    // This loop calls ReadLmkFile directly instead of going through ReadData, which clears first,
    // so the list is emptied by hand before the next file.
    data.Clear();
  }
}

} // namespace
} // namespace plexwarp
