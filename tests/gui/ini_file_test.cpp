/*
 * Tests IniDocument only through its public calls: the text it writes, how it reads loose
 * hand-written text, how rewriting keeps what a file already holds, and which names it refuses.
 * Section and key lookups ignore letter case, and the first entry of a key wins. Lines end in CR
 * LF, and each test builds its own document, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "core/exception.h"
#include "options/ini_document.h"

namespace plexwarp {
namespace {

TEST(IniFile, WritesSectionsKeysAndValuesAsTheyAre) {
  IniDocument ini;
  ini.WriteString("Prog", "ProgName", "Plexwarp");
  ini.WriteString("Config", "DecimalChar", ",");
  ini.WriteString("prog", "PROGVERSION", "1.75"); // joins [Prog] under its own spelling
  ini.WriteString("WinPos", "lmkLstF", "0 1 -1 -1 -1 -1 10 20 712 484");
  // Sections stay in the order they were first written, with an empty line between them and none
  // after the last.
  EXPECT_EQ(ini.Text(), "[Prog]\r\nProgName=Plexwarp\r\nPROGVERSION=1.75\r\n\r\n"
                        "[Config]\r\nDecimalChar=,\r\n\r\n"
                        "[WinPos]\r\nlmkLstF=0 1 -1 -1 -1 -1 10 20 712 484\r\n");
}

TEST(IniFile, ReadsWhatAHandOrAnotherSystemWrote) {
  // The input mixes LF, CR LF and a lone CR as line ends; "DecimalChar = , \r" shows that a lone
  // CR ends a line and that the key and value lose their surrounding spaces.
  const IniDocument ini = IniDocument::Parse("; written by hand\n"
                                             "  [ Config ]  \r\n"
                                             "DecimalChar = , \r"
                                             "[PlotBEVarOp]\n"
                                             "Radius=5\n"
                                             "radius=9\n" // a second entry is not seen
                                             "Empty=\n"
                                             "Url=a=b\n"
                                             "no equals sign\n"
                                             "[config]\n" // the same section again
                                             "Extra=1\n"
                                             "[Unclosed\n"
                                             "k=v");
  // Each case reads with "?" as its default, so a missing entry shows as "?" and can be told apart
  // from "Empty=", which reads as "".
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // "RADIUS" gives 5 because the first of Radius/radius wins. Extra is found under Config because
  // "[config]" merges into it. "[Unclosed" still opens a section, and a line without '=' gives no
  // key.
  for (const Case& c : {Case{"Config", "DecimalChar", ","}, Case{"CONFIG", "decimalchar", ","},
                        Case{"plotbevarop", "RADIUS", "5"}, Case{"PlotBEVarOp", "Empty", ""},
                        Case{"PlotBEVarOp", "Url", "a=b"}, Case{"Config", "Extra", "1"},
                        Case{"Unclosed", "k", "v"}, Case{"PlotBEVarOp", "no equals sign", "?"},
                        Case{"Missing", "Radius", "?"}, Case{"Config", "Radius", "?"}}) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "?"), c.expected);
  }
  EXPECT_FALSE(ini.ValueExists("PlotBEVarOp", "Missing"));
  // The key list keeps file order and holds the duplicate "radius", but not the line without an
  // equals sign.
  EXPECT_EQ(ini.ReadSection("plotbevarop"),
            (std::vector<std::string>{"Radius", "radius", "Empty", "Url"}));
}

TEST(IniFile, RewritingKeepsCommentsAndPlacesAndErasesWholeSections) {
  IniDocument ini = IniDocument::Parse("; top comment\r\n[A]\r\nx=1\r\n; about y\r\ny=2\r\n"
                                       "[B]\r\nz=3\r\n");
  // "a" finds [A] and "X" finds x: the key keeps its written spelling and takes the new value. The
  // new key w goes after y, the last key of [A].
  ini.WriteString("a", "X", "10");
  ini.WriteString("A", "w", "4");
  ini.EraseSection("b");
  EXPECT_FALSE(ini.SectionExists("B"));
  // The output puts an empty line between the top comment and [A], though the parsed text had
  // none. Erasing "b" removed the header and its line.
  EXPECT_EQ(ini.Text(), "; top comment\r\n\r\n[A]\r\nx=10\r\n; about y\r\ny=2\r\nw=4\r\n");
  // Parsing the written text and writing it again gives the same bytes.
  EXPECT_EQ(IniDocument::Parse(ini.Text()).Text(), ini.Text());
}

TEST(IniFile, ValuesThatALineCannotHoldAreMadeSafeAndBadNamesRefused) {
  IniDocument ini;
  // The ends are trimmed and CR and LF each become a space, so "  two\r\nlines  " reads as "two" +
  // two spaces + "lines".
  ini.WriteString("S", "k", "  two\r\nlines  ");
  EXPECT_EQ(ini.ReadString("S", "k", "?"), "two  lines");
  for (const auto& [section, key] :
       {std::pair{"", "k"}, std::pair{"a]b", "k"}, std::pair{"a\nb", "k"}, std::pair{"S", ""},
        std::pair{"S", "a=b"}, std::pair{"S", ";k"}, std::pair{"S", "[k"}, std::pair{"S", "k\r"}}) {
    SCOPED_TRACE(std::string(section) + "/" + key);
    // A refused name throws ElmkException and must leave the text exactly as it was.
    const std::string before = ini.Text();
    EXPECT_THROW(ini.WriteString(section, key, "v"), ElmkException);
    EXPECT_EQ(ini.Text(), before);
  }
}

} // namespace
} // namespace plexwarp
