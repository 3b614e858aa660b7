#pragma once
// The analysis options that shape the results, as short text for the main window's status line
// and the captions of the plots they shape: which alignment, scaling and projection the
// consensus uses, and which alpha, uniform component and data the warps have. An option that
// changes silently (the uniform component is "none" while alpha is not 0, and stays so after
// alpha is 0 again) can be seen there.
#include <string>

#include "analysis/analysis_state.h"

namespace plexwarp {

// "Procrustes, cos(rho), orthogonal projection" (", sliding: Chord - min BE" when semilandmarks
// slide).
std::string ConsensusOptionsText(const AnalysisOptions& options, bool sliding);
// "alpha = 0, uniform: complement" (", residuals of the regression").
std::string WarpOptionsText(const AnalysisOptions& options, bool residualWarps);
// Both, for the state as it is now, and ", form space" when the relative warps are in form
// space.
std::string OptionsInForceText(const AnalysisState& state);

} // namespace plexwarp
