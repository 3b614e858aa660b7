/*
 * Parses settings text into an ordered list of sections, each holding key=value lines and kept raw
 * lines, and renders it back. Parse merges repeated section headers without regard to case, and
 * puts lines that come before any header into one unheaded section. Lookups go through Find and
 * FindKey, which trim the name and compare it with SameName. WriteString and the erase methods
 * edit the list in place, and Text writes it out with CR LF ends.
 */
#include "options/ini_document.h"

#include <algorithm>
#include <unordered_map>

#include "core/exception.h"

namespace plexwarp {

namespace {

// Only space and tab count as blanks, so a vertical tab or form feed stays part of a name or
// value.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, without regard to locale; bytes above 127 must match exactly.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = Lower(c);
  return out;
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// Comments and lines that a reader would not take for a key.
bool ReadsAsComment(std::string_view trimmedKey) {
  // An empty key covers both a line without '=' and one like "=x"; Parse keeps both as raw text,
  // and WriteString refuses them.
  return trimmedKey.empty() || trimmedKey.front() == ';' || trimmedKey.front() == '#' ||
         trimmedKey.front() == '[';
}

[[noreturn]] void Refuse(std::string_view what, std::string_view name) {
  throw ElmkException("Invalid settings " + std::string(what) + " \"" + std::string(name) + "\"");
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument ini;
  // A section named twice is one section: its later keys join the first occurrence.
  std::unordered_map<std::string, std::size_t> index;
  Section* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // A CR directly followed by LF is one break. For "a\r\nb", end is 1 and pos becomes 2, then 3,
    // so "b" is the next line. A lone CR or LF also ends a line.
    if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    // Blank lines are dropped, so Text writes only the separators it adds itself.
    if (line.empty()) continue;

    if (line.front() == '[') {
      // A header without ']' takes the rest of the line as its name, so "[Grid" names Grid; text
      // after ']' is ignored.
      std::string_view name = line.substr(1);
      if (const std::size_t close = name.find(']'); close != std::string_view::npos)
        name = name.substr(0, close);
      name = Trim(name);
      // The map holds positions rather than pointers because push_back may move the sections;
      // current is taken afresh after each lookup.
      const auto [it, added] = index.try_emplace(LowerCopy(name), ini.sections_.size());
      if (added) ini.sections_.push_back(Section{std::string(name), true, {}});
      current = &ini.sections_[it->second];
      continue;
    }
    // Created only on the first line before any header; Find skips it because it is not headed, so
    // its keys can never be read.
    if (!current) {
      ini.sections_.push_back(Section{{}, false, {}});
      current = &ini.sections_.back();
    }
    const std::size_t equals = line.find('=');
    const std::string_view key =
        equals == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, equals));
    // The value is everything after the first '=', so "a=b=c" reads key "a" with value "b=c".
    if (ReadsAsComment(key))
      current->lines.push_back(Line{{}, {}, std::string(line)});
    else
      current->lines.push_back(
          Line{std::string(key), std::string(Trim(line.substr(equals + 1))), {}});
  }
  return ini;
}

const IniDocument::Section* IniDocument::Find(std::string_view section) const {
  section = Trim(section);
  for (const Section& s : sections_)
    if (s.headed && SameName(s.name, section)) return &s;
  return nullptr;
}

IniDocument::Section* IniDocument::Find(std::string_view section) {
  // Reuses the const lookup; casting its result back is valid because the sections belong to this
  // non-const object.
  return const_cast<Section*>(static_cast<const IniDocument*>(this)->Find(section));
}

const IniDocument::Line* IniDocument::FindKey(const Section& s, std::string_view key) const {
  key = Trim(key);
  for (const Line& line : s.lines)
    if (!line.key.empty() && SameName(line.key, key)) return &line;
  return nullptr;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
  const Section* s = Find(section);
  const Line* line = s ? FindKey(*s, key) : nullptr;
  // A key that exists with an empty value returns the empty string, not the fallback.
  return std::string(line ? std::string_view(line->value) : fallback);
}

bool IniDocument::ValueExists(std::string_view section, std::string_view key) const {
  const Section* s = Find(section);
  return s && FindKey(*s, key);
}

bool IniDocument::SectionExists(std::string_view section) const {
  return Find(section) != nullptr;
}

std::vector<std::string> IniDocument::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  if (const Section* s = Find(section))
    for (const Line& line : s->lines)
      if (!line.key.empty()) keys.push_back(line.key);
  return keys;
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> names;
  for (const Section& s : sections_)
    if (s.headed) names.push_back(s.name);
  return names;
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  // The checks run after trimming, so " Grid " is stored as section Grid.
  if (section.empty() || HasLineBreak(section) || section.find(']') != std::string_view::npos)
    Refuse("section", section);
  if (ReadsAsComment(key) || HasLineBreak(key) || key.find('=') != std::string_view::npos)
    Refuse("key", key);
  std::string text(value);
  // Line breaks become blanks before the trim, so "1\r\n2" is stored as "1  2" and "x\n" as "x".
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  text = std::string(Trim(text));

  Section* s = Find(section);
  if (!s) {
    sections_.push_back(Section{std::string(section), true, {}});
    s = &sections_.back();
  }
  if (Line* line = const_cast<Line*>(FindKey(*s, key)))
    line->value = std::move(text);
  else
    s->lines.push_back(Line{std::string(key), std::move(text), {}});
}

void IniDocument::EraseSection(std::string_view section) {
  section = Trim(section);
  // Removes every headed section with that name; the unheaded lines before the first header are
  // never matched.
  std::erase_if(sections_, [&](const Section& s) { return s.headed && SameName(s.name, section); });
}

void IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  key = Trim(key);
  if (Section* s = Find(section))
    std::erase_if(s->lines,
                  [&](const Line& line) { return !line.key.empty() && SameName(line.key, key); });
}

std::string IniDocument::Text() const {
  std::string out;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const Section& s = sections_[i];
    // The separator goes before every section but the first; Parse skips it again on reading, so
    // repeated saves do not add blank lines.
    if (i > 0) out += "\r\n";
    // The unheaded section gets no header, so its lines stay ahead of the first one.
    if (s.headed) out += "[" + s.name + "]\r\n";
    for (const Line& line : s.lines)
      out += (line.key.empty() ? line.raw : line.key + "=" + line.value) + "\r\n";
  }
  return out;
}

} // namespace plexwarp
