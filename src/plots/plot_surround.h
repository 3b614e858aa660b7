#pragma once
// The program-wide colour of the paint area outside a plot's extent (consensus and
// visualization plots). A screen paint uses the window face colour; a print uses the printing
// window's background colour.
#include "plots/plot_color.h"

namespace plexwarp {

TColor PlotSurroundColor();
void SetPlotSurroundColor(TColor color);
// The standard window face colour of the application's palette.
void SetPlotSurroundToWindowFace();

} // namespace plexwarp
