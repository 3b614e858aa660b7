// plexwarp-cli as a process: exit status, standard output and standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Result of one run: status is the exit code, or -1 when the process did not exit normally; out
// and err hold everything the command wrote to standard output and standard error.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads in binary mode so CR LF line ends reach the checks unchanged; a file that cannot be opened
// gives an empty string, because nothing is inserted from its buffer.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the command with the arguments (each quoted for the shell).
Outcome RunCli(const std::vector<std::string>& args) {
  // One scratch folder per test process, named after its process id; every run writes into it and
  // removes it again, so the calls within one process reuse the same name one after the other.
  const auto dir =
      std::filesystem::temp_directory_path() / ("plexwarp-cli-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The executable path and every argument go in single quotes, so blanks and an empty argument
  // reach the command as they are.
  std::string command = std::string("'") + PLEXWARP_CLI + "'";
  for (const std::string& a : args)
    command += " '" + a + "'";
  // Both streams go to files because std::system gives back only the status, not the output.
  command += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  Outcome o;
  // A run ended by a signal gives -1, which matches none of the statuses 0, 1 and 2 that the tests
  // expect.
  o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  o.out = ReadAll(dir / "out");
  o.err = ReadAll(dir / "err");
  std::filesystem::remove_all(dir);
  return o;
}

// Splits at '\n' only: a final newline adds no empty line, so "a\nb\n" gives {"a", "b"}, and a CR
// before a newline stays at the end of its line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Real sample data, found through the fixture folder the build passes in as PLEXWARP_FIXTURE_DIR.
const std::string kGorilla = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk";

TEST(CliProcess, WholeReportOfTheDefaultAnalysis) {
  const Outcome o = RunCli({kGorilla});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  std::vector<std::string> actual = LinesOf(o.out);
  std::vector<std::string> expected =
      LinesOf(ReadAll(std::string(PLEXWARP_TEST_DATA_DIR) + "/cli/gorilla-default-report.txt"));
  // The second line is rewritten below, so at least three lines must exist before it is indexed.
  ASSERT_GT(actual.size(), 2u);
  ASSERT_EQ(actual.size(), expected.size());
  // The date and time of the run differ; the data file is named as given.
  EXPECT_EQ(actual[1].rfind("Program version: 1.75, Date/time: ", 0), 0u);
  actual[1] = expected[1];
  // Both sides are rewritten because the path in the report depends on where the fixtures lie.
  for (std::vector<std::string>* lines : {&actual, &expected})
    for (std::string& line : *lines)
      if (line.rfind("Data file: ", 0) == 0) line = "Data file: gorilla.lmk";
  // Line by line, so a failure names the first differing line, counted from 1.
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

TEST(CliProcess, ExitStatusAndMessages) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errStart;
  };
  // An empty errStart checks nothing on standard error, since substr(0, 0) is always empty; the
  // .txt case shows that the message gives the extension in capitals.
  const Case cases[] = {
      {{"--version"}, 0, ""},
      {{"/nonexistent/x.lmk"}, 1, "Cannot open file /nonexistent/x.lmk"},
      {{"/nonexistent/x.txt"}, 1, "Unknown file extension: .TXT (must be LMK, TBL, TPS, or NTS)"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunCli(c.args);
    EXPECT_EQ(o.status, c.status) << o.err;
    // When standard error is shorter than the expected start, substr returns all of it and the
    // comparison fails.
    EXPECT_EQ(o.err.substr(0, c.errStart.size()), c.errStart);
  }
}

// Wrong usage: the reason on one line and where to find help, on standard error only.
TEST(CliProcess, UsageErrorIsOneLineAndAHint) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "no data file given"},
      {{"--scale", "huge", kGorilla}, "--scale must be one of cos-rho, unit, not \"huge\""},
      {{"--bogus", kGorilla}, "unknown option --bogus"},
      {{kGorilla, "--alpha"}, "--alpha needs a value"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome o = RunCli(args);
    // Usage errors exit with 2, apart from the 1 of a failed file or analysis.
    EXPECT_EQ(o.status, 2) << message;
    EXPECT_EQ(o.out, "");
    // Exact match: the message after the command name, then the hint line, each ending in a
    // newline, and nothing else.
    EXPECT_EQ(o.err,
              "plexwarp-cli: " + message + "\nTry 'plexwarp-cli --help' for more information.\n");
  }
}

TEST(CliProcess, VersionAndHelpGoToStandardOutput) {
  const Outcome version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "plexwarp-cli 1.75\n");
  EXPECT_EQ(version.err, "");
  for (const char* help : {"--help", "-h"}) {
    const Outcome o = RunCli({help});
    EXPECT_EQ(o.status, 0);
    // The help text must start with the usage line; the exit-status line is searched anywhere
    // after the start, hence its leading "\n".
    EXPECT_EQ(o.out.rfind("usage: plexwarp-cli [options] DATA_FILE\n", 0), 0u) << help;
    EXPECT_NE(o.out.find("\nExit status: 0 success, 1 the analysis or a file failed, 2 wrong "
                         "usage.\n"),
              std::string::npos);
    EXPECT_EQ(o.err, "");
  }
}

