#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exception.h"
#include "core/test_support.h"
#include "io/group_file.h"
#include "io/text_file.h"

namespace plexwarp {
namespace {

using test::MessageOf;

const std::vector<std::string> kIds = {"female1", "female2", "male1"};

std::vector<std::string> Read(const std::string& text) {
  TextFile file{std::string(text)};
  return ReadGroupFile(file, kIds);
}

TEST(GroupFile, ReadsEveryLayout) {
  const std::vector<std::string> expected = {"f", "f", "m"};
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> groups;
  };
  const Case cases[] = {
      {"names in specimen order", "f\nf\nm\n", expected},
      {"names, CR LF and trailing blank lines", "f\r\nf\r\nm\r\n\r\n  \r\n", expected},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBFm\xC3\xA2le\nf\nf", {"m\xC3\xA2le", "f", "f"}},
      {"Windows-1252", "m\xE2le\nf\nf\n", {"m\xC3\xA2le", "f", "f"}},
      {"tab pairs in any order", "male1\tm\nfemale2\tf\nfemale1\tf\n", expected},
      {"comma pairs, blanks and quotes", " \"female1\" , f\nfemale2,\"f\"\nmale1,m", expected},
      {"CSV header", "specimen,Group\nfemale1,f\nfemale2,f\nmale1,m\n", expected},
      {"tab before comma", "female1\tf, big\nfemale2\tf\nmale1\tm", {"f, big", "f", "m"}},
  };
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
      {"missing specimen", "female1,f\nmale1,m\n\n",
       "Group file, line 3: the file ends here, but specimen \"female2\" has no group (2 of 3 "
       "specimens given)"},
      {"binary junk", std::string("f\nf\x00\x01\x02m\n", 9),
       "Group file, line 2: it holds control characters: this is no text file of group names"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MessageOf([&] { Read(c.text); }), c.message) << c.what;
}

} // namespace
} // namespace plexwarp
