#pragma once
// The pictures of --plots: the plots of the desktop program's windows, drawn by the same plot
// procedures with the options a new window has (the batch command never opens the settings
// file), written as SVG and PNG with no display.
#include <iosfwd>
#include <string>

#include "cli/cli_options.h"

namespace plexwarp {
class AnalysisState;
}

namespace plexwarp::cli {

// Writes into options.plotsDir (which exists), at options.plotWidth x options.plotHeight:
// consensus, relative-warps-1-2, partial-warp-1 and variance-bending-energy, each .svg and .png,
// and the pictures of the first relative warp's sweep (plot_sweep.h); with a shape regression
// also regression (.svg, .png) and the sweep of its predicted shape. A plot whose
// results do not exist is skipped with a line on err. Returns false, with the message on err,
// when a file cannot be written. Needs a Qt GUI application.
bool WritePlots(const CliOptions& options, AnalysisState& state, std::ostream& err);

// WritePlots in a process that has no Qt application: one is created for the call, on the
// offscreen platform unless QT_QPA_PLATFORM names another.
bool WritePlotsHeadless(const CliOptions& options, AnalysisState& state, std::ostream& err);

} // namespace plexwarp::cli
