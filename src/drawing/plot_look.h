#pragma once
// What the plot procedures take over from their options object at each drawing: the look of
// the point markers and the axes. The scale of a drawing stays with the plot.
#include <QPen>

#include "drawing/plot_axes.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

class PlotOptions;
class AxesPlotOptions;
struct Pen;

MarkerLook MarkerLookOf(const PlotOptions& options);
AxesLook AxesLookOf(const AxesPlotOptions& options);
// The pen the plots draw an option's line with.
QPen PlotPenOf(const Pen& pen);

} // namespace plexwarp
