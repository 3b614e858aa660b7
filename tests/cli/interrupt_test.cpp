// Ctrl+C stops plexwarp-cli cleanly: exit status 130, a line on standard error, and no result
// file left in the output folder, whether it came while the file was read, during the analysis
// or while the results were written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli_runner.h"

namespace plexwarp::clitest {
namespace {

// n jittered polygons of p landmarks.
void WritePolygons(const std::string& path, int n, int p) {
  std::ofstream out(path);
  for (int i = 0; i < n; ++i) {
    out << "LM=" << p << "\n";
    for (int k = 0; k < p; ++k) {
      const double angle = 2 * M_PI * k / p + (i % 17) * 0.003;
      out << 100 * std::cos(angle) + (i * 7 + k) % 11 * 0.05 << " "
          << 100 * std::sin(angle) - (i * 3 + k) % 13 * 0.05 << "\n";
    }
    out << "ID=s" << i + 1 << "\n";
  }
}

struct Interrupted {
  int status = -1;
  double secondsToExit = 0;
  bool finishedFirst = false; // the run had ended before the signal came
};

// Runs plexwarp-cli on data with --out and sends it SIGINT after `delay`.
Interrupted InterruptAfter(const std::string& data, const std::string& outDir,
                           const std::string& errFile, std::chrono::milliseconds delay) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(devNull, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execl(PLEXWARP_CLI, PLEXWARP_CLI, data.c_str(), "--out", outDir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  Interrupted result;
  std::this_thread::sleep_for(delay);
  int raw = 0;
  if (waitpid(pid, &raw, WNOHANG) == pid) {
    result.finishedFirst = true;
  } else {
    const auto sent = std::chrono::steady_clock::now();
    kill(pid, SIGINT);
    waitpid(pid, &raw, 0);
    result.secondsToExit =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  }
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
  return result;
}

TEST(CliInterrupt, CtrlCEndsTheRunWithStatus130AndNoResultFiles) {
  TempDir scratch;
  // 20 000 specimens of 30 landmarks: a few seconds of reading and analysis.
  const std::string data = scratch / "large.lmk";
  WritePolygons(data, 20000, 30);
  int interrupted = 0;
  for (const int ms : {20, 400, 1200}) {
    SCOPED_TRACE("SIGINT after " + std::to_string(ms) + " ms");
    const std::string outDir = scratch / ("out" + std::to_string(ms));
    const Interrupted run =
        InterruptAfter(data, outDir, scratch / "err.txt", std::chrono::milliseconds(ms));
    if (run.finishedFirst) {
      EXPECT_EQ(run.status, 0);
      continue;
    }
    // So early the program may still be loading its libraries, before it handles the signal:
    // then the signal ends it as it ends any program.
    if (ms < 100 && run.status == -SIGINT) {
      EXPECT_FALSE(fs::exists(outDir));
      continue;
    }
    ++interrupted;
    EXPECT_EQ(run.status, 130);
    EXPECT_LT(run.secondsToExit, 1.0);
    EXPECT_NE(ReadWholeFile(scratch / "err.txt").find("Interrupted"), std::string::npos);
    // Nothing of the results, not even a temporary file.
    EXPECT_TRUE(!fs::exists(outDir) || fs::is_empty(outDir));
  }
  EXPECT_GT(interrupted, 0) << "every run ended before its signal";
}

} // namespace
} // namespace plexwarp::clitest
