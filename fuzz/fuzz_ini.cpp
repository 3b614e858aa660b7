// The settings file reader on arbitrary bytes: whatever it reads must write back to a text that
// reads the same, every key it lists must be found again, and writing and erasing what it read
// must keep the file readable.
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/exception.h"
#include "options/ini_document.h"

using namespace plexwarp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniDocument ini = IniDocument::Parse(bytes);
  const std::string text = ini.Text();
  if (IniDocument::Parse(text).Text() != text) std::abort();

  for (const std::string& section : ini.Sections()) {
    if (!ini.SectionExists(section)) std::abort();
    for (const std::string& key : ini.ReadSection(section))
      if (!ini.ValueExists(section, key)) std::abort();
  }

  // Use the input's first line as a section, key and value for a write.
  const std::string_view first = bytes.substr(0, bytes.find('\n'));
  const std::string_view section = first.substr(0, first.size() / 3);
  const std::string_view key = first.substr(first.size() / 3, first.size() / 3);
  const std::string_view value = first.substr(2 * (first.size() / 3));
  try {
    ini.WriteString(section, key, value);
    const std::string written = ini.ReadString(section, key, "\x01");
    if (written.find_first_of("\r\n") != std::string::npos) std::abort();
    const std::string after = ini.Text();
    if (IniDocument::Parse(after).ReadString(section, key, "\x01") != written) std::abort();
    ini.EraseSection(section);
    if (ini.SectionExists(section)) std::abort();
  } catch (const ElmkException&) {
    // The name cannot be held by the file; refused without a change.
    if (ini.Text() != text) std::abort();
  }
  return 0;
}
