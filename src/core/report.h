#pragma once
// The report callback: one call appends one line of text to the report.
#include <functional>
#include <string>

namespace plexwarp {

using AddProc = std::function<void(const std::string&)>;

} // namespace plexwarp
