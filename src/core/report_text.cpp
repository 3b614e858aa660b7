/*
 * Builds the plain-text report as a vector of lines: the header, then each added line passed
 * through AppendPlainLine, then the lines joined into one text.
 */
#include "core/report_text.h"

#include <ctime>

#include "core/number_format.h"

namespace plexwarp {

void AppendPlainLine(const std::string& line, std::vector<std::string>& out) {
  // A marker alone, such as "@H", is shorter than three characters and stays as it is; "@HResults"
  // becomes an empty line and then "Results".
  if (line.size() >= 3 && line[0] == '@' && (line[1] == 'H' || line[1] == 'W')) {
    out.emplace_back();
    out.push_back(line.substr(2));
    return;
  }
  out.push_back(line);
}

void PlainTextReport::Initialize(const std::string& dateTime) {
  lines_.push_back(std::string(kProgramName) + " ");
  lines_.push_back("Program version: " + std::string(kProgramVersion) + ", " +
                   Format("Date/time: %s", {dateTime}));
  lines_.push_back(std::string(74, '-'));
}

void PlainTextReport::add(const std::string& line) {
  AppendPlainLine(line, lines_);
}

AddProc PlainTextReport::AddProcedure() {
  return [this](const std::string& line) { add(line); };
}

std::string PlainTextReport::Text(const std::string& lineEnd) const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += lineEnd;
  }
  return text;
}

std::string CurrentDateTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  // The 19 characters of the format fit the 32-byte buffer.
  std::strftime(buffer, sizeof buffer, "%d.%m.%Y %H:%M:%S", &local);
  return buffer;
}

} // namespace plexwarp
