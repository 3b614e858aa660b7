#include "drawing/plot_scale.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"

namespace plexwarp {

namespace {

constexpr double kDegenerateRange = 10.0;

// The usable length of one side: what the margins leave, never less than kMinPlotSpan.
double InnerSpan(int size, int margin) {
  return std::max(static_cast<double>(size) - 2.0 * margin, static_cast<double>(kMinPlotSpan));
}

// A range the factor can be divided by: zero, negative, non-finite and denormal ranges (whose
// factor would overflow) are replaced by the fixed range.
double UsableRange(double range, double span) {
  if (!(range > 0) || !std::isfinite(range) || !std::isfinite(span / range))
    return kDegenerateRange;
  return range;
}

// Half the space that a drawn span and its two margins leave of size (rounded down, so that the
// two sides differ by a pixel at most); 0 when nothing is left.
int CentringOffset(int size, int margin, double span) {
  const double spare = size - 2.0 * margin - RoundHalfEven(span);
  return spare > 0 && spare < kMaxPixelCoordinate ? static_cast<int>(spare / 2) : 0;
}

} // namespace

void SetPlotScale(PlotScale& scale, double min_x, double min_y, double max_x, double max_y,
                  int width, int height, AspectBasis basis) {
  scale.min_x = min_x;
  scale.min_y = min_y;
  scale.max_x = max_x;
  scale.max_y = max_y;
  scale.valid =
      std::isfinite(min_x) && std::isfinite(min_y) && std::isfinite(max_x) && std::isfinite(max_y);
  const double spanX = InnerSpan(width, scale.xMargin);
  const double spanY = InnerSpan(height, scale.yMargin);
  scale.range_x = UsableRange(max_x - min_x, spanX);
  scale.range_y = UsableRange(max_y - min_y, spanY);
  scale.FactX = spanX / scale.range_x;
  scale.FactY = spanY / scale.range_y;
  const double boxAspect = basis == AspectBasis::WholeArea
                               ? static_cast<double>(std::max(height, 1)) / std::max(width, 1)
                               : spanY / spanX;
  if (!scale.equalAspect) {
    // Each axis keeps its own factor.
  } else if (boxAspect >= scale.range_y / scale.range_x) {
    scale.FactY = scale.FactX;
  } else {
    scale.FactX = scale.FactY;
  }
  scale.xOffset =
      scale.centred ? CentringOffset(width, scale.xMargin, scale.FactX * scale.range_x) : 0;
  scale.yOffset =
      scale.centred ? CentringOffset(height, scale.yMargin, scale.FactY * scale.range_y) : 0;
}

std::optional<QPoint> DataToPixel(const PlotScale& scale, double x, double y) {
  if (!scale.valid) return std::nullopt;
  const double px = scale.xOffset + scale.xMargin + RoundHalfEven(scale.FactX * (x - scale.min_x));
  const double py = scale.yOffset + scale.yMargin + RoundHalfEven(scale.FactY * (scale.max_y - y));
  // Written so that NaN fails the test as well.
  if (!(std::fabs(px) <= kMaxPixelCoordinate && std::fabs(py) <= kMaxPixelCoordinate))
    return std::nullopt;
  return QPoint(static_cast<int>(px), static_cast<int>(py));
}

QSize PlotExtent(const PlotScale& scale) {
  const std::optional<QPoint> corner = DataToPixel(scale, scale.max_x, scale.min_y);
  if (!corner) return QSize(std::max(2 * scale.xMargin, 1), std::max(2 * scale.yMargin, 1));
  return QSize(std::max(corner->x() - scale.xOffset + scale.xMargin, 1),
               std::max(corner->y() - scale.yOffset + scale.yMargin, 1));
}

QRect PlotRect(const PlotScale& scale) {
  return QRect(QPoint(scale.xOffset, scale.yOffset), PlotExtent(scale));
}

double TickStep(double min_x, double min_y, double max_x, double max_y) {
  const double dx = max_x - min_x;
  const double dy = max_y - min_y;
  double step = 0.01;
  if (dx > 0.3 || dy > 0.3) step = 0.1;
  if (dx > 3 || dy > 3) step = 1;
  if (dx > 30 || dy > 30) step = 10;
  if (dx > 300 || dy > 300) step = 100;
  return step;
}

} // namespace plexwarp
