// The group-file reader on arbitrary bytes: it either gives one non-empty group name per
// specimen or raises ElmkException with a message that names the line.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/exception.h"
#include "fuzz_support.h"
#include "io/group_file.h"

using namespace plexwarp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::SilenceWarnings();
  static const std::vector<std::string> identifiers = {"female1", "female2", "male1", "a,b",
                                                       "group"};
  TextFile file = fuzz::FileOf(data, size);
  try {
    const std::vector<std::string> groups = ReadGroupFile(file, identifiers);
    if (groups.size() != identifiers.size()) std::abort();
    for (const std::string& group : groups)
      if (group.empty()) std::abort();
  } catch (const ElmkException& e) {
    if (std::string(e.what()).rfind("Group file, line ", 0) != 0) std::abort();
  }
  return 0;
}
