// RunBatch in the test process: what it leaves behind in the process-wide settings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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
      InstallUiHooks({{}, {}, {}, [&shown](const std::string& m) { shown.push_back(m); }});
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

} // namespace
} // namespace plexwarp::cli
