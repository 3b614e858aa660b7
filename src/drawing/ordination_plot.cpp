/*
 * Draws an ordination plot in layers, each over the earlier ones. First the scatter's limits are
 * prepared and the scale and legend box fitted; then come the axes, the group outlines, the
 * points, the means, the size line and the legend. Results of the drawing are kept for the
 * accessors.
 */
#include "drawing/ordination_plot.h"

#include <QPainter>
#include <algorithm>

#include "drawing/pen_styles.h"
#include "drawing/plot_axes.h"
#include "drawing/plot_look.h"
#include "drawing/specimen_scatter.h"
#include "options/ordination_plot_options.h"

namespace plexwarp {

void OrdinationPlot::PlotProc(QPainter& painter, int width, int height, bool) {
  // These are reset first, so a blank drawing leaves no legend or means from the previous one.
  drawn_ = false;
  legend_ = {};
  groupMeans_.clear();
  groupMeanRadius_ = 0;
  SpecimenScatter points(x, y, groups, identifiers, options_);
  if (points.size() == 0) {
    points.DrawBlank(painter, width, height, notice);
    return;
  }
  double minX, minY, maxX, maxY;
  points.Prepare(minX, minY, maxX, maxY);
  // The partial warp plot widens a range of one value; the relative warp plot keeps the limits
  // and the scale counts its range as 10, so such points lie on the left or top margin line.
  if (kind_ == OrdinationKind::PartialWarp) {
    // Both sides widen by 0.1: minX = maxX = 2 becomes 1.9 .. 2.1.
    if (minX == maxX) minX -= 0.1, maxX += 0.1;
    if (minY == maxY) minY -= 0.1, maxY += 0.1;
  }
  const AxesLook axes = points.FitScaleAndLegend(
      painter, AxesKind::Ordination, xTitle, yTitle, minX, minY, maxX, maxY, width, height, scale_,
      legendPlace,
      [&](const PlotScale& scale, const AxesLook& look) {
        return OrdinationAxesBands(painter, scale, look, minX, minY, maxX, maxY);
      },
      legend_);
  extent_ = PlotExtent(scale_);
  // Empty when (0, 0) does not map to a pixel, which suppresses the size line.
  origin_ = DataToPixel(scale_, 0, 0);

  DrawOrdinationAxes(painter, scale_, axes, width, height, minX, minY, maxX, maxY,
                     points.MarkerBoxes(scale_));
  points.DrawOutlines(painter, scale_);
  points.DrawPoints(painter, scale_);
  points.DrawMeans(painter, scale_);
  groupMeans_ = points.means();
  groupMeanRadius_ = points.meanRadius();
  if (kind_ == OrdinationKind::RelativeWarp && sizeSlope) DrawSizeLine(painter);
  // Drawn last, so the legend's box covers anything beneath it.
  points.DrawLegend(painter, legend_);
  drawn_ = true;
}

void OrdinationPlot::DrawSizeLine(QPainter& painter) {
  // The line runs from the origin only toward positive x, to x = max_x at height max_x times the
  // slope.
  const auto end = DataToPixel(scale_, scale_.max_x, scale_.max_x * *sizeSlope);
  if (!origin_ || !end) return;
  painter.setPen(PlotPenOf(options_.Size()));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(*origin_, *end);
}

} // namespace plexwarp
