#pragma once
// The two axis styles of the scatter plots: axes through the origin (ordination plots) and
// axes along the left and bottom edges of the range (the variance and regression plots). Both
// fill the background first and draw tick marks at the multiples of TickStep (a tenth of it, or
// less, along an axis that would otherwise get fewer than two ticks); on request they write the
// tick values (every one that has room, in the number format of the program) and the axis
// titles. The titles keep clear of every value (pushed further out where a value lies across
// their path), and FitAxesScale widens the margins until all of it fits.
#include <QPainter>
#include <QString>
#include <vector>

#include "drawing/plot_color.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

// The option values the axes are drawn with.
struct AxesLook {
  TColor AxesColor = 0;
  int AxesWidth = 1;
  int AxesStyleOrdinal = 0; // position in PenStyleNames
  TColor BackgroundColor = 0xFFFFFF;
  int radius = 3; // tick length; every tenth tick is twice as long
  bool TickValues = false;
  bool AxisTitles = false;
  // The titles written when AxisTitles is set; an empty one is left out.
  QString xTitle, yTitle;
};

enum class AxesKind { Ordination, Frame };

// The value of a tick as the axes write it: with the decimals of the step (0.01 two, 0.1 one,
// whole steps none, 0.001 three) and the program's decimal character.
QString TickValueText(double value, double step);

// A run of ticks longer than this forms a solid band and is not drawn (ranges far beyond the
// tick table would otherwise take billions of lines).
inline constexpr double kMaxTicksPerRun = 100000;

// The margins the tick values and titles need beside the data on the painter's device: the
// scale's margins are raised to them where they are smaller (on both sides alike, so that a
// centred plot stays balanced). Call before SetPlotScale with the range it will get; the
// painter's state is left as it was.
void FitAxesMargins(QPainter& painter, AxesKind kind, const AxesLook& look, double min_x,
                    double min_y, double max_x, double max_y, PlotScale& scale);

// FitAxesMargins, then SetPlotScale for width x height, then wider margins (and a new scale)
// while the values that fall beyond the range, or the titles pushed out by them, need more.
void FitAxesScale(QPainter& painter, AxesKind kind, const AxesLook& look, double min_x,
                  double min_y, double max_x, double max_y, int width, int height,
                  PlotScale& scale);

// The range of a plot with frame axes, widened by 4 % on every side (of the larger range on
// both axes when they share one factor), so that no point sits on an axis.
void PadFrameRange(double& min_x, double& min_y, double& max_x, double& max_y, bool equalAspect);

// Fills (0, 0, width, height) with the background; draws the vertical axis through x = 0 when
// the x range contains 0, and the horizontal axis through y = 0 when the y range does, the
// values beside their ticks (but none that would lie on a keep-clear box: the points' markers),
// the x title below the plot and the y title left of it.
void DrawOrdinationAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                        int height, double min_x, double min_y, double max_x, double max_y,
                        const std::vector<QRect>& keepClear = {});

// The rectangles that the axes of DrawOrdinationAxes take with their ticks and values, which
// a legend inside the plot keeps clear of (none for an axis that is not drawn).
std::vector<QRect> OrdinationAxesBands(QPainter& painter, const PlotScale& scale,
                                       const AxesLook& look, double min_x, double min_y,
                                       double max_x, double max_y);

// What the axes of a kind write for the scale, as DrawOrdinationAxes and DrawFrameAxes place it:
// the boxes of the tick values (those not left out for a keep-clear box) and of the titles
// (empty when not written).
struct AxesTextBoxes {
  std::vector<QRect> values;
  QRect xTitle, yTitle;
};
AxesTextBoxes AxesTextOf(QPainter& painter, AxesKind kind, const PlotScale& scale,
                         const AxesLook& look, double min_x, double min_y, double max_x,
                         double max_y, const std::vector<QRect>& keepClear = {});

// Fills (0, 0, width, height) with the background; the vertical axis along x = min_x and the
// horizontal axis along y = min_y, ticked at the multiples of the step counted from 0; the
// values of the ticks within the range left of and below the axes, the titles beyond them.
void DrawFrameAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                   int height, double min_x, double min_y, double max_x, double max_y);

} // namespace plexwarp
