#pragma once
// The configuration results of an analysis written to files, the same for the desktop program's
// Save menu and the batch command's result folder.
#include <string>

namespace plexwarp {

class AnalysisState;

// The consensus (the reference the specimens were fitted to), as LMK, TBL or Matlab by the
// extension (none counts as LMK; any other raises ElmkException before the disk is touched).
// Nothing is written without a consensus.
void WriteConsensusResult(const AnalysisState& state, const std::string& fileName);
// The aligned specimens with the alignment options of the consensus. With boas they are brought
// back to their centroid sizes, unless the alignment was Boas already.
void WriteAlignedResult(const AnalysisState& state, bool boas, const std::string& fileName);

} // namespace plexwarp
