/*
 * Helpers on file names: ASCII letter case, the name after the last '/', the upper-cased
 * extension, and the choice of reader or writer layout by that extension. Characters pass through
 * unsigned char because toupper and tolower are undefined for negative values.
 */
#include "io/file_names.h"

#include <cctype>

#include "core/exception.h"

namespace plexwarp {

std::string UpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string FileNameOnly(std::string_view fileName) {
  // Only '/' separates folders here; a backslash stays part of the name.
  const size_t slash = fileName.find_last_of('/');
  return std::string(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
}

std::string UpperExtension(std::string_view fileName) {
  const std::string name = FileNameOnly(fileName);
  // The extension is sought in the name alone, so "dir.v2/file" has none.
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : UpperCase(std::string_view(name).substr(dot));
}

void RequireConfigurationExtension(const std::string& extension) {
  // The comparison is exact, so callers must pass the upper-cased form, as UpperExtension gives.
  if (extension != ".LMK" && extension != ".TBL" && extension != ".M")
    throw ElmkException("Unknown file type: " + extension + " (must be LMK, TBL, or M");
}

InputFileKind InputFileKindOf(std::string_view fileName) {
  const std::string extension = UpperExtension(fileName);
  if (extension == ".LMK" || extension == ".TPS") return InputFileKind::Lmk;
  if (extension == ".TBL" || extension == ".NTS") return InputFileKind::Tbl;
  return InputFileKind::Unknown;
}

} // namespace plexwarp
