#pragma once
// Labels in TBL files are blank-separated words; a label that holds blanks is quoted so that it
// reads back as one label (the readers' token rules accept quoted tokens).
#include <string>
#include <string_view>

namespace plexwarp {

// The label as it is written into a label block: quoted ("" for a quote inside) when it holds
// blanks or control characters or starts with a double quote, else unchanged.
std::string TblLabel(std::string_view label);

} // namespace plexwarp
