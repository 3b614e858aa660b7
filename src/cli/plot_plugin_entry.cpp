// The exported names of the plot plugin (plot_plugin.h): built into the shared module only.
// The module takes the engine from the executable that loads it (which exports it), so the
// analysis state it draws is the batch command's own, with its settings.
#include <type_traits>

#include "cli/plot_export.h"
#include "cli/plot_plugin.h"

extern "C" {

__attribute__((visibility("default"))) extern const char plexwarp_cli_plots_version[];
const char plexwarp_cli_plots_version[] = PLEXWARP_VERSION;

__attribute__((visibility("default"))) bool
plexwarp_cli_write_plots(const plexwarp::cli::CliOptions& options, plexwarp::AnalysisState& state,
                         std::ostream& err) {
  return plexwarp::cli::WritePlotsHeadless(options, state, err);
}
}

// The loader calls the entry through this type.
static_assert(std::is_same_v<decltype(&plexwarp_cli_write_plots), plexwarp::cli::PlotPluginEntry>);
