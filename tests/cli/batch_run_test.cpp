// RunBatch in the test process: what it leaves behind in the process-wide settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "cli/batch_run.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"

namespace plexwarp::cli {
namespace {

const std::string kSamples = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";
const std::string kBad = std::string(PLEXWARP_FIXTURE_DIR) + "/bad/";

// The hooks and the decimal character a front end had installed before it ran a batch: they
// must be the ones in force afterwards, whether the run succeeded or failed. A run's own hooks
// write to its error stream, which no longer exists when the run is over.
TEST(RunBatch, PutsBackTheHooksAndTheDecimalCharacter) {
  struct Case {
    const char* what;
    std::string dataFile;
    char decimal;
    int status;
  };
  const Case cases[] = {
      {"a whole analysis", kSamples + "gorilla.lmk", '.', 0},
      {"a whole analysis with the other decimal character", kSamples + "gorilla.lmk", ',', 0},
      {"a file that cannot be read", kSamples + "missing.lmk", '.', 1},
      {"a data set the consensus refuses", kBad + "lmk-all-equal.lmk", '.', 1},
  };
  for (const char before : {',', '.'})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", decimal character before the run " + before);
      std::vector<std::string> shown;
      InstallUiHooks({{}, {}, [&shown](const std::string& m) { shown.push_back(m); }});
      SetDecimalChar(before);
      {
        CliOptions options;
        options.dataFile = c.dataFile;
        options.decimal = c.decimal;
        std::ostringstream out, err;
        EXPECT_EQ(RunBatch(options, out, err, false), c.status) << err.str();
      }
      EXPECT_EQ(DecimalChar(), before);
      ShowErrorBox("after the run");
      EXPECT_EQ(shown, std::vector<std::string>{"after the run"});
    }
  InstallUiHooks({});
  SetDecimalChar('.');
}

// --plots needs a plot writer, which only builds with the desktop program have: without one the
// run is refused before any analysis (status 2); with one it runs after the analysis, into a
// folder made for it, and its failure fails the run.
TEST(RunBatch, PlotsOnlyWithAPlotWriter) {
  CliOptions options;
  options.dataFile = kSamples + "gorilla.lmk";
  options.plotsDir = testing::TempDir() + "plexwarp-batch-plots/inner";
  std::filesystem::remove_all(testing::TempDir() + "plexwarp-batch-plots");
  {
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch(options, out, err, false), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "plexwarp-cli: --plots is not available: this plexwarp-cli was built "
                         "without the desktop program, whose plot procedures draw the pictures\n");
    EXPECT_FALSE(std::filesystem::exists(options.plotsDir));
  }
  for (const bool writes : {true, false}) {
    std::ostringstream out, err;
    int calls = 0;
    const PlotWriter writer = [&](const CliOptions& o, AnalysisState& state, std::ostream& e) {
      ++calls;
      EXPECT_TRUE(std::filesystem::is_directory(o.plotsDir));
      EXPECT_TRUE(state.RWScores != nullptr);
      if (!writes) e << "no pictures\n";
      return writes;
    };
    EXPECT_EQ(RunBatch(options, out, err, false, writer), writes ? 0 : 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(err.str(), writes ? "" : "no pictures\n");
    EXPECT_NE(out.str().find("Computing relative warps"), std::string::npos);
  }
  std::filesystem::remove_all(testing::TempDir() + "plexwarp-batch-plots");
  InstallUiHooks({});
  SetDecimalChar('.');
}

} // namespace
} // namespace plexwarp::cli
