#include "io/group_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <unordered_map>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/line_parsing.h"

namespace plexwarp {

namespace {

[[noreturn]] void Fail(int line, const std::string& message) {
  throw ElmkException(Format("Group file, line %d: %s", {line, message}));
}

// The field trimmed; in double quotes it loses them and "" inside stands for one quote.
std::string Field(std::string_view text) {
  std::string_view t = TrimView(text);
  if (t.size() < 2 || t.front() != '"' || t.back() != '"') return std::string(t);
  std::string out;
  t = t.substr(1, t.size() - 2);
  for (size_t i = 0; i < t.size(); ++i) {
    out += t[i];
    if (t[i] == '"' && i + 1 < t.size() && t[i + 1] == '"') ++i;
  }
  return std::string(TrimView(out));
}

// A control character other than the tab: what binary junk decodes to.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7F;
  });
}

bool IsHeaderWord(std::string word) {
  static constexpr std::array<std::string_view, 7> kWords{
      "group", "groups", "class", "category", "population", "species", "sex"};
  for (char& c : word)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

// The position of the separator of an "identifier<TAB or ,>group" line: the first tab, else the
// first comma; npos when there is none.
size_t SeparatorOf(std::string_view line) {
  const size_t tab = line.find('\t');
  return tab != std::string_view::npos ? tab : line.find(',');
}

struct NumberedLine {
  int number;
  std::string_view text;
};

} // namespace

std::vector<std::string> ReadGroupFile(TextFile& file,
                                       const std::vector<std::string>& identifiers) {
  std::vector<NumberedLine> lines;
  for (int number = 1; !file.Eof(); ++number) {
    const std::string_view text = file.ReadLine();
    if (HasControlCharacter(text))
      Fail(number, "it holds control characters: this is no text file of group names");
    lines.push_back({number, text});
  }
  // Blank lines at the end are no lines of specimens.
  while (!lines.empty() && TrimView(lines.back().text).empty())
    lines.pop_back();
  const int n = static_cast<int>(identifiers.size());
  std::vector<std::string> groups(identifiers.size());
  const auto name = [](const NumberedLine& line, std::string_view field) {
    std::string group = Field(field);
    if (group.empty()) Fail(line.number, "the group name is empty");
    return group;
  };

  const bool paired = !lines.empty() && SeparatorOf(lines.front().text) != std::string_view::npos;
  if (!paired) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (static_cast<int>(i) == n)
        Fail(lines[i].number, Format("there are more lines than the %d specimens", {n}));
      groups[i] = name(lines[i], lines[i].text);
    }
    if (static_cast<int>(lines.size()) < n)
      Fail(static_cast<int>(lines.size()) + 1,
           Format("the file ends here, but there are %d specimens", {n}));
    return groups;
  }

  std::unordered_map<std::string, int> index; // identifier -> specimen (0-based)
  for (int i = 0; i < n; ++i)
    index.emplace(identifiers[static_cast<size_t>(i)], i);
  std::vector<int> lineOf(identifiers.size(), 0);
  int assigned = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const NumberedLine& line = lines[k];
    const size_t separator = SeparatorOf(line.text);
    if (separator == std::string_view::npos)
      Fail(line.number, "there is no tab or comma between the identifier and the group");
    const std::string id = Field(line.text.substr(0, separator));
    const std::string_view rest = line.text.substr(separator + 1);
    const auto found = index.find(id);
    if (found == index.end()) {
      if (k == 0 && IsHeaderWord(Field(rest))) continue;
      Fail(line.number, "\"" + id + "\" is not an identifier of the data");
    }
    const auto specimen = static_cast<size_t>(found->second);
    if (lineOf[specimen] != 0)
      Fail(line.number, Format("\"%s\" was given before, on line %d", {id, lineOf[specimen]}));
    lineOf[specimen] = line.number;
    groups[specimen] = name(line, rest);
    ++assigned;
  }
  if (assigned < n) {
    const auto missing = std::find(lineOf.begin(), lineOf.end(), 0) - lineOf.begin();
    Fail(lines.empty() ? 1 : lines.back().number + 1,
         Format("the file ends here, but specimen \"%s\" has no group (%d of %d specimens given)",
                {identifiers[static_cast<size_t>(missing)], assigned, n}));
  }
  return groups;
}

} // namespace plexwarp
