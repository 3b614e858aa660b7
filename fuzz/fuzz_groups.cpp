// The group-file reader and the covariate reader on arbitrary bytes: each either gives one value
// per specimen (a non-empty group name; a finite number, not all of them equal) or raises
// ElmkException with a message that names the line.
#include <algorithm>
#include <cmath>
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
  TextFile numbers = fuzz::FileOf(data, size);
  try {
    const std::vector<double> values = ReadCovariateFile(numbers, identifiers);
    if (values.size() != identifiers.size()) std::abort();
    for (double value : values)
      if (!std::isfinite(value)) std::abort();
    if (std::all_of(values.begin(), values.end(), [&](double v) { return v == values[0]; }))
      std::abort();
  } catch (const ElmkException& e) {
    if (std::string(e.what()).rfind("Covariate file, line", 0) != 0) std::abort();
  }
  return 0;
}
