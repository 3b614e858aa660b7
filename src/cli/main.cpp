// plexwarp-cli: the batch front end of the analysis.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_heap.h"
#include "cli/batch_run.h"
#include "cli/cli_options.h"
#include "core/report_text.h"
#include "core/work_pump.h"
#ifdef PLEXWARP_CLI_PLOTS
#include "cli/plot_plugin.h"
#endif

// The build gives the project's version; the report and the result files carry the engine's.
static_assert(std::string_view(PLEXWARP_VERSION) == plexwarp::kProgramVersion,
              "the project version and the program version differ");

// Ctrl+C during the analysis asks it to stop at its next pump point (the run then exits with
// status 130 and leaves no result files); a second Ctrl+C, or one before or after the analysis,
// ends the program at once with the same status.
extern "C" void OnInterrupt(int) {
  if (plexwarp::CancellableCommandRunning() && !plexwarp::CancelRequested()) {
    plexwarp::RequestCancel();
    return;
  }
  static const char kMessage[] = "Interrupted\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(plexwarp::cli::kInterruptedStatus);
}

int main(int argc, char** argv) {
  std::signal(SIGINT, OnInterrupt);
  using namespace plexwarp::cli;
  CliOptions options;
  try {
    options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "plexwarp-cli: " << e.message << "\n"
              << "Try 'plexwarp-cli --help' for more information.\n";
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "plexwarp-cli " << PLEXWARP_VERSION << "\n";
    return 0;
  }
  PrepareBatchHeap();
  PlotWriter plots;
#ifdef PLEXWARP_CLI_PLOTS
  // The plot procedures, and Qt with them, are loaded only for a run that draws.
  if (!options.plotsDir.empty()) {
    std::string why;
    plots = LoadPlotPlugin(PlotPluginCandidates(ExecutableDir(), PLEXWARP_PLOTS_RELATIVE_DIR,
                                                PLEXWARP_PLOTS_INSTALL_DIR),
                           PLEXWARP_VERSION, why);
    if (!plots) {
      std::cerr << "plexwarp-cli: --plots is not available: " << why << "\n";
      return 2;
    }
  }
#endif
  return RunBatch(options, std::cout, std::cerr, isatty(STDERR_FILENO) != 0, plots);
}
