/*
 * Writes a label so that the TBL readers take it back as one token.
 */
#include "io/tbl_labels.h"

#include <algorithm>

namespace plexwarp {

std::string TblLabel(std::string_view label) {
  // A label with no blank or control byte and no leading quote is kept; "x y" becomes "\"x y\"",
  // and the empty label stays empty.
  const bool plain = (label.empty() || label.front() != '"') &&
                     std::none_of(label.begin(), label.end(),
                                  [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  if (plain) return std::string(label);
  std::string quoted = "\"";
  for (char c : label) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

} // namespace plexwarp
