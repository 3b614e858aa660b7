// The progress bar of the batch command: drawn on a terminal only, at most ten times a second,
// and wiped at the end of every step.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/terminal_gauge.h"
#include "cli_runner.h"

namespace plexwarp::cli {
namespace {

using namespace std::chrono_literals;
using clitest::ReadWholeFile;
using clitest::TempDir;

TEST(TerminalGauge, DrawsTheStepAndTheBarAtMostTenTimesASecondAndWipesIt) {
  std::ostringstream err;
  auto now = std::chrono::steady_clock::time_point() + 1h;
  TerminalGauge gauge(err, [&now] { return now; });
  gauge.SetStep("Loading");
  gauge.show();
  EXPECT_EQ(err.str(), "\rLoading         [                              ]   0%");
  err.str("");
  gauge.setPosition(10); // 0 ms after the last drawing: too soon
  now += 50ms;
  gauge.setPosition(20); // still too soon
  EXPECT_EQ(err.str(), "");
  now += 50ms;
  gauge.setPosition(52);
  EXPECT_EQ(err.str(), "\rLoading         [###############               ]  52%");
  err.str("");
  now += 1s;
  gauge.setPosition(52); // nothing new to show
  gauge.setPosition(100);
  EXPECT_EQ(err.str(), "\rLoading         [##############################] 100%");
  err.str("");
  gauge.hide();
  EXPECT_EQ(err.str(), "\r" + std::string(53, ' ') + "\r");
  err.str("");
  // Hidden, it stays silent until the next step shows it.
  now += 1s;
  gauge.setPosition(70);
  gauge.hide();
  EXPECT_EQ(err.str(), "");
  gauge.SetStep("Consensus");
  gauge.show();
  EXPECT_EQ(err.str(), "\rConsensus       [                              ]   0%");
}

// A data file of many specimens, so that every step has something to show.
std::string ManySpecimens(const TempDir& dir) {
  const std::string path = dir / "many.lmk";
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 3000; ++i) {
    out << "LM=4\n";
    out << 0 << ' ' << i % 7 << '\n' << 10 << ' ' << i % 5 << '\n';
    out << 10 + i % 3 << ' ' << 10 << '\n' << i % 11 << ' ' << 12 << '\n';
  }
  return path;
}

TEST(CliProgress, NothingOfTheBarGoesIntoAFileOrAPipe) {
  const TempDir dir;
  const std::string data = ManySpecimens(dir);
  const clitest::CliResult result = clitest::RunCli(data, dir);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
}

TEST(CliProgress, ATerminalSeesEveryStepAndAClearedLineAtTheEnd) {
  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "script (util-linux) is not installed";
  const TempDir dir;
  const std::string data = ManySpecimens(dir);
  // script gives the command a terminal; the report goes to a file, the terminal shows only
  // standard error.
  const std::string command = "script -q -e -c \"" + std::string(PLEXWARP_CLI) + " " + data + " >" +
                              (dir / "report.txt") + "\" /dev/null >" + (dir / "terminal.txt") +
                              " 2>&1 </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string terminal = ReadWholeFile(dir / "terminal.txt");
  for (const char* step : {"\rLoading         [", "\rConsensus       [", "\rPartial warps   [",
                           "\rRelative warps  [", "]   0%"})
    EXPECT_NE(terminal.find(step), std::string::npos) << step;
  // Each step ends with its line wiped: the terminal is left at an empty line.
  EXPECT_EQ(terminal.substr(terminal.size() - 55), "\r" + std::string(53, ' ') + "\r");
  EXPECT_NE(ReadWholeFile(dir / "report.txt").find("There are 3000 specimens"), std::string::npos);
}

// The permutations of the group test and of the regression move the bar of their own steps.
TEST(CliProgress, ThePermutationsMoveTheBar) {
  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "script (util-linux) is not installed";
  const TempDir dir;
  const std::string gorilla = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk";
  const std::string command = "script -q -e -c \"" + std::string(PLEXWARP_CLI) +
                              " --groups id --test-all --regress logcs --permutations 300000 "
                              "--until consensus " +
                              gorilla + " >" + (dir / "report.txt") + "\" /dev/null >" +
                              (dir / "terminal.txt") + " 2>&1 </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string terminal = ReadWholeFile(dir / "terminal.txt");
  // Each bar is drawn as it fills, not only at 0 %.
  for (const char* step : {"\rGroup test      [#", "\rRegression      [#"})
    EXPECT_NE(terminal.find(step), std::string::npos) << step;
  EXPECT_NE(ReadWholeFile(dir / "report.txt").find("Two-group test: female (30) and male (29)"),
            std::string::npos);
}

} // namespace
} // namespace plexwarp::cli
