#pragma once
// Writing to a report callback that may be absent: a routine called without one writes nothing.
#include <string>

#include "core/report.h"

namespace plexwarp {

inline void ReportLine(const AddProc& report, const std::string& line) {
  if (report) report(line);
}

} // namespace plexwarp
