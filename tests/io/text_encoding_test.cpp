// Text files become UTF-8 once, when they are read: valid UTF-8 is kept, anything else is read as
// Windows-1252.
#include <gtest/gtest.h>

#include "io/data_files.h"
#include "io/link_reader.h"
#include "io/text_encoding.h"
#include "io/text_file.h"
#include "io_test_files.h"

namespace plexwarp {
namespace {

using namespace iotest;

TEST(TextEncoding, FilesAreReadAsUtf8WhenValidAndAsWindows1252Otherwise) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"empty", "", ""},
      {"ASCII", "LM=3\r\nID=male 1\r\n", "LM=3\r\nID=male 1\r\n"},
      {"UTF-8 kept", "ID=m\xC3\xA2le \xCE\xBB", "ID=m\xC3\xA2le \xCE\xBB"},
      {"UTF-8 of four bytes kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"Windows-1252 letter", "ID=m\xE2le", "ID=m\xC3\xA2le"},
      {"euro sign", "\x80", "\xE2\x82\xAC"},
      {"quotes and dashes", "\x93q\x94 \x96 \x97",
       "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\x94"},
      {"the rest of 0x80..0x9F", "\x8A\x8C\x9A\x9C\x9F\x83\x99",
       "\xC5\xA0\xC5\x92\xC5\xA1\xC5\x93\xC5\xB8\xC6\x92\xE2\x84\xA2"},
      {"undefined bytes stay their control characters", "\x81\x8D\x8F\x90\x9D",
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {"Latin-1 range", "\xA0\xB2\xFF", "\xC2\xA0\xC2\xB2\xC3\xBF"},
      // One byte that is no UTF-8 makes the whole file Windows-1252, also what looked like UTF-8.
      {"mixed", "\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9"},
      {"overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      {"sequence cut at the end", "ab\xC3", "ab\xC3\x83"},
      // Long runs of ASCII are checked by the word; what follows them still counts.
      {"UTF-8 after a long ASCII run", "0123456789abcdefg\xC3\xA9", "0123456789abcdefg\xC3\xA9"},
      {"Windows-1252 after a long ASCII run", "0123456789abcdefg\xE9", "0123456789abcdefg\xC3\xA9"},
      {"byte-order mark dropped", "\xEF\xBB\xBFLM=3", "LM=3"},
      {"byte-order mark alone", "\xEF\xBB\xBF", ""},
      {"byte-order mark before Windows-1252", "\xEF\xBB\xBFm\xE2le", "m\xC3\xA2le"},
      {"byte-order mark later is text", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeText(c.bytes), c.text);
    EXPECT_TRUE(IsValidUtf8(DecodeText(c.bytes)));
    // The text file readers see the same.
    TextFile file(c.bytes);
    std::string lines;
    while (!file.Eof()) {
      lines += file.ReadLine();
      lines += '|';
    }
    std::string expected;
    for (char ch : c.text)
      if (ch != '\r') expected += ch == '\n' ? '|' : ch;
    if (!expected.empty() && expected.back() != '|') expected += '|';
    EXPECT_EQ(lines, expected);
  }
}

TEST(TextEncoding, EveryWindows1252ByteHasItsCharacter) {
  // The bytes outside 0x80..0x9F are the Latin-1 characters of the same number.
  for (int byte = 0; byte < 256; ++byte) {
    if (byte < 0x80 || byte >= 0xA0) {
      EXPECT_EQ(Windows1252Character(static_cast<unsigned char>(byte)), char32_t(byte)) << byte;
    }
  }
  const char32_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  for (int k = 0; k < 32; ++k)
    EXPECT_EQ(Windows1252Character(static_cast<unsigned char>(0x80 + k)), high[k]) << k;
  // Every converted byte is valid UTF-8.
  std::string all;
  for (int byte = 1; byte < 256; ++byte)
    all += static_cast<char>(byte);
  EXPECT_FALSE(IsValidUtf8(all));
  EXPECT_TRUE(IsValidUtf8(Windows1252ToUtf8(all)));
}

TEST(TextEncoding, IdentifiersAndCommentsOfWindowsProgramsArriveAsUtf8) {
  ScratchDir dir;
  // "mâle" and "femelle Nr. 2 – côté gauche" as a Windows program writes them.
  WriteBytes(dir / "windows.lmk",
             "LM=3\r\n0 0\r\n1 0\r\n0 1\r\nID=m\xE2le\r\nCOMMENT=c\xF4t\xE9 "
             "gauche \x96 \x80\r\nLM=3\r\n0 0\r\n2 0\r\n0 1\r\nID=f\xEAmelle\r\n");
  std::unique_ptr<TdataList> data;
  int nLandmarks = 0, nSpecimens = 0;
  ASSERT_TRUE(ReadDataFile(dir / "windows.lmk", data, nLandmarks, nSpecimens, WorkPump::None()));
  ASSERT_EQ(nSpecimens, 2);
  // (A one-word identifier keeps the blank the reader puts between its two values.)
  EXPECT_EQ((*data)[0].ID, "m\xC3\xA2le ");
  EXPECT_EQ((*data)[0].comment, "c\xC3\xB4t\xC3\xA9 gauche \xE2\x80\x93 \xE2\x82\xAC");
  EXPECT_EQ((*data)[1].ID, "f\xC3\xAAmelle ");

  // A table with row labels, in UTF-8 and with the byte-order mark of a Windows editor.
  WriteBytes(dir / "labels.tbl", "\xEF\xBB\xBF\"\xC3\xA9tiquettes\r\n1 2B 6 0\r\n"
                                 "m\xC3\xA2le 0 0 1 0 0 1\r\nf\xC3\xAAmelle 0 0 2 0 0 1\r\n");
  ASSERT_TRUE(ReadDataFile(dir / "labels.tbl", data, nLandmarks, nSpecimens, WorkPump::None()));
  EXPECT_EQ((*data)[0].ID, "m\xC3\xA2le");
  EXPECT_EQ((*data)[1].ID, "f\xC3\xAAmelle");

  // Link files: a comment in Windows-1252 before the header reads like any other comment.
  WriteBytes(dir / "links.tbl", "\"liens du cr\xE2ne\r\n1 1 2 0\r\n1 2\r\n");
  TextFile links = TextFile::Open(dir / "links.tbl");
  std::unique_ptr<Tmatrix> matrix;
  ASSERT_TRUE(ReadLinkMatrix(links, matrix, "Links", 2, WorkPump::None()));
  EXPECT_EQ(matrix->nRows(), 1);
}

} // namespace
} // namespace plexwarp
