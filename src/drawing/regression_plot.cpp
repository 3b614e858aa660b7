/*
 * Draws the regression scatter. PlotProc resets what the last drawing recorded and builds a
 * SpecimenScatter. It widens the vertical limits to hold the fitted line's ends and fits a scale
 * with one factor per axis, plus the legend. It then draws axes, outlines, line, points, means and
 * legend, each later item over the earlier ones. The accessors read the scale, extent, line ends
 * and legend stored during that drawing.
 */
#include "drawing/regression_plot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "analysis/shape_regression.h"
#include "drawing/plot_axes.h"
#include "drawing/plot_look.h"
#include "drawing/specimen_scatter.h"
#include "options/regression_plot_options.h"

namespace plexwarp {

namespace {

// The bands along the left and bottom edges of the range that the frame axes' ticks reach into;
// their values and the titles lie outside the range.
std::vector<QRect> FrameAxesBands(const PlotScale& scale, const AxesLook& axes) {
  const auto topLeft = DataToPixel(scale, scale.min_x, scale.max_y);
  const auto bottomRight = DataToPixel(scale, scale.max_x, scale.min_y);
  if (!topLeft || !bottomRight) return {};
  // The ticks reach 2 x radius + 1 pixels each way: radius 3 gives bands from 7 pixels before to 7
  // pixels past the left and bottom edges.
  const int reach = 2 * std::max(axes.radius, 0) + 1;
  return {QRect(QPoint(topLeft->x() - reach, topLeft->y()),
                QPoint(topLeft->x() + reach, bottomRight->y())),
          QRect(QPoint(topLeft->x(), bottomRight->y() - reach),
                QPoint(bottomRight->x(), bottomRight->y() + reach))};
}

} // namespace

void RegressionPlot::SetRegression(const ShapeRegression& regression) {
  values = regression.values;
  scores = regression.scores;
  mean = regression.mean;
  slope = regression.Slope();
  xTitle = QString::fromStdString(regression.variable);
  yTitle = QStringLiteral("Regression score");
}

void RegressionPlot::PlotProc(QPainter& painter, int width, int height, bool) {
  // Cleared first, so an early return or a raised error leaves the accessors reporting no drawing.
  drawn_ = false;
  legend_ = {};
  lineStart_.reset();
  lineEnd_.reset();
  SpecimenScatter points(values, scores, groups, identifiers, options_);
  if (points.size() == 0 || !notice.isEmpty()) {
    points.DrawBlank(painter, width, height, notice);
    return;
  }
  double minX, minY, maxX, maxY;
  points.Prepare(minX, minY, maxX, maxY);
  // The fitted line spans the values of the specimens; the frame holds its ends too.
  const double minValue = *std::min_element(values.begin(), values.begin() + points.size());
  const double maxValue = *std::max_element(values.begin(), values.begin() + points.size());
  for (const double end : {minValue, maxValue}) {
    // Computes the line's score at each end: slope 0.01, mean 5 and values 2 to 8 give -0.03 and
    // 0.03. A non-finite end leaves the limits alone.
    const double fitted = slope * (end - mean);
    if (std::isfinite(fitted)) minY = std::min(minY, fitted), maxY = std::max(maxY, fitted);
  }
  // The variable and the score are different quantities (a centroid size spans hundreds, the
  // scores tenths): each axis spans the plot.
  scale_.equalAspect = false;
  PadFrameRange(minX, minY, maxX, maxY, false);
  const AxesLook axes =
      points.FitScaleAndLegend(painter, AxesKind::Frame, xTitle, yTitle, minX, minY, maxX, maxY,
                               width, height, scale_, legendPlace, FrameAxesBands, legend_);
  extent_ = PlotExtent(scale_);

  DrawFrameAxes(painter, scale_, axes, width, height, minX, minY, maxX, maxY);
  points.DrawOutlines(painter, scale_);
  DrawFitLine(painter, minValue, maxValue);
  points.DrawPoints(painter, scale_);
  points.DrawMeans(painter, scale_);
  points.DrawLegend(painter, legend_);
  drawn_ = true;
}

void RegressionPlot::DrawFitLine(QPainter& painter, double minValue, double maxValue) {
  const auto from = DataToPixel(scale_, minValue, slope * (minValue - mean));
  const auto to = DataToPixel(scale_, maxValue, slope * (maxValue - mean));
  // When either end cannot be placed, no line is drawn and the stored ends stay empty from
  // PlotProc's reset.
  if (!from || !to) return;
  painter.setPen(PlotPenOf(options_.FitLine()));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(*from, *to);
  lineStart_ = from;
  lineEnd_ = to;
}

std::optional<int> RegressionPlot::ValueToPixelX(double value) const {
  if (!drawn_) return std::nullopt;
  // min_y only serves to place a point; the column does not depend on it.
  const auto pixel = DataToPixel(scale_, value, scale_.min_y);
  if (!pixel) return std::nullopt;
  return pixel->x();
}

std::optional<double> RegressionPlot::PixelXToValue(int px) const {
  if (!drawn_) return std::nullopt;
  // The inverse of DataToPixel's column formula, without rounding: offset 0, margin 25, FactX 10
  // and min_x 2 take pixel 75 to value 7.
  return scale_.min_x + (px - scale_.xOffset - scale_.xMargin) / scale_.FactX;
}

} // namespace plexwarp