// Alpha goes through the analysis as in the window: reported once the consensus is there, and
// with no uniform component, which the command says when one was asked for.
TEST(CliProcess, AlphaIsReportedAndLeavesOutTheUniformComponent) {
  // --uniform regression is asked for on purpose, so that the run has to say it is left out.
  const Outcome o = RunCli({"--alpha", "1", "--uniform", "regression", kGorilla});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "Alpha is not 0: no uniform component is estimated.\n");
  const std::vector<std::string> lines = LinesOf(o.out);
  // Whole-line match: the value is printed with five decimals after "=" and two blanks.
  const auto alpha = std::find(lines.begin(), lines.end(), "Alpha set to =  1.00000");
  ASSERT_NE(alpha, lines.end());
  EXPECT_EQ(*(alpha + 1), " ");
  const auto partial = std::find(lines.begin(), lines.end(), "..... Computing partial warps .....");
  // The alpha line must come before the heading of the partial warps.
  EXPECT_LT(alpha, partial);
  EXPECT_EQ(o.out.find("Uniform component estimated"), std::string::npos);
  // Alpha 0 is no change: nothing to report.
  const Outcome zero = RunCli({"--alpha", "0", kGorilla});
  EXPECT_EQ(zero.out.find("Alpha set to"), std::string::npos);
  EXPECT_EQ(zero.err, "");
}

// With Boas alignment the aligned specimens are at their sizes already: the Boas save writes
// them as they are, not multiplied by their centroid sizes once more.
TEST(CliProcess, BoasAlignedSpecimensAreWrittenOnce) {
  // Named after the process id and removed first, in case an earlier run with the same id left the
  // folder behind.
  const auto out =
      std::filesystem::temp_directory_path() / ("plexwarp-boas-" + std::to_string(getpid()));
  std::filesystem::remove_all(out);
  // Stopping after the consensus is enough to produce both aligned files.
  const Outcome o =
      RunCli({"--alignment", "boas", "--until", "consensus", "--out", out.string(), kGorilla});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string boas = ReadAll(out / "boas_aligned.lmk");
  // Byte for byte the same as the plain aligned file.
  EXPECT_EQ(boas, ReadAll(out / "aligned.lmk"));
  // Gorilla skulls are about 250 units across.
  EXPECT_EQ(boas.find("E+003"), std::string::npos);
  EXPECT_EQ(boas.find("E+004"), std::string::npos);
  std::filesystem::remove_all(out);
}

TEST(CliProcess, LandmarksSelectTheLandmarksAnalysed) {
  // A range and a single landmark: 1 to 5 and 7, six of the eight.
  const Outcome o = RunCli({"--landmarks", "1-5,7", kGorilla});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> lines = LinesOf(o.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Landmarks used: 1-5,7 (6 of 8)."), lines.end());
  // Fewer than three landmarks is a run failure with status 1, not a usage error.
  const Outcome tooFew = RunCli({"--landmarks", "1,2", kGorilla});
  EXPECT_EQ(tooFew.status, 1);
  EXPECT_EQ(tooFew.err, "Select at least three landmarks.\n");
  // Landmark numbers are checked against the data, not at parsing: 9 is past the 8 landmarks.
  const Outcome outside = RunCli({"--landmarks", "1-9", kGorilla});
  EXPECT_EQ(outside.status, 1);
  EXPECT_EQ(outside.err, "--landmarks: there is no landmark 9; the data have 8.\n");
}

TEST(CliProcess, UntilStopsEarlyAndOutWritesWhatWasProduced) {
  const auto out =
      std::filesystem::temp_directory_path() / ("plexwarp-until-" + std::to_string(getpid()));
  std::filesystem::remove_all(out);
  // --format csv makes the centroid sizes a .csv file, while the landmark files keep .lmk.
  const Outcome o =
      RunCli({"--until", "consensus", "--format", "csv", "--out", out.string(), kGorilla});
  ASSERT_EQ(o.status, 0) << o.err;
  // No eigenvalues in the report: the run stopped before the relative warps.
  EXPECT_EQ(o.out.find("Eigenvalues"), std::string::npos);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(out))
    names.push_back(entry.path().filename().string());
  // Sorted because directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"aligned.lmk", "boas_aligned.lmk", "centroid_size.csv",
                                             "consensus.lmk", "report.txt"}));
  const std::string report = ReadAll(out / "report.txt");
  // The heading stands after an empty line; lines end in CR LF.
  EXPECT_NE(report.find("-\r\n\r\nData file: "), std::string::npos);
  // The first '\n' must directly follow the first CR, which checks the first line ending only.
  EXPECT_EQ(report.find('\n'), report.find("\r\n") + 1);
  std::filesystem::remove_all(out);
}

} // namespace
