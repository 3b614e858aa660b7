#pragma once
// The two axis styles of the scatter plots: axes through the origin (ordination plots) and
// axes along the left and bottom edges of the range (the variance plot). Both fill the
// background first and draw tick marks at the multiples of TickStep; there are no tick labels.
#include <QPainter>

#include "plots/plot_color.h"
#include "plots/plot_scale.h"

namespace plexwarp {

// The option values the axes are drawn with.
struct AxesLook {
  TColor AxesColor = 0;
  int AxesWidth = 1;
  int AxesStyleOrdinal = 0; // position in PenStyleNames
  TColor BackgroundColor = 0xFFFFFF;
  int radius = 3; // tick length; every tenth tick is twice as long
};

// A run of ticks longer than this forms a solid band and is not drawn (ranges far beyond the
// tick table would otherwise take billions of lines).
inline constexpr double kMaxTicksPerRun = 100000;

// Fills (0, 0, width, height) with the background; draws the vertical axis through x = 0 when
// the x range contains 0, and the horizontal axis through y = 0 when the y range does.
void DrawOrdinationAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                        int height, double min_x, double min_y, double max_x, double max_y);

// Fills (0, 0, width, height) with the background; the vertical axis along x = min_x and the
// horizontal axis along y = min_y, ticked at the multiples of the step counted from 0.
void DrawFrameAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                   int height, double min_x, double min_y, double max_x, double max_y);

} // namespace plexwarp
