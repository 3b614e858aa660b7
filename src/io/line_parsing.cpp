/*
 * Implements the shared line tokenizers: KEYWORD=value parameter lines, delimiter-separated lines
 * with quoted fields, allocation-free blank-split views, and access to words by position.
 * TrimView, CleanLine and SplitViews take every byte up to the blank as a blank, so tabs and CRs
 * act like spaces there, while CountParamTokens and ParamToken split only at the space character.
 * SplitLine works on CleanLine's output, whereas SplitViews reads the raw line. ReadParamLine
 * repeats SplitParamLine over a TextFile.
 */
#include "io/line_parsing.h"

#include <algorithm>
#include <cctype>

#include "core/exception.h"
#include "core/number_format.h"
#include "io/text_file.h"

namespace plexwarp {

namespace {

bool IsBlankOrControl(char c) {
  // The cast keeps bytes above 127 (UTF-8 or Windows-1252 letters) above 32, so they stay text.
  return static_cast<unsigned char>(c) <= ' ';
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

} // namespace

std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlankOrControl(s[b]))
    ++b;
  while (e > b && IsBlankOrControl(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

ParamLineKind SplitParamLine(std::string_view line, std::string& keyword, std::string& value1,
                             std::string& value2) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) {
    value1.clear();
    value2.clear();
    return TrimView(line).empty() ? ParamLineKind::Blank : ParamLineKind::NoEquals;
  }
  // Blanks before "=" stay in the keyword, so " LM =5" gives " LM ".
  keyword = Upper(line.substr(0, eq));
  const std::string_view value = TrimView(line.substr(eq + 1));
  // Only a space separates the values, so a tab inside the value stays in value 1; "ID= ab  cd "
  // gives "ab" and "cd".
  const size_t blank = value.find(' ');
  if (blank == std::string_view::npos) {
    value1 = std::string(value);
    value2.clear();
  } else {
    value1 = std::string(value.substr(0, blank));
    value2 = std::string(TrimView(value.substr(blank + 1, 999)));
  }
  return ParamLineKind::Param;
}

bool ReadParamLine(TextFile& file, std::string& keyword, std::string& value1, std::string& value2) {
  while (!file.Eof()) {
    const ParamLineKind kind = SplitParamLine(file.ReadLine(), keyword, value1, value2);
    if (kind == ParamLineKind::NoEquals) throw ElmkException(kNoEqualsMessage);
    if (kind == ParamLineKind::Param) return true;
  }
  return false;
}

int ParamInt(std::string_view text) {
  // The text "-1" also gives -1, so a caller cannot tell it from empty text.
  if (text.empty()) return -1;
  std::int32_t v = 0;
  if (!TryParseInt(text, v))
    throw ElmkException("Error in file,\n\"" + std::string(text.substr(0, 200)) +
                        "\" not a valid integer");
  return v;
}

std::string CleanLine(std::string_view line) {
  const std::string_view trimmed = TrimView(line);
  std::string out;
  out.reserve(trimmed.size());
  for (size_t i = 0; i < trimmed.size(); ++i) {
    const char c = IsBlankOrControl(trimmed[i]) ? ' ' : trimmed[i];
    const char next =
        i + 1 < trimmed.size() ? (IsBlankOrControl(trimmed[i + 1]) ? ' ' : trimmed[i + 1]) : 0;
    out += c;
    // One pass only: three blanks become two, as in "a   b" giving "a  b", because the third blank
    // is compared with the letter after it.
    if (c == ' ' && next == ' ') ++i; // the pair becomes one blank
  }
  return out;
}

int SplitLine(std::string_view line, char delimiter, std::vector<std::string>& tokens) {
  tokens.clear();
  const std::string clean = CleanLine(line);
  const size_t size = clean.size();
  size_t i = 0;
  const bool blankDelimited = delimiter == ' ';
  // With a non-blank delimiter, empty fields give empty tokens and a final delimiter adds one:
  // "a,,b," gives "a", "", "b", "".
  while (i < size) {
    if (blankDelimited) {
      while (i < size && clean[i] == ' ')
        ++i;
      if (i >= size) break;
    }
    std::string token;
    // A quote opens a quoted token only at the token's start; a quote later in a token is copied
    // as text, and an unclosed quote runs to the end of the line.
    if (clean[i] == '"') {
      ++i;
      while (i < size) {
        if (clean[i] == '"') {
          if (i + 1 < size && clean[i + 1] == '"') {
            token += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        token += clean[i++];
      }
      // Anything between the closing quote and the next delimiter belongs to the token.
      while (i < size && clean[i] != delimiter)
        token += clean[i++];
    } else {
      while (i < size && clean[i] != delimiter)
        token += clean[i++];
    }
    if (!blankDelimited) token = std::string(TrimView(token));
    tokens.push_back(std::move(token));
    if (!blankDelimited && i < size) {
      ++i; // the delimiter
      if (i == size) tokens.emplace_back();
    }
  }
  return static_cast<int>(tokens.size());
}

int CountLineTokens(std::string_view line) {
  std::vector<std::string> tokens;
  return SplitLine(line, ' ', tokens);
}

// No CleanLine pass and no quote handling; the views point into line, so they stay valid only
// while that text does.
int SplitViews(std::string_view line, std::vector<std::string_view>& tokens) {
  tokens.clear();
  const size_t size = line.size();
  size_t i = 0;
  while (i < size) {
    while (i < size && IsBlankOrControl(line[i]))
      ++i;
    if (i >= size) break;
    const size_t start = i;
    while (i < size && !IsBlankOrControl(line[i]))
      ++i;
    tokens.push_back(line.substr(start, i - start));
  }
  return static_cast<int>(tokens.size());
}

int CountParamTokens(std::string& line) {
  line = std::string(TrimView(line));
  if (line.empty()) return 0;
  // The line is trimmed, so each blank followed by a non-blank starts a word: "a  b" counts 2,
  // while "a<TAB>b" counts 1.
  int count = 1;
  for (size_t k = 0; k + 1 < line.size(); ++k)
    if (line[k] == ' ' && line[k + 1] != ' ') ++count;
  return count;
}

std::string ParamToken(std::string_view line, int k, const WorkPump& pump) {
  // k counts from 1; zero or a negative k gives empty text without a warning.
  if (k <= 0) return std::string();
  const std::string_view trimmed = TrimView(line);
  int word = 1;
  size_t i = 0;
  while (i < trimmed.size()) {
    size_t end = trimmed.find(' ', i);
    if (end == std::string_view::npos) end = trimmed.size();
    if (word == k) return std::string(trimmed.substr(i, end - i));
    ++word;
    i = end;
    while (i < trimmed.size() && trimmed[i] == ' ')
      ++i;
  }
  pump.Warn("Too few tokens in input parameter line");
  return std::string();
}

} // namespace plexwarp
