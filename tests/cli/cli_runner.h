#pragma once
// Runs the batch command as a separate process, the way a user or a script would, and gives
// back its exit status and what it wrote to standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace plexwarp::clitest {

namespace fs = std::filesystem;

// A fresh folder for the test, removed with everything in it afterwards.
class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "plexwarp-cli-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string str() const { return path_.string(); }

private:
  fs::path path_;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct CliResult {
  int status = -1;
  std::string err;
};

// `arguments` are passed through the shell as they are (the callers quote nothing that needs
// it: test paths hold no blanks); the command runs in `workingDir` when one is given.
inline CliResult RunCli(const std::string& arguments, const TempDir& scratch,
                        const std::string& workingDir = "") {
  const std::string errFile = scratch / "stderr.txt";
  const std::string command = (workingDir.empty() ? "" : "cd " + workingDir + " && ") +
                              std::string(PLEXWARP_CLI) + " " + arguments + " >/dev/null 2>" +
                              errFile;
  const int raw = std::system(command.c_str());
  CliResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.err = ReadWholeFile(errFile);
  return result;
}

} // namespace plexwarp::clitest
