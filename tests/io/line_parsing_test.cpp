/*
 * Checks the low-level pieces the file readers share: splitting "KEY=value" lines, parsing
 * integers, breaking lines into tokens, and reading lines and integers from a TextFile. Warnings
 * go through a WorkPump, which WarningCollector fills so a test can assert on them. Errors come
 * back as ElmkException with exact text.
 */
#include <gtest/gtest.h>

#include "core/exception.h"
#include "core/work_pump.h"
#include "io/line_parsing.h"
#include "io/text_file.h"

namespace plexwarp {
namespace {

// Collects the warnings that the readers pass to their pump.
class WarningCollector {
public:
  std::vector<std::string> warnings;
  // The pump's warning hook appends to the list; its other hook is left empty.
  const WorkPump pump{{}, [this](const std::string& m) { warnings.push_back(m); }};
};

TEST(ParamLine, SplitsKeywordAndValues) {
  struct Case {
    const char* line;
    ParamLineKind kind;
    const char *keyword, *value1, *value2;
  };
  const Case cases[] = {
      {"lm=4", ParamLineKind::Param, "LM", "4", ""},
      {"LM =4", ParamLineKind::Param, "LM ", "4", ""},
      {"ID=  left   wing  ", ParamLineKind::Param, "ID", "left", "wing"},
      {"COMMENT=", ParamLineKind::Param, "COMMENT", "", ""},
      {"IMAGE=a.jpg b c", ParamLineKind::Param, "IMAGE", "a.jpg", "b c"},
      {"X=1=2", ParamLineKind::Param, "X", "1=2", ""},
      {"", ParamLineKind::Blank, "PREV", "", ""},
      {" \t\x01 ", ParamLineKind::Blank, "PREV", "", ""},
      {"12 13", ParamLineKind::NoEquals, "PREV", "", ""},
  };
  for (const Case& c : cases) {
    // The keyword and values start non-empty so the cases show what each kind writes. Blank and
    // NoEquals lines clear both values but keep the keyword. In a Param line the keyword is
    // upper-cased with spaces kept, the first "=" splits, and value2 is the rest after the first
    // word, trimmed.
    std::string keyword = "PREV", v1 = "old", v2 = "old";
    EXPECT_EQ(SplitParamLine(c.line, keyword, v1, v2), c.kind) << c.line;
    EXPECT_EQ(keyword, c.keyword) << c.line;
    EXPECT_EQ(v1, c.value1) << c.line;
    EXPECT_EQ(v2, c.value2) << c.line;
  }
  std::string keyword, v1, v2;
  SplitParamLine("ID=a " + std::string(1200, 'x'), keyword, v1, v2);
  // value1 is "a", and the 1200 x's of value2 are cut to 999 characters.
  EXPECT_EQ(v2.size(), 999u);
}

// Blank lines are passed over silently; a non-blank line without "=" ends the read instead of
// being taken for the previous keyword.
TEST(ParamLine, ReadSkipsBlankLinesAndRefusesLinesWithoutEquals) {
  WarningCollector collector;
  // Two blank lines, one of spaces and a tab, come before "LM=3"; "12 13" then ends the next read
  // with an error.
  TextFile file("\r\n \t\r\nLM=3\r\n12 13\r\n");
  std::string k, v1, v2;
  EXPECT_TRUE(ReadParamLine(file, k, v1, v2));
  EXPECT_EQ(k, "LM");
  EXPECT_EQ(v1, "3");
  try {
    ReadParamLine(file, k, v1, v2);
    FAIL() << "a line without \"=\" was accepted";
  } catch (const ElmkException& e) {
    EXPECT_STREQ(e.what(), "Error in input file, \"=\" not found");
  }
  EXPECT_TRUE(collector.warnings.empty());
  // A file of blank lines only gives false and leaves the file at its end.
  TextFile blanks("\n\n");
  EXPECT_FALSE(ReadParamLine(blanks, k, v1, v2));
  EXPECT_TRUE(blanks.Eof());
}

TEST(ParamInt, EmptyIsMinusOneAndGarbageIsRefused) {
  // An empty value and an explicit "-1" give the same result.
  EXPECT_EQ(ParamInt(""), -1);
  EXPECT_EQ(ParamInt("-1"), -1);
  EXPECT_EQ(ParamInt("17"), 17);
  try {
    ParamInt("1.5");
    FAIL();
  } catch (const ElmkException& e) {
    EXPECT_STREQ(e.what(), "Error in file,\n\"1.5\" not a valid integer");
  }
  EXPECT_THROW(ParamInt("99999999999"), ElmkException);
}

TEST(Tokens, CleanSplitAndCount) {
  // Leading and trailing blanks go, a double tab becomes one space, and runs of three or four
  // spaces become two.
  EXPECT_EQ(CleanLine("  a\t\tb    c "), "a b  c");
  EXPECT_EQ(CleanLine("a   b"), "a  b");
  std::vector<std::string> tokens;
  EXPECT_EQ(SplitLine("1.5\t2.5", ' ', tokens), 2);
  EXPECT_EQ(tokens, (std::vector<std::string>{"1.5", "2.5"}));
  // Quoted fields keep inner spaces, and a doubled quote inside one becomes a single quote.
  EXPECT_EQ(SplitLine(R"(x "a b" "say ""hi""" y)", ' ', tokens), 4);
  EXPECT_EQ(tokens, (std::vector<std::string>{"x", "a b", "say \"hi\"", "y"}));
  EXPECT_EQ(SplitLine("a, b ,c", ',', tokens), 3);
  EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SplitLine("   ", ' ', tokens), 0);
  EXPECT_EQ(CountLineTokens(" 1  2\t3 "), 3);

  std::vector<std::string_view> views;
  EXPECT_EQ(SplitViews("\t1  2\r", views), 2);
  EXPECT_EQ(views[1], "2");

  std::string line = "  5 6   1.5 2.5 ";
  // The string is trimmed in place but keeps its inner spacing. Only spaces separate here, so
  // "1\t2 3" counts 2.
  EXPECT_EQ(CountParamTokens(line), 4);
  EXPECT_EQ(line, "5 6   1.5 2.5");
  std::string tabbed = "1\t2 3";
  EXPECT_EQ(CountParamTokens(tabbed), 2);
  std::string empty = "  ";
  EXPECT_EQ(CountParamTokens(empty), 0);
}

TEST(Tokens, ParamTokenWarnsWhenShort) {
  WarningCollector collector;
  // Token indexes are 1-based. Index 0 gives "" silently, while an index past the last token gives
  // "" and one warning.
  EXPECT_EQ(ParamToken("  a   b  c", 2, collector.pump), "b");
  EXPECT_EQ(ParamToken("a b", 0, collector.pump), "");
  EXPECT_TRUE(collector.warnings.empty());
  EXPECT_EQ(ParamToken("a b", 3, collector.pump), "");
  EXPECT_EQ(collector.warnings, std::vector<std::string>{"Too few tokens in input parameter line"});
}

TEST(TextFileReading, LineEndsAndIntegers) {
  // CR LF, LF and a bare CR each end a line; after the end ReadLine gives "".
  TextFile file("a\r\nb\nc\rd");
  EXPECT_EQ(file.ReadLine(), "a");
  EXPECT_EQ(file.ReadLine(), "b");
  EXPECT_EQ(file.ReadLine(), "c");
  EXPECT_EQ(file.ReadLine(), "d");
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(file.ReadLine(), "");

  TextFile numbers("  10\r\n 20 rest\r\nx");
  std::int32_t a = 0, b = 0, c = 0;
  EXPECT_TRUE(numbers.ReadInteger(a));
  EXPECT_TRUE(numbers.ReadInteger(b));
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  numbers.SkipLine();
  EXPECT_FALSE(numbers.ReadInteger(c));
  EXPECT_THROW(TextFile::Open("/nonexistent/file.lmk"), ElmkException);
}

} // namespace
} // namespace plexwarp
