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

// Sets the surround for a while (a picture written with no window: the plot's background, as in
// a print) and puts the previous colour back at the end of the scope.
class PlotSurroundScope {
public:
  explicit PlotSurroundScope(TColor color) : saved_(PlotSurroundColor()) {
    SetPlotSurroundColor(color);
  }
  ~PlotSurroundScope() { SetPlotSurroundColor(saved_); }
  PlotSurroundScope(const PlotSurroundScope&) = delete;
  PlotSurroundScope& operator=(const PlotSurroundScope&) = delete;

private:
  TColor saved_;
};

} // namespace plexwarp
