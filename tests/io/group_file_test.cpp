/*
 * Checks that the group and covariate readers accept the layouts users produce and reject bad
 * files with messages that name the line. Each file is wrapped in a TextFile in memory and read
 * against three fixed identifiers. Results always come back in the order of those identifiers,
 * whatever the order of the lines. A table of cases per test keeps every layout or error one
 * entry, labelled by its description.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exception.h"
#include "core/test_support.h"
#include "io/group_file.h"
#include "io/io_test_files.h"
#include "io/text_file.h"

namespace plexwarp {
namespace {

using test::MessageOf;

const std::vector<std::string> kIds = {"female1", "female2", "male1"};

// The copy gives TextFile its own string. ReadGroupFile returns one group per entry of kIds, in
// kIds order.
std::vector<std::string> Read(const std::string& text) {
  TextFile file{std::string(text)};
  return ReadGroupFile(file, kIds);
}

TEST(GroupFile, ReadsEveryLayout) {
  // female1, female2, male1 map to f, f, m. Every layout must give this whatever the line order.
  const std::vector<std::string> expected = {"f", "f", "m"};
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> groups;
  };
  // Several cases turn on how the separator is chosen. A tab wins over a comma, so "f, big" stays
  // one group name, and semicolons do the same. The Windows-1252 line must come back as the same
  // UTF-8 bytes as the byte-order-mark case. A first line is taken as a header when the next line
  // starts with an identifier. In a score table, quotes and extra columns are dropped and the
  // group is the second field.
  const Case cases[] = {
      {"names in specimen order", "f\nf\nm\n", expected},
      {"names, CR LF and trailing blank lines", "f\r\nf\r\nm\r\n\r\n  \r\n", expected},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBFm\xC3\xA2le\nf\nf", {"m\xC3\xA2le", "f", "f"}},
      {"Windows-1252", "m\xE2le\nf\nf\n", {"m\xC3\xA2le", "f", "f"}},
      {"tab pairs in any order", "male1\tm\nfemale2\tf\nfemale1\tf\n", expected},
      {"comma pairs, blanks and quotes", " \"female1\" , f\nfemale2,\"f\"\nmale1,m", expected},
      {"CSV header", "specimen,Group\nfemale1,f\nfemale2,f\nmale1,m\n", expected},
      {"tab before comma", "female1\tf, big\nfemale2\tf\nmale1\tm", {"f, big", "f", "m"}},
      {"semicolons and a header, as a spreadsheet with the decimal comma saves",
       "id;groupe\r\nfemale1;f\r\nfemale2;f\r\nmale1;m\r\n", expected},
      {"semicolons without a header, a comma in a name",
       "female1;f, big\nmale1;m\nfemale2;f\n",
       {"f, big", "f", "m"}},
      {"any header: the next line starts with an identifier",
       "specimen,groupe\nfemale1,f\nfemale2,f\nmale1,m\n", expected},
      {"the program's score table",
       "\"identifier\",\"group\",\"RW1\",\"RW2\"\r\n\"female1\",\"f\",1.5E-001,-2.0E-002\r\n"
       "\"male1\",\"m\",3.0E-001,1.0E-002\r\n\"female2\",\"f\",-1.0E-001,4.0E-002\r\n",
       expected},
      {"the program's score table with the decimal comma",
       "\"identifier\";\"group\";\"RW1\"\r\n\"female1\";\"f\";1,5E-001\r\n"
       "\"female2\";\"f\";-1,0E-001\r\n\"male1\";\"m\";3,0E-001\r\n",
       expected},
      {"a table with the separator inside quotes",
       "specimen,group,note\nfemale1,\"f\",\"a, b\"\n\"male1\",m,x\nfemale2,f,\n", expected},
  };
  // The description is streamed into each failure so the failing layout is named.
  for (const Case& c : cases)
    EXPECT_EQ(Read(c.text), c.groups) << c.what;
}

TEST(GroupFile, ErrorsNameTheLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"too few names", "f\nf\n",
       "Group file, line 3: the file ends here, but there are 3 specimens"},
      {"too many names", "f\nf\nm\nm\n",
       "Group file, line 4: there are more lines than the 3 specimens"},
      {"empty name", "f\n  \nm\n", "Group file, line 2: the group name is empty"},
      {"empty file", "", "Group file, line 1: the file ends here, but there are 3 specimens"},
      {"unknown identifier", "female1,f\nfemale9,f\nmale1,m\n",
       "Group file, line 2: \"female9\" is not an identifier of the data"},
      {"header word not first", "female1,f\nid,group\n",
       "Group file, line 2: \"id\" is not an identifier of the data"},
      {"first line neither data nor header", "someone,f\n",
       "Group file, line 1: \"someone\" is not an identifier of the data"},
      {"duplicate identifier", "female1,f\nmale1,m\r\nfemale1,f\n",
       "Group file, line 3: \"female1\" was given before, on line 1"},
      {"empty group in a pair", "female1,f\nfemale2,\nmale1,m\n",
       "Group file, line 2: the group name is empty"},
      {"pair without separator", "female1,f\nfemale2 f\nmale1,m\n",
       "Group file, line 2: there is no tab or comma between the identifier and the group"},
      {"semicolon pair without separator", "id;group\nfemale1;f\nfemale2 f\nmale1;m\n",
       "Group file, line 3: there is no semicolon between the identifier and the group"},
      {"table row without a group", "identifier,group,RW1\nfemale1\nfemale2,f,1\nmale1,m,2\n",
       "Group file, line 2: there is no tab or comma between the identifier and the group"},
      {"a first line unlike the next", "female9;f\nsomeone;f\n",
       "Group file, line 1: \"female9\" is not an identifier of the data"},
      {"a header with a quoted comma", "\"female1,x\"\nfemale2,f\n",
       "Group file, line 3: the file ends here, but specimen \"female1\" has no group (1 of 3 "
       "specimens given)"},
      {"missing specimen", "female1,f\nmale1,m\n\n",
       "Group file, line 3: the file ends here, but specimen \"female2\" has no group (2 of 3 "
       "specimens given)"},
      {"binary junk", std::string("f\nf\x00\x01\x02m\n", 9),
       "Group file, line 2: it holds control characters: this is no text file of group names"},
  };
  // MessageOf catches the reader's error and returns its text, so every case is one string
  // comparison.
  for (const Case& c : cases)
    EXPECT_EQ(MessageOf([&] { Read(c.text); }), c.message) << c.what;
}

// Same wrapping as Read, for numbers: one value per identifier, in kIds order.
std::vector<double> ReadNumbers(const std::string& text) {
  TextFile file{std::string(text)};
  return ReadCovariateFile(file, kIds);
}

TEST(CovariateFile, ReadsEveryLayout) {
  // 1.5, 2 and -0.03 for female1, female2 and male1; "-3e-2" and "-0.03" must read as the same
  // double.
  const std::vector<double> expected = {1.5, 2, -3e-2};
  struct Case {
    const char* what;
    std::string text;
  };
  // The pair layouts give the values out of order; the reader must place them by identifier.
  const Case cases[] = {
      {"numbers in specimen order", "1.5\n2\n-3e-2\n"},
      {"CR LF, blanks and trailing blank lines", " 1.5 \r\n2\r\n-3e-2\r\n\r\n"},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF"
                                "1.5\n2\n-0.03"},
      {"tab pairs in any order", "male1\t-0.03\nfemale2\t2\nfemale1\t1.5\n"},
      {"CSV with a header and quotes",
       "\"specimen\",\"size\"\nfemale1,1.5\nfemale2,\"2\"\nmale1,-3e-2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadNumbers(c.text), expected) << c.what;

  // With the decimal comma a single-column line with a comma is one number, not a pair.
  const iotest::DecimalCharScope comma(',');
  // The scope sets the comma as the decimal character until the end of the test. With it set,
  // "1,5" on a line of its own is one number, not a pair. A spreadsheet file saved this way uses
  // semicolons and a header.
  EXPECT_EQ(ReadNumbers("1,5\n2\n-0,03\n"), (std::vector<double>{1.5, 2, -0.03}));
  EXPECT_EQ(ReadNumbers("female1\t1,5\nfemale2\t2\nmale1\t-0,03\n"),
            (std::vector<double>{1.5, 2, -0.03}));
  // What a spreadsheet with the decimal comma saves: semicolons and a header.
  EXPECT_EQ(ReadNumbers("id;taille\r\nfemale1;1,5\r\nfemale2;2\r\nmale1;-0,03\r\n"),
            (std::vector<double>{1.5, 2, -0.03}));
}

TEST(CovariateFile, ErrorsNameTheLine) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"missing value", "1\n\n3\n", "Covariate file, line 2: the value is missing"},
      {"missing value in a pair", "female1,1\nfemale2,\nmale1,3\n",
       "Covariate file, line 2: the value is missing"},
      {"text", "1\n2\nbig\n", "Covariate file, line 3: \"big\" is not a number"},
      {"text after a byte-order mark",
       "\xEF\xBB\xBF"
       "size\n1\n2\n",
       "Covariate file, line 1: \"size\" is not a number"},
      {"NaN", "1\nNaN\n3\n", "Covariate file, line 2: \"NaN\" is not a finite number"},
      {"infinity, CR LF", "female1,1\r\nmale1,-inf\r\nfemale2,2\r\n",
       "Covariate file, line 2: \"-inf\" is not a finite number"},
      {"too few rows", "1\n2\n",
       "Covariate file, line 3: the file ends here, but there are 3 "
       "specimens"},
      {"too many rows, CR LF", "1\r\n2\r\n3\r\n4\r\n",
       "Covariate file, line 4: there are more lines than the 3 specimens"},
      {"unknown identifier", "female1,1\nfemale9,2\nmale1,3\n",
       "Covariate file, line 2: \"female9\" is not an identifier of the data"},
      {"specimen missing", "id,size\nfemale1,1\nmale1,3\n",
       "Covariate file, line 4: the file ends here, but specimen \"female2\" has no value (2 of "
       "3 specimens given)"},
      {"no variance", "male1,2\nfemale1,2\nfemale2,2.0\n",
       "Covariate file, lines 1 to 3: every specimen has the value 2: the variable does not "
       "vary"},
      {"binary junk", std::string("1\n2\x00\x01\n3\n", 9),
       "Covariate file, line 2: it holds control characters: this is no text file of numbers"},
  };
  // Each case is labelled with its description on failure.
  for (const Case& c : cases)
    EXPECT_EQ(MessageOf([&] { ReadNumbers(c.text); }), c.message) << c.what;
}

} // namespace
} // namespace plexwarp
