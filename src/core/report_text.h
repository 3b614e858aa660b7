#pragma once
// The plain-text form of the report: what the batch command prints and what "Save TXT file"
// writes. A heading ("@H") or warning ("@W") line is preceded by an empty line and loses its
// prefix; every other line (also "@E") stands as it is.
#include <string>
#include <vector>

#include "core/report.h"

namespace plexwarp {

constexpr const char* kProgramName = "Plexwarp";
constexpr const char* kProgramVersion = "1.75";

class PlainTextReport {
public:
  // Appends the report header: program name, version with date and time, 74 hyphens.
  void Initialize(const std::string& dateTime);
  void add(const std::string& line);
  AddProc AddProcedure();

  // The lines as they stand in the text.
  const std::vector<std::string>& Lines() const { return lines_; }
  // The whole text with the given line end after every line.
  std::string Text(const std::string& lineEnd) const;

private:
  std::vector<std::string> lines_;
};

// The plain-text lines of one report line (one or two: the markup adds an empty line).
void AppendPlainLine(const std::string& line, std::vector<std::string>& out);

// "dd.mm.yyyy hh:mm:ss" of the current local time.
std::string CurrentDateTime();

} // namespace plexwarp
