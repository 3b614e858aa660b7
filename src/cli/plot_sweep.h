#pragma once
// The --plots pictures of the first relative warp: its deformation grid at the smallest and at
// the largest score of the specimens, and the sweep from the one to the other as an animated
// GIF and numbered PNG frames, drawn by the relative warp deformation window's plot procedure.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "drawing/deformation_frames.h"

namespace plexwarp {
class AnalysisState;
}

namespace plexwarp::cli {

// Frames of the sweep and the time each is shown.
inline constexpr int kSweepFrames = kRelativeWarpSweepFrames;
inline constexpr int kSweepDelayMs = 100;

// The file names the sweep writes into the folder: relative-warp-1-min and -max (.svg, .png),
// relative-warp-1-sweep.gif and relative-warp-1-sweep-001.png, ...
std::vector<std::string> SweepFileNames();

// Writes them into options.plotsDir at the options' size; without relative warps writes nothing
// and says so on err. Raises ElmkException when a file cannot be written.
void WriteRelativeWarpSweep(const CliOptions& options, AnalysisState& state, std::ostream& err);

} // namespace plexwarp::cli
