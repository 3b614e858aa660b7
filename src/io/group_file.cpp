#include "io/group_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/line_parsing.h"

namespace plexwarp {

namespace {

// What tells the group file and the covariate file apart: the title of their messages, the
// words of a header line and what a value is.
struct FileKind {
  const char* title;  // "Group file"
  const char* values; // "group names", for the message about binary junk
  const char* noun;   // "group": what each specimen is given
  const char* empty;  // the message for a line without a value
  // Whether the value field of a first line whose identifier is none of the data's makes it a
  // header line.
  bool (*isHeader)(const std::string& valueField);
  // Whether a whole line is one value although it holds a comma (a decimal comma).
  bool (*isWholeValue)(std::string_view line);
  // What is wrong with a value that is not empty ("" when nothing).
  std::string (*fault)(const std::string& value);
};

[[noreturn]] void Fail(const FileKind& kind, int line, const std::string& message) {
  throw ElmkException(Format("%s, line %d: %s", {kind.title, line, message}));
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

// Lower case of the ASCII letters.
std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsHeaderWord(const std::string& word) {
  static constexpr std::array<std::string_view, 7> kWords{
      "group", "groups", "class", "category", "population", "species", "sex"};
  return std::find(kWords.begin(), kWords.end(), Lower(word)) != kWords.end();
}

// A file whose first line has a semicolon before any comma and no tab separates its fields by
// semicolons, as a spreadsheet with the decimal comma saves its CSV files.
bool SemicolonSeparated(std::string_view firstLine) {
  const size_t semicolon = firstLine.find(';');
  return firstLine.find('\t') == std::string_view::npos && semicolon != std::string_view::npos &&
         semicolon < firstLine.find(',');
}

// The position of the separator of an "identifier<separator>group" line: the first semicolon in
// a semicolon-separated file; else the first tab, else the first comma. npos when there is none.
size_t SeparatorOf(std::string_view line, bool semicolons) {
  if (semicolons) return line.find(';');
  const size_t tab = line.find('\t');
  return tab != std::string_view::npos ? tab : line.find(',');
}

// The fields of a line of a table at every separator outside double quotes, untrimmed and with
// their quotes: the separator is the semicolon in a semicolon-separated file, else the tab when
// the line has one, else the comma.
std::vector<std::string_view> TableFields(std::string_view line, bool semicolons) {
  const char separator = semicolons ? ';' : line.find('\t') != std::string_view::npos ? '\t' : ',';
  std::vector<std::string_view> fields;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == separator && !quoted) {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(line.substr(start));
  return fields;
}

struct NumberedLine {
  int number;
  std::string_view text;
};

// The value field of each specimen (trimmed, quotes removed, not empty) with its line.
struct SpecimenField {
  std::string text;
  int line = 0;
};

std::vector<SpecimenField> ReadFields(TextFile& file, const std::vector<std::string>& identifiers,
                                      const FileKind& kind, std::string* headerName = nullptr) {
  std::vector<NumberedLine> lines;
  for (int number = 1; !file.Eof(); ++number) {
    const std::string_view text = file.ReadLine();
    if (HasControlCharacter(text))
      Fail(kind, number,
           std::string("it holds control characters: this is no text file of ") + kind.values);
    lines.push_back({number, text});
  }
  // Blank lines at the end are no lines of specimens.
  while (!lines.empty() && TrimView(lines.back().text).empty())
    lines.pop_back();
  const int n = static_cast<int>(identifiers.size());
  std::vector<SpecimenField> fields(identifiers.size());
  const auto value = [&kind](const NumberedLine& line, std::string_view field) {
    SpecimenField f{Field(field), line.number};
    if (f.text.empty()) Fail(kind, line.number, kind.empty);
    if (const std::string fault = kind.fault(f.text); !fault.empty())
      Fail(kind, line.number, fault);
    return f;
  };

  const bool semicolons = !lines.empty() && SemicolonSeparated(lines.front().text);
  const bool paired = !lines.empty() &&
                      SeparatorOf(lines.front().text, semicolons) != std::string_view::npos &&
                      !kind.isWholeValue(lines.front().text);
  if (!paired) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (static_cast<int>(i) == n)
        Fail(kind, lines[i].number, Format("there are more lines than the %d specimens", {n}));
      fields[i] = value(lines[i], lines[i].text);
    }
    if (static_cast<int>(lines.size()) < n)
      Fail(kind, static_cast<int>(lines.size()) + 1,
           Format("the file ends here, but there are %d specimens", {n}));
    return fields;
  }

