#pragma once
// Helpers of the file tests: a scratch folder, whole-file reads and writes, the decimal
// character restored after a test, the message of an expected error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/test_support.h"

namespace plexwarp::iotest {

// A fresh folder for the test, removed with everything in it afterwards.
class ScratchDir {
public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plexwarp-io-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }
  // Names of the entries, to see that no temporary file was left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& fileName, const std::string& content) {
  std::ofstream(fileName, std::ios::binary) << content;
}

inline bool Exists(const std::string& fileName) {
  return std::filesystem::exists(fileName);
}

// Sets the decimal character for the test and restores the previous one afterwards.
class DecimalCharScope {
public:
  explicit DecimalCharScope(char c) : previous_(DecimalChar()) { SetDecimalChar(c); }
  ~DecimalCharScope() { SetDecimalChar(previous_); }
  DecimalCharScope(const DecimalCharScope&) = delete;
  DecimalCharScope& operator=(const DecimalCharScope&) = delete;

private:
  char previous_;
};

using test::MessageOf;

// Lines joined with CR LF, each line ended: the expected contents of a written text file.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  return text;
}

} // namespace plexwarp::iotest
