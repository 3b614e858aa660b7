#pragma once
// The axis titles of the two ordination plots, as their windows and the batch command's
// pictures write them.
#include <QString>

namespace plexwarp {

class AnalysisState;

struct OrdinationTitles {
  QString x, y;
};

// The partial warp plot of warp (1 = the smallest bending energy, the plot's numbering; 0 = the
// uniform component): "PW 3 x (BE 0.0123)" with the bending energy of that warp, and "PW 3 y";
// "Uniform x" and "Uniform y".
OrdinationTitles PartialWarpTitles(const AnalysisState& state, int warp);

// The relative warp plot of two relative warps: "RW1 (46.0 %)" with the share each explains.
OrdinationTitles RelativeWarpTitles(const AnalysisState& state, int axisX, int axisY);

} // namespace plexwarp
