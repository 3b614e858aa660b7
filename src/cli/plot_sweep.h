#pragma once
// The --plots sweeps: a deformation grid at both ends of a range and the sweep from the one to
// the other as an animated GIF and numbered PNG frames, drawn by the relative warp deformation
// window's plot procedure. Two sweeps use it: the first relative warp from its smallest to its
// largest score of the specimens ("relative-warp-1"), and with a shape regression the shape it
// predicts from the smallest to the largest value of the variable ("regression").
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "drawing/deformation_frames.h"

namespace plexwarp {
class AnalysisState;
}

namespace plexwarp::cli {

// Frames of a sweep and the time each is shown.
inline constexpr int kSweepFrames = kRelativeWarpSweepFrames;
inline constexpr int kSweepDelayMs = 100;

// The names of the two sweeps' files.
inline constexpr const char* kRelativeWarpSweepName = "relative-warp-1";
inline constexpr const char* kRegressionSweepName = "regression";

// The file names a sweep writes into the folder: NAME-min and -max (.svg, .png),
// NAME-sweep.gif and NAME-sweep-001.png, ...
std::vector<std::string> SweepFileNames(const std::string& name = kRelativeWarpSweepName);

// The sweep of relative warp 1 into options.plotsDir at the options' size; without relative
// warps writes nothing and says so on err. Raises ElmkException when a file cannot be written.
void WriteRelativeWarpSweep(const CliOptions& options, AnalysisState& state, std::ostream& err);

// The sweep of the shape regression's predicted shape: the grids map the consensus onto the
// configuration predicted at the smallest and at the largest value. Without a regression writes
// nothing (none was asked for). Raises ElmkException as WriteRelativeWarpSweep does.
void WriteRegressionSweep(const CliOptions& options, AnalysisState& state);

} // namespace plexwarp::cli
