#pragma once
// The settings file's text: sections in brackets and key=value lines, kept in memory in the
// order of the file. Sections and keys are found without regard to letter case; values are
// kept and written exactly as given ("DecimalChar=," stays that). No Qt here, so the reader
// can be fuzzed with the engine alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plexwarp {

class IniDocument {
public:
  IniDocument() = default;
  // Parses the text of a settings file (LF, CR LF or CR line ends; any bytes).
  static IniDocument Parse(std::string_view text);

  // The first value of key in section, blanks around it removed; fallback when absent.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  bool SectionExists(std::string_view section) const;
  // Keys of a section in file order (comments left out).
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::string> Sections() const;

  // Sets the value: the first entry of the key keeps its place, a new key goes to the end of
  // its section, a new section to the end of the file. Line breaks in the value become blanks,
  // blanks around it are dropped (they would not survive a reading). Raises ElmkException for a
  // section or key that the file could not hold (empty, line breaks, "]" in a section, "=" in a
  // key, a key that would read as a comment or a section).
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Removes the section with every key and comment in it.
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

  // The file's text: CR LF line ends, one empty line between sections. Comments and other
  // lines without "=" are kept where they were.
  std::string Text() const;

private:
  struct Line {
    std::string key; // empty for a kept comment
    std::string value;
    std::string raw; // the comment's text
  };
  struct Section {
    std::string name;
    bool headed = true; // false for lines before the first section
    std::vector<Line> lines;
  };

  const Section* Find(std::string_view section) const;
  Section* Find(std::string_view section);
  const Line* FindKey(const Section& s, std::string_view key) const;

  std::vector<Section> sections_;
};

// Letter case is ignored for ASCII letters only, as in the file's own names.
bool SameName(std::string_view a, std::string_view b);

} // namespace plexwarp
