#include "drawing/specimen_scatter.h"

#include <algorithm>

#include "drawing/group_legend.h"
#include "drawing/group_markers.h"
#include "drawing/group_outlines.h"
#include "drawing/plot_look.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_text.h"
#include "options/ordination_plot_options.h"
#include "options/settings_store.h"

namespace plexwarp {

SpecimenScatter::SpecimenScatter(const std::vector<double>& x, const std::vector<double>& y,
                                 const Grouping& groups,
                                 const std::vector<std::string>& identifiers,
                                 const OrdinationPlotOptions& options)
    : x_(x), y_(y), groups_(groups), identifiers_(identifiers), options_(options),
      n_(std::min(x.size(), y.size())),
      grouped_(groups.nGroups() > 0 && groups.groupOf.size() == n_) {}

void SpecimenScatter::DrawBlank(QPainter& painter, int width, int height,
                                const QString& notice) const {
  painter.fillRect(0, 0, width, height, options_.BackgroundColor());
  if (!notice.isEmpty())
    DrawPlotNotice(painter, QRect(0, 0, width, height), notice, ToTColor(options_.Axes().color));
}

void SpecimenScatter::Prepare(double& minX, double& minY, double& maxX, double& maxY) {
  minX = *std::min_element(x_.begin(), x_.begin() + n_);
  maxX = *std::max_element(x_.begin(), x_.begin() + n_);
  minY = *std::min_element(y_.begin(), y_.begin() + n_);
  maxY = *std::max_element(y_.begin(), y_.begin() + n_);
  groupPoints_.clear();
  ellipses_.clear();
  means_.clear();
  meanRadius_ = 0;
  if (!grouped_) return;
  groupPoints_ = GroupPoints(x_, y_, groups_);
  means_ = GroupMeanPoints(groupPoints_);
  // The ellipses reach beyond the points: the plot makes room for them.
  if (options_.GroupEllipses()) {
    ellipses_ = GroupEllipseOutlines(groupPoints_);
    IncludeOutlines(ellipses_, minX, minY, maxX, maxY);
  }
}

AxesLook SpecimenScatter::FitScale(QPainter& painter, AxesKind kind, const QString& xTitle,
                                   const QString& yTitle, double minX, double minY, double maxX,
                                   double maxY, int width, int height, PlotScale& scale) const {
  AxesLook axes = AxesLookOf(options_);
  axes.xTitle = xTitle;
  axes.yTitle = yTitle;
  scale.xMargin = options_.xMargin();
  scale.yMargin = options_.yMargin();
  scale.centred = true;
  FitAxesMargins(painter, kind, axes, minX, minY, maxX, maxY, scale);
  SetPlotScale(scale, minX, minY, maxX, maxY, width, height);
  return axes;
}

void SpecimenScatter::DrawOutlines(QPainter& painter, const PlotScale& scale) const {
  if (!grouped_) return;
  if (options_.GroupHulls()) DrawGroupOutlines(painter, scale, GroupHulls(groupPoints_), 1);
  DrawGroupOutlines(painter, scale, ellipses_, 2);
}

void SpecimenScatter::DrawPoints(QPainter& painter, const PlotScale& scale) const {
  const MarkerLook look = MarkerLookOf(options_);
  const bool byIdentifier = options_.IdentifierLabels() && identifiers_.size() >= n_;
  for (size_t i = 0; i < n_; ++i) {
    // A point that cannot be placed (not finite) is left out; the others are drawn.
    const auto pixel = DataToPixel(scale, x_[i], y_[i]);
    if (!pixel) continue;
    if (grouped_) {
      const GroupStyle style = GroupStyleOf(groups_.groupOf[i]);
      DrawShapeMarker(painter, style.shape, *pixel, look.radius, style.color,
                      look.PointFill ? std::optional<TColor>(style.color) : std::nullopt);
    } else {
      DrawPointMarker(painter, look, *pixel);
    }
    if (look.LabelPoints) {
      const QFont font = painter.font();
      DrawPointLabel(painter, look, *pixel,
                     byIdentifier ? QString::fromStdString(identifiers_[i])
                                  : QString::number(i + 1));
      painter.setFont(font);
    }
  }
}

void SpecimenScatter::DrawMeans(QPainter& painter, const PlotScale& scale) {
  if (!grouped_ || !options_.GroupMeans()) return;
  const int r = std::max(options_.radius(), 1);
  meanRadius_ = std::max(2 * r, r + 3);
  DrawGroupMeans(painter, scale, means_, meanRadius_, ToTColor(options_.Axes().color));
}

QRect SpecimenScatter::DrawLegend(QPainter& painter, const PlotScale& scale,
                                  const std::vector<QRect>& keepClear) const {
  if (!grouped_) return {};
  const std::vector<LegendEntry> entries = GroupLegendEntries(groups_);
  LegendLook look;
  look.radius = std::max(options_.radius(), 4);
  look.text = ToTColor(options_.Axes().color);
  look.background = ToTColor(options_.BackgroundColor());
  const auto topLeft = DataToPixel(scale, scale.min_x, scale.max_y);
  const auto bottomRight =
      DataToPixel(scale, scale.min_x + scale.range_x, scale.max_y - scale.range_y);
  if (!topLeft || !bottomRight) return {};
  std::vector<QPoint> points;
  for (size_t i = 0; i < n_; ++i)
    if (const auto pixel = DataToPixel(scale, x_[i], y_[i])) points.push_back(*pixel);
  const QRect box = PlaceLegend(GroupLegendSize(painter, entries, look),
                                QRect(*topLeft, *bottomRight), keepClear, points);
  DrawGroupLegend(painter, box, entries, look);
  return box;
}

} // namespace plexwarp
