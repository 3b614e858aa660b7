// The same input gives the same result files, byte for byte, run after run (nothing may depend
// on addresses, uninitialised memory or the order of a hash table). Only the date line of the
// report may differ.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cli_runner.h"

namespace plexwarp::clitest {
namespace {

// Every file of the folder with its contents; report.txt loses its date line.
std::map<std::string, std::string> ResultFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string content = ReadWholeFile(entry.path().string());
    const std::string name = entry.path().filename().string();
    if (name == "report.txt") {
      const std::size_t at = content.find("Date/time: ");
      if (at != std::string::npos) content.erase(at, content.find('\n', at) - at);
    }
    files[name] = std::move(content);
  }
  return files;
}

TEST(RepeatableResults, TwoRunsWriteIdenticalFiles) {
  const std::string shared = PLEXWARP_FIXTURE_DIR "/samples/";
  const std::string runs[] = {
      PLEXWARP_TEST_DATA_DIR "/../../examples/gorilla.lmk",
      "--sliders " + shared + "mouse-t2-sliders.tbl --slide-max-iters 3 " + shared +
          "mouse-t2-outline.lmk",
  };
  for (const std::string& arguments : runs) {
    SCOPED_TRACE(arguments);
    TempDir tmp;
    // The consensus file names itself, so both runs write into a folder of the same name.
    for (const char* run : {"first", "second"}) {
      fs::create_directory(tmp / run);
      ASSERT_EQ(RunCli("--out results " + arguments, tmp, tmp / run).status, 0);
    }
    const auto first = ResultFiles(tmp / "first/results");
    const auto second = ResultFiles(tmp / "second/results");
    EXPECT_GT(first.size(), 5u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, content] : first) {
      ASSERT_TRUE(second.count(name)) << name;
      EXPECT_TRUE(content == second.at(name)) << name << " differs between the runs";
    }
  }
}

} // namespace
} // namespace plexwarp::clitest
