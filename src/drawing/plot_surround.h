#pragma once
// The program-wide colour of the paint area outside a plot's extent (the visualization plots). A
// screen paint uses the window face colour of the application's palette, and follows it when the
// window style changes; a print uses the printing window's background colour.
#include <optional>

#include "drawing/plot_color.h"

namespace plexwarp {

TColor PlotSurroundColor();
// A fixed colour, until the next call of either setter.
void SetPlotSurroundColor(TColor color);
// The standard window face colour of the application's palette, whatever palette is in use when
// the surround is painted. This is the colour at start.
void SetPlotSurroundToWindowFace();

// Sets the surround for a while (a picture written with no window: the plot's background, as in
// a print) and puts the previous setting back at the end of the scope.
class PlotSurroundScope {
public:
  explicit PlotSurroundScope(TColor color);
  ~PlotSurroundScope();
  PlotSurroundScope(const PlotSurroundScope&) = delete;
  PlotSurroundScope& operator=(const PlotSurroundScope&) = delete;

private:
  std::optional<TColor> saved_;
};

} // namespace plexwarp
