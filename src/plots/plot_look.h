#pragma once
// What the plot procedures take over from their options object at each drawing: the look of
// the point markers, and the scale of the drawing written back for the code that reads it
// from the options.
#include "plots/plot_markers.h"
#include "plots/plot_scale.h"

namespace plexwarp {

class TOptions;

MarkerLook MarkerLookOf(const TOptions& options);
void StoreScale(const PlotScale& scale, TOptions& options);

} // namespace plexwarp
