#pragma once
// Makes the consensus and the ln variance vs ln bending energy windows known to the main window,
// which opens them by object name ("ConsensusF", "PlotVarBEF").

namespace plexwarp {

void RegisterConsensusAndVarBEWindows();

// The partial and relative warp ordination windows ("PartialWarpOrdF", "RelativeWarpOrdF") and
// the regression window ("RegressionWindow"), which picks predicted shapes as they pick points.
void RegisterOrdinationWindows();

} // namespace plexwarp
