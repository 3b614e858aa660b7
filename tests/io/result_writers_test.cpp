/*
 * Checks the result writers for the consensus configuration, the aligned specimens and plain point
 * lists. Each writes LMK, TBL or M according to the extension, and the output is compared byte for
 * byte with CRLF line ends. A fixture holds two 2-D specimens of three landmarks, the second with
 * an empty identifier, plus a size vector of 2 and 0.5. Further tests count the tokens on each
 * line of a large aligned TBL file, read it back through the TBL coordinate reader, and check that
 * other extensions are refused before any file is created or overwritten.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/exception.h"
#include "core/point_lists.h"
#include "io/file_names.h"
#include "io/point_list_files.h"
#include "io/result_writers.h"
#include "io/tbl_coordinates.h"
#include "io_test_files.h"

namespace plexwarp {
namespace {

using namespace iotest;

// Copied unchanged into the header lines of the TBL and M aligned outputs.
const char* const kScale = "Alignment scaling method = cos(rho)";
const char* const kProjection = "Alignment projection method = orthogonal";

// Builds a 2-D specimen whose landmarks are numbered from 1 in the order given.
std::unique_ptr<TSpecimen> Specimen(std::initializer_list<Tcoords> points, const char* id) {
  auto s = std::make_unique<TSpecimen>(static_cast<int>(points.size()), 2);
  int i = 0;
  for (const Tcoords& p : points)
    s->PutXY(++i, p);
  s->ID = id;
  return s;
}

class ResultWriters : public ::testing::Test {
protected:
  ResultWriters() {
    // The sizes 2 and 0.5 belong to specimens 1 and 2.
    data_.Add(Specimen({{1, 2}, {3, 4}, {5, 6}}, "a"));
    data_.Add(Specimen({{0, 0}, {1, -1}, {0, 0.5}}, ""));
    sizes_.Puti(1, 2);
    sizes_.Puti(2, 0.5);
  }
  ScratchDir dir_;
  TdataList data_;
  TVect sizes_{2};
};

TEST_F(ResultWriters, ConsensusLayouts) {
  auto consensus = Specimen({{1, 2}, {3, 4}, {5, 6}}, "c");
  const std::string p1 = "1.00000000000000E+000 2.00000000000000E+000";
  const std::string p2 = "3.00000000000000E+000 4.00000000000000E+000";
  const std::string p3 = "5.00000000000000E+000 6.00000000000000E+000";

  // No extension counts as LMK.
  const std::string cons = dir_ / "cons";
  // The ID line carries the upper-cased output path, so the expected text is built from the same
  // path.
  WriteConsensus(*consensus, cons, "1.75");
  EXPECT_EQ(ReadBytes(cons),
            CrLf({"LM=3", p1, p2, p3, "ID=Consensus (Data=" + UpperCase(cons) + ")"}));

  // Once an image name is set, an IMAGE= line follows the ID line.
  consensus->ImageFn = "skull.jpg";
  WriteConsensus(*consensus, dir_ / "c.lmk", "1.75");
  EXPECT_EQ(ReadBytes(dir_ / "c.lmk"),
            CrLf({"LM=3", p1, p2, p3, "ID=Consensus (Data=" + UpperCase(dir_ / "c.lmk") + ")",
                  "IMAGE=skull.jpg"}));

  WriteConsensus(*consensus, dir_ / "c.tbl", "1.75");
  EXPECT_EQ(ReadBytes(dir_ / "c.tbl"),
            CrLf({"\"Consensus (Data=" + UpperCase(dir_ / "c.tbl") + ")", "1 3 2 0", p1, p2, p3}));

  // The M file starts with a comment naming the version passed in, and its variable name is the
  // lower-cased file name.
  WriteConsensus(*consensus, dir_ / "Cons.M", "1.75");
  EXPECT_EQ(ReadBytes(dir_ / "Cons.M"), CrLf({"% Plexwarp ver.1.75, consensus configuration",
                                              "cons.m=[", p1 + " ", p2 + " ", p3 + " ];"}));

  {
    DecimalCharScope comma(',');
    WriteConsensus(*consensus, dir_ / "comma.tbl", "1.75");
  }
  EXPECT_NE(ReadBytes(dir_ / "comma.tbl").find("1,00000000000000E+000 2,00000000000000E+000"),
            std::string::npos);
}

TEST_F(ResultWriters, AlignedSpecimensAsLandmarkFile) {
  const std::string comment = "COMMENT=GLS aligned (from Plexwarp, ver. 1.75)";
  // With the flag false, the sizes are given but the coordinates come out unscaled. Each specimen
  // ends with ID= (empty for the second) and the same COMMENT= line.
  WriteAlignedSpecimens(data_, &sizes_, false, dir_ / "al", "1.75", kScale, kProjection);
  EXPECT_EQ(ReadBytes(dir_ / "al"),
            CrLf({"LM=3", "1.00000000000000E+000 2.00000000000000E+000 ",
                  "3.00000000000000E+000 4.00000000000000E+000 ",
                  "5.00000000000000E+000 6.00000000000000E+000 ", "ID=a", comment, "LM=3",
                  "0.00000000000000E+000 0.00000000000000E+000 ",
                  "1.00000000000000E+000 -1.00000000000000E+000 ",
                  "0.00000000000000E+000 5.00000000000000E-001 ", "ID=", comment}));
}

TEST_F(ResultWriters, BoasAlignedSpecimensAsTblAndMatlab) {
  // With the flag true and sizes given, each specimen is multiplied by its size. Specimen 1 times
  // 2 gives 2 4 ... 12, and specimen 2 times 0.5 gives 0 0 0.5 -0.5 0 0.25. Each specimen is one
  // row with x and y interleaved, and an empty ID becomes Spec_2.
  WriteAlignedSpecimens(data_, &sizes_, true, dir_ / "al.tbl", "1.75", kScale, kProjection);
  EXPECT_EQ(
      ReadBytes(dir_ / "al.tbl"),
      CrLf({"\" Boas aligned (from Plexwarp, ver. 1.75)", "\"(from Plexwarp, ver. 1.75)",
            std::string("\" ") + kScale, std::string("\" ") + kProjection, "1 2L 6 0", "a Spec_2 ",
            "2.00000000000000E+000 4.00000000000000E+000 6.00000000000000E+000 "
            "8.00000000000000E+000 1.00000000000000E+001 1.20000000000000E+001 ",
            "0.00000000000000E+000 0.00000000000000E+000 5.00000000000000E-001 "
            "-5.00000000000000E-001 0.00000000000000E+000 2.50000000000000E-001 "}));

  // Without sizes, the coordinates are written as stored.
  WriteAlignedSpecimens(data_, nullptr, true, dir_ / "Al.m", "1.75", kScale, kProjection);
  EXPECT_EQ(ReadBytes(dir_ / "Al.m"),
            CrLf({"% Boas aligned (from Plexwarp, ver. 1.75)", std::string("% ") + kScale,
                  std::string("% ") + kProjection,
                  "al.m=[1.00000000000000E+000 2.00000000000000E+000 "
                  "3.00000000000000E+000 4.00000000000000E+000 "
                  "5.00000000000000E+000 6.00000000000000E+000 ",
                  "0.00000000000000E+000 0.00000000000000E+000 "
                  "1.00000000000000E+000 -1.00000000000000E+000 "
                  "0.00000000000000E+000 5.00000000000000E-001 ];"}));
}

// 16 specimens of 12 landmarks: a label block of 15 and 1 labels, rows of 5, 5 and 2 points;
// the file reads back as the same configurations.
TEST_F(ResultWriters, AlignedTblLineBreaksReadBack) {
  TdataList data;
  // Point i of specimen k is (k + i/2, -k/4), so every specimen differs; specimen 3 is given an
  // empty ID.
  for (int k = 1; k <= 16; ++k) {
    auto s = std::make_unique<TSpecimen>(12, 2);
    for (int i = 1; i <= 12; ++i)
      s->PutXY(i, {k + i * 0.5, -k * 0.25});
    s->ID = k == 3 ? "" : "s" + std::to_string(k);
    data.Add(std::move(s));
  }
  WriteAlignedSpecimens(data, nullptr, false, dir_ / "many.TBL", "1.75", kScale, kProjection);
  const std::string text = ReadBytes(dir_ / "many.TBL");
  std::vector<int> tokensPerLine;
  // Splits the text on CRLF and counts the runs of non-space characters on each line.
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    int tokens = 0;
    bool inToken = false;
    for (size_t c = start; c < end; ++c) {
      if (text[c] != ' ' && !inToken) ++tokens;
      inToken = text[c] != ' ';
    }
    tokensPerLine.push_back(tokens);
    start = end + 2;
  }
  // Four header lines, the dimension line, two label lines, and three lines for each of the 16
  // specimens.
  ASSERT_EQ(tokensPerLine.size(), 4u + 1 + 2 + 16 * 3);
  EXPECT_EQ(text.substr(0, 2), "\"G");
  // One row per specimen with 24 values: 12 landmarks times 2 coordinates.
  EXPECT_EQ(tokensPerLine[4], 4);  // 1 16L 24 0
  EXPECT_EQ(tokensPerLine[5], 15); // labels
  EXPECT_EQ(tokensPerLine[6], 1);
  for (int k = 0; k < 16; ++k) {
    // Each row of 24 values goes out as 10, 10 and 4, so no point is split across lines.
    EXPECT_EQ(tokensPerLine[7 + 3 * k], 10);
    EXPECT_EQ(tokensPerLine[8 + 3 * k], 10);
    EXPECT_EQ(tokensPerLine[9 + 3 * k], 4);
  }
  EXPECT_NE(text.find("\r\n1 16L 24 0\r\ns1 s2 Spec_3 s4 "), std::string::npos);

  TextFile file = TextFile::Open(dir_ / "many.TBL");
  TdataList back;
  ASSERT_TRUE(ReadTblCoordinates(file, back, WorkPump::None()));
  ASSERT_EQ(back.Count(), 16);
  // The empty third identifier is written, and read back, as Spec_3.
  EXPECT_EQ(back[2].ID, "Spec_3");
  EXPECT_EQ(back[15].ID, "s16");
  for (int k = 0; k < 16; ++k)
    for (int i = 1; i <= 12; ++i) {
      EXPECT_EQ(back[k].GetXY(i).x, data[k].GetXY(i).x);
      EXPECT_EQ(back[k].GetXY(i).y, data[k].GetXY(i).y);
    }
}

// The consensus, the aligned specimens and the 2-D point list write LMK, TBL or M: any other
// extension is refused with the same message before the disk is touched, never reported as a
// success with nothing written.
TEST_F(ResultWriters, ConfigurationWritersRefuseOtherExtensionsBeforeWriting) {
  Txy points(3);
  const struct {
    const char* writer;
    std::function<void(const std::string&)> write;
  } writers[] = {
      {"consensus", [&](const std::string& f) { WriteConsensus(data_[0], f, "1.75"); }},
      {"aligned",
       [&](const std::string& f) {
         WriteAlignedSpecimens(data_, &sizes_, false, f, "1.75", kScale, kProjection);
       }},
      {"points", [&](const std::string& f) { SavePoints(points, f, "est"); }},
  };
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"out.csv", "Unknown file type: .CSV (must be LMK, TBL, or M"},
      {"out.Txt", "Unknown file type: .TXT (must be LMK, TBL, or M"},
      {"out.lmk.bak", "Unknown file type: .BAK (must be LMK, TBL, or M"},
  };
  for (const auto& w : writers)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(w.writer) + " " + c.name);
      // An existing file must keep its contents when the write is refused, and a new name must not
      // be created.
      iotest::WriteBytes(dir_ / c.name, "keep");
      EXPECT_EQ(MessageOf([&] { w.write(dir_ / c.name); }), c.message);
      EXPECT_EQ(ReadBytes(dir_ / c.name), "keep");
      EXPECT_EQ(MessageOf([&] { w.write(dir_ / ("new-" + std::string(c.name))); }), c.message);
      EXPECT_FALSE(iotest::Exists(dir_ / ("new-" + std::string(c.name))));
    }
  // Without an extension the consensus and the aligned specimens are LMK files; a point list
  // has no layout to choose.
  EXPECT_EQ(MessageOf([&] { SavePoints(points, dir_ / "e", "est"); }),
            "Unknown file type:  (must be LMK, TBL, or M");
  // No empty file is left behind for the refused point list either.
  EXPECT_FALSE(iotest::Exists(dir_ / "e"));
}

// The point lists always write "." in their fixed-width numbers.
TEST(PointListFiles, LayoutsWithFixedWidthNumbers) {
  DecimalCharScope comma(',');
  ScratchDir dir;
  Txy xy(2);
  xy.PutXY(1, {1.5, -2.25});
  xy.PutXY(2, {0.125, 3});
  // Eight decimals, with the minus sign taking the place of padding.
  const std::string p1 = "1.50000000 -2.25000000", p2 = "0.12500000 3.00000000";
  SavePoints(xy, dir / "e.lmk", "Estimated specimen from Plexwarp");
  EXPECT_EQ(ReadBytes(dir / "e.lmk"),
            CrLf({"LM=2", p1, p2, "ID=Estimated specimen from Plexwarp"}));
  SavePoints(xy, dir / "e.tbl", "est");
  EXPECT_EQ(ReadBytes(dir / "e.tbl"), CrLf({"\" est", "1 2 2 0", p1, p2}));
  SavePoints(xy, dir / "Est.m", "est");
  // Here the M name is upper-cased, unlike in the consensus writer.
  EXPECT_EQ(ReadBytes(dir / "Est.m"), CrLf({"EST.M=[" + p1, p2 + "];"}));

  Txyz xyz(1);
  xyz.PutXYZ(1, {1, 2, -3});
  SavePoints(xyz, dir / "p.LMK", "three");
  EXPECT_EQ(ReadBytes(dir / "p.LMK"),
            CrLf({"LM3=1", "1.000000 2.00000000 -3.00000000", "ID=three"}));
  // For 3-D points, an unknown extension falls back to the TBL layout, whereas the 2-D list is
  // refused.
  SavePoints(xyz, dir / "p.any", "three");
  EXPECT_EQ(ReadBytes(dir / "p.any"),
            CrLf({"\" three", "1 1 3 0", "1.00000000 2.00000000 -3.00000000"}));

  Tixy ixy(2);
  ixy.Putixy(1, 3, -4);
  ixy.Putixy(2, 10, 0);
  SavePoints(ixy, dir / "i.lmk", "int");
  // Integer points are written as plain integers.
  EXPECT_EQ(ReadBytes(dir / "i.lmk"), CrLf({"LM=2", "3 -4", "10 0", "ID=int"}));
  // Without an extension, integer points also get the TBL layout.
  SavePoints(ixy, dir / "i", "int");
  EXPECT_EQ(ReadBytes(dir / "i"), CrLf({"\" int", "1 2 2 0", "3 -4", "10 0"}));
}

} // namespace
} // namespace plexwarp