  std::unordered_map<std::string, int> index; // identifier -> specimen (0-based)
  for (int i = 0; i < n; ++i)
    index.emplace(identifiers[static_cast<size_t>(i)], i);
  // After a header of three columns or more (the program's score tables: identifier, group,
  // scores) each line is a row of the table, and the value is its second field; otherwise it is
  // everything after the first separator.
  bool table = false;
  // The identifier and the value field of a line; false when it has no separator.
  const auto split = [&](std::string_view text, std::string& id, std::string_view& rest) {
    if (table) {
      const std::vector<std::string_view> columns = TableFields(text, semicolons);
      if (columns.size() < 2) return false;
      id = Field(columns[0]);
      rest = columns[1];
      return true;
    }
    const size_t separator = SeparatorOf(text, semicolons);
    if (separator == std::string_view::npos) return false;
    id = Field(text.substr(0, separator));
    rest = text.substr(separator + 1);
    return true;
  };
  // A first line whose identifier is none of the data's is a header when its value (all after
  // the separator, or the second field) is a header value or the next line starts with an
  // identifier of the data.
  const auto isHeader = [&](std::string_view text, std::string_view rest) {
    const std::vector<std::string_view> columns = TableFields(text, semicolons);
    if (kind.isHeader(Field(rest)) || (columns.size() > 1 && kind.isHeader(Field(columns[1]))))
      return true;
    std::string nextId;
    std::string_view nextRest;
    return lines.size() > 1 && split(lines[1].text, nextId, nextRest) &&
           index.find(nextId) != index.end();
  };
  int assigned = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const NumberedLine& line = lines[k];
    std::string id;
    std::string_view rest;
    if (!split(line.text, id, rest))
      Fail(kind, line.number,
           std::string(semicolons ? "there is no semicolon" : "there is no tab or comma") +
               " between the identifier and the " + kind.noun);
    const auto found = index.find(id);
    if (found == index.end()) {
      if (k == 0 && isHeader(line.text, rest)) {
        table = TableFields(line.text, semicolons).size() >= 3;
        if (headerName) {
          std::string headerId;
          std::string_view headerRest;
          split(line.text, headerId, headerRest);
          *headerName = Field(headerRest);
        }
        continue;
      }
      Fail(kind, line.number, "\"" + id + "\" is not an identifier of the data");
    }
    SpecimenField& field = fields[static_cast<size_t>(found->second)];
    if (field.line != 0)
      Fail(kind, line.number, Format("\"%s\" was given before, on line %d", {id, field.line}));
    field = value(line, rest);
    ++assigned;
  }
  if (assigned < n) {
    const auto missing = std::find_if(fields.begin(), fields.end(),
                                      [](const SpecimenField& f) { return f.line == 0; }) -
                         fields.begin();
    Fail(kind, lines.empty() ? 1 : lines.back().number + 1,
         Format("the file ends here, but specimen \"%s\" has no %s (%d of %d specimens given)",
                {identifiers[static_cast<size_t>(missing)], kind.noun, assigned, n}));
  }
  return fields;
}

const FileKind kGroupFile{"Group file",
                          "group names",
                          "group",
                          "the group name is empty",
                          [](const std::string& field) { return IsHeaderWord(field); },
                          [](std::string_view) { return false; },
                          [](const std::string&) { return std::string(); }};

bool IsNumber(std::string_view text) {
  double ignored = 0;
  return TryParseDouble(text, ignored);
}

std::string NumberFault(const std::string& text) {
  if (IsNumber(text)) return {};
  const std::string word = Lower(text.substr(text[0] == '-' || text[0] == '+' ? 1 : 0));
  const bool notFinite = word.rfind("nan", 0) == 0 || word.rfind("inf", 0) == 0;
  return "\"" + text + (notFinite ? "\" is not a finite number" : "\" is not a number");
}

// A first line whose value field is no number is a header ("specimen,size").
const FileKind kCovariateFile{"Covariate file",
                              "numbers",
                              "value",
                              "the value is missing",
                              [](const std::string& field) { return !IsNumber(field); },
                              [](std::string_view line) { return IsNumber(line); },
                              NumberFault};

} // namespace

std::vector<std::string> ReadGroupFile(TextFile& file,
                                       const std::vector<std::string>& identifiers) {
  std::vector<std::string> groups;
  for (SpecimenField& field : ReadFields(file, identifiers, kGroupFile))
    groups.push_back(std::move(field.text));
  return groups;
}

std::vector<double> ReadCovariateFile(TextFile& file, const std::vector<std::string>& identifiers,
                                      std::string* name) {
  std::string header;
  const std::vector<SpecimenField> fields = ReadFields(file, identifiers, kCovariateFile, &header);
  std::vector<double> values;
  values.reserve(fields.size());
  int firstLine = 0, lastLine = 0;
  for (const SpecimenField& field : fields) {
    const double value = ParseDouble(field.text); // checked by the reader
    values.push_back(value);
    firstLine = firstLine == 0 ? field.line : std::min(firstLine, field.line);
    lastLine = std::max(lastLine, field.line);
  }
  if (!values.empty() && std::all_of(values.begin(), values.end(),
                                     [&values](double v) { return v == values.front(); }))
    throw ElmkException(Format("%s, lines %d to %d: every specimen has the value %g: the variable "
                               "does not vary",
                               {kCovariateFile.title, firstLine, lastLine, values.front()}));
  if (name) *name = header;
  return values;
}

} // namespace plexwarp
