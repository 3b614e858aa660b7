#pragma once
// The pictures of --plots are drawn by a separate part, the plot plugin (a shared module built
// with the desktop program's plot procedures), which the batch command loads only when --plots
// is given: a run without it starts and ends without loading any Qt library.
#include <string>
#include <vector>

#include "cli/batch_run.h"

namespace plexwarp::cli {

// The file name of the plugin and the names it exports.
inline constexpr const char* kPlotPluginFile = "plexwarp-cli-plots.so";
inline constexpr const char* kPlotPluginEntry = "plexwarp_cli_write_plots";
inline constexpr const char* kPlotPluginVersion = "plexwarp_cli_plots_version";

// The entry point: WritePlotsHeadless behind a C name.
using PlotPluginEntry = bool (*)(const CliOptions& options, AnalysisState& state,
                                 std::ostream& err);

// Where the plugin is looked for, in order: beside the executable (a build folder), then at
// `relativeDir` from the executable's folder (an installed tree, wherever its prefix is), then
// in `installDir`.
std::vector<std::string> PlotPluginCandidates(const std::string& executableDir,
                                              const std::string& relativeDir,
                                              const std::string& installDir);

// Loads the first candidate that exists and returns its entry point as a plot writer. The
// plugin must have been built for `version`. On failure returns an empty writer and says why in
// `why` (one sentence without a final newline).
PlotWriter LoadPlotPlugin(const std::vector<std::string>& candidates, const std::string& version,
                          std::string& why);

// The folder of the running executable (from /proc/self/exe), empty when it cannot be read.
std::string ExecutableDir();

} // namespace plexwarp::cli
