#pragma once
// The batch analysis: load -> consensus -> partial warps -> relative warps, the report on an
// output stream and, with --out, every result file.
#include <functional>
#include <iosfwd>
#include <string>

#include "cli/cli_options.h"
#include "core/exception.h"
#include "core/work_pump.h"

namespace plexwarp {
class AnalysisState;
}

namespace plexwarp::cli {

// What the loaded data refuse in the options before anything is computed: a group of --test
// that the groups do not have, --test-all without two groups. RunBatch writes its message and
// no report.
class RefusedRequest : public plexwarp::ElmkException {
public:
  using ElmkException::ElmkException;
};

// Loads the inputs into state and runs the steps the options ask for, with the pump given to
// every command. Returns false when there was nothing to compute the consensus from; raises
// RefusedRequest right after the groups are assigned when the groups of --test are not there,
// and ElmkException for other refused input and failed steps. `stepStarted` hears the name of
// each step as it begins ("Loading", "Consensus", ...).
bool RunAnalysis(const CliOptions& options, plexwarp::AnalysisState& state,
                 const plexwarp::WorkPump& pump,
                 const std::function<void(const std::string&)>& stepStarted = {});

// Draws the plots of --plots into options.plotsDir (which exists); false when a picture could not
// be written (the message is on err). Only builds with the desktop program have one.
using PlotWriter =
    std::function<bool(const CliOptions& options, AnalysisState& state, std::ostream& err)>;

// The exit status of a run stopped by Ctrl+C (128 + SIGINT, as the shells report it).
constexpr int kInterruptedStatus = 130;

// Runs the analysis the options describe. Returns the exit status: 0 success, 1 when the
// analysis or a file failed (the message is on err), 2 for --plots without a plot writer,
// kInterruptedStatus when a cancel was requested (RequestCancel, which plexwarp-cli's Ctrl+C
// handler calls) before the result files were all written; it then removes those it wrote. The UI
// hooks and the decimal character it installs for the run are put back as they were when it
// returns or raises.
int RunBatch(const CliOptions& options, std::ostream& out, std::ostream& err, bool showProgress,
             const PlotWriter& plots = {});

} // namespace plexwarp::cli
