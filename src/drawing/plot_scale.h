#pragma once
// The mapping of data coordinates to pixels shared by the scatter plots: margins around the
// plot, one factor for both axes (a data unit is equally long across and down; a plot of two
// different quantities asks for one factor per axis instead), the data point
// (min_x, max_y) at (xMargin, yMargin) from the corner of the drawn area, which either starts at
// the paint area's top-left corner or sits in its middle.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace plexwarp {

// The scale state of the last drawing. The margins are set by the window from its options
// (the variance plot puts its own horizontal margin into xMargin); SetPlotScale fills the rest.
struct PlotScale {
  int xMargin = 25;
  int yMargin = 25;
  double min_x = 0, min_y = 0, max_x = 1, max_y = 1;
  double range_x = 1, range_y = 1;
  double FactX = 1, FactY = 1;
  // False when the limits are not finite numbers: nothing can be placed.
  bool valid = true;
  // Set by the window: the drawn area (margins included) sits in the middle of the paint area,
  // the space that the equal aspect leaves over split evenly on both sides. SetPlotScale puts
  // the shift of the drawn area from the top-left corner into the offsets (0 when not centred).
  bool centred = false;
  int xOffset = 0, yOffset = 0;
  // Set by the window: one factor for both axes (a data unit as long across as down). A plot of
  // two different quantities clears it: each axis then spans the area inside the margins, with
  // ticks of its own step.
  bool equalAspect = true;
};

// Which box the equal-aspect rule compares with the data range: the area inside the margins
// (the ordination and variance plots) or the whole paint area (the consensus plot).
enum class AspectBasis { InsideMargins, WholeArea };

// Pixels of the plot area that are always kept, whatever the margins and the window size, so
// that no factor is zero or negative and the plot is never mirrored.
inline constexpr int kMinPlotSpan = 10;
// Placement beyond this distance from the origin is left out: no screen or page comes near it,
// and painting engines lose precision far outside their device.
inline constexpr double kMaxPixelCoordinate = 1.0e6;

// Stores the limits and computes the ranges and the common factor for a paint area of
// width x height. A range that is zero, negative or too small for a finite factor counts as
// 10 (the limits are kept); non-finite limits make the scale invalid.
void SetPlotScale(PlotScale& scale, double min_x, double min_y, double max_x, double max_y,
                  int width, int height, AspectBasis basis = AspectBasis::InsideMargins);

// px = xOffset + xMargin + Round(FactX * (x - min_x)), py = yOffset + yMargin + Round(FactY *
// (max_y - y)), rounded half to even. Empty for a point that cannot be placed (not finite, or
// beyond kMaxPixelCoordinate): the plots leave such points out.
std::optional<QPoint> DataToPixel(const PlotScale& scale, double x, double y);

// The size of the drawn area including the margins: from its corner (the offsets) to the pixel
// of (max_x, min_y) plus the margins. At least 1 x 1, so that a picture of it can always be made.
QSize PlotExtent(const PlotScale& scale);
// The drawn area in the paint area: at the offsets, of the size PlotExtent.
QRect PlotRect(const PlotScale& scale);

// The distance of the tick marks: 0.01, 0.1, 1, 10 or 100, chosen by the larger of the two
// ranges.
double TickStep(double min_x, double min_y, double max_x, double max_y);

} // namespace plexwarp
