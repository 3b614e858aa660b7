#include "drawing/ordination_plot.h"

#include <QPainter>
#include <algorithm>

#include "drawing/group_legend.h"
#include "drawing/group_markers.h"
#include "drawing/group_outlines.h"
#include "drawing/pen_styles.h"
#include "drawing/plot_axes.h"
#include "drawing/plot_look.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_text.h"
#include "options/ordination_plot_options.h"
#include "options/settings_store.h"

namespace plexwarp {

void OrdinationPlot::PlotProc(QPainter& painter, int width, int height, bool) {
  drawn_ = false;
  legend_ = {};
  groupMeans_.clear();
  groupMeanRadius_ = 0;
  const size_t n = std::min(x.size(), y.size());
  if (n == 0) {
    painter.fillRect(0, 0, width, height, options_.BackgroundColor());
    if (!notice.isEmpty())
      DrawPlotNotice(painter, QRect(0, 0, width, height), notice, ToTColor(options_.Axes().color));
    return;
  }
  double minX = *std::min_element(x.begin(), x.begin() + n);
  double maxX = *std::max_element(x.begin(), x.begin() + n);
  double minY = *std::min_element(y.begin(), y.begin() + n);
  double maxY = *std::max_element(y.begin(), y.begin() + n);
  std::vector<std::vector<Tcoords>> groupPoints, ellipses;
  if (HasGroups()) {
    groupPoints = GroupPoints(x, y, groups);
    groupMeans_ = GroupMeanPoints(groupPoints);
    // The ellipses reach beyond the points: the plot makes room for them.
    if (options_.GroupEllipses()) {
      ellipses = GroupEllipseOutlines(groupPoints);
      IncludeOutlines(ellipses, minX, minY, maxX, maxY);
    }
  }
  // The partial warp plot widens a range of one value; the relative warp plot keeps the limits
  // and the scale counts its range as 10, so such points lie on the left or top margin line.
  if (kind_ == OrdinationKind::PartialWarp) {
    if (minX == maxX) minX -= 0.1, maxX += 0.1;
    if (minY == maxY) minY -= 0.1, maxY += 0.1;
  }
  AxesLook axes = AxesLookOf(options_);
  axes.xTitle = xTitle;
  axes.yTitle = yTitle;
  scale_.xMargin = options_.xMargin();
  scale_.yMargin = options_.yMargin();
  scale_.centred = true;
  FitAxesMargins(painter, AxesKind::Ordination, axes, minX, minY, maxX, maxY, scale_);
  SetPlotScale(scale_, minX, minY, maxX, maxY, width, height);
  extent_ = PlotExtent(scale_);
  origin_ = DataToPixel(scale_, 0, 0);

  DrawOrdinationAxes(painter, scale_, axes, width, height, minX, minY, maxX, maxY);
  if (HasGroups() && options_.GroupHulls())
    DrawGroupOutlines(painter, scale_, GroupHulls(groupPoints), 1);
  if (HasGroups()) DrawGroupOutlines(painter, scale_, ellipses, 2);
  DrawPoints(painter);
  if (HasGroups() && options_.GroupMeans()) {
    const int r = std::max(options_.radius(), 1);
    groupMeanRadius_ = std::max(2 * r, r + 3);
    DrawGroupMeans(painter, scale_, groupMeans_, groupMeanRadius_, ToTColor(options_.Axes().color));
  }
  if (kind_ == OrdinationKind::RelativeWarp && sizeSlope) DrawSizeLine(painter);
  if (HasGroups()) DrawLegend(painter, minX, minY, maxX, maxY);
  drawn_ = true;
}

bool OrdinationPlot::HasGroups() const {
  return groups.nGroups() > 0 && groups.groupOf.size() == std::min(x.size(), y.size());
}

void OrdinationPlot::DrawPoints(QPainter& painter) {
  const MarkerLook look = MarkerLookOf(options_);
  const size_t n = std::min(x.size(), y.size());
  const bool grouped = HasGroups();
  const bool byIdentifier = options_.IdentifierLabels() && identifiers.size() >= n;
  for (size_t i = 0; i < n; ++i) {
    // A score that cannot be placed (not finite) is left out; the others are drawn.
    const auto pixel = DataToPixel(scale_, x[i], y[i]);
    if (!pixel) continue;
    if (grouped) {
      const GroupStyle style = GroupStyleOf(groups.groupOf[i]);
      DrawShapeMarker(painter, style.shape, *pixel, look.radius, style.color,
                      look.PointFill ? std::optional<TColor>(style.color) : std::nullopt);
    } else {
      DrawPointMarker(painter, look, *pixel);
    }
    if (look.LabelPoints) {
      const QFont font = painter.font();
      DrawPointLabel(painter, look, *pixel,
                     byIdentifier ? QString::fromStdString(identifiers[i])
                                  : QString::number(i + 1));
      painter.setFont(font);
    }
  }
}

void OrdinationPlot::DrawLegend(QPainter& painter, double minX, double minY, double maxX,
                                double maxY) {
  const std::vector<LegendEntry> entries = GroupLegendEntries(groups);
  LegendLook look;
  look.radius = std::max(options_.radius(), 4);
  look.text = ToTColor(options_.Axes().color);
  look.background = ToTColor(options_.BackgroundColor());
  const auto topLeft = DataToPixel(scale_, scale_.min_x, scale_.max_y);
  const auto bottomRight =
      DataToPixel(scale_, scale_.min_x + scale_.range_x, scale_.max_y - scale_.range_y);
  if (!topLeft || !bottomRight) return;
  AxesLook axes = AxesLookOf(options_);
  std::vector<QPoint> points;
  for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
    if (const auto pixel = DataToPixel(scale_, x[i], y[i])) points.push_back(*pixel);
  const QRect box =
      PlaceLegend(GroupLegendSize(painter, entries, look), QRect(*topLeft, *bottomRight),
                  OrdinationAxesBands(painter, scale_, axes, minX, minY, maxX, maxY), points);
  DrawGroupLegend(painter, box, entries, look);
  legend_ = box;
}

void OrdinationPlot::DrawSizeLine(QPainter& painter) {
  const auto end = DataToPixel(scale_, scale_.max_x, scale_.max_x * *sizeSlope);
  if (!origin_ || !end) return;
  painter.setPen(PlotPenOf(options_.Size()));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(*origin_, *end);
}

} // namespace plexwarp
