/*
 * Draws the specimens of a scatter plot from references to the coordinate vectors, grouping,
 * identifiers and options. None of these are copied, so they must outlive the object. Prepare
 * computes the data limits and caches the groups' points, means and ellipses, which later drawing
 * and legend placement read. FitScale or FitScaleAndLegend then fixes the PlotScale that every
 * pixel conversion here uses. Legend placement tries, in order, the user's place, a corner of the
 * range free of axes bands, markers, mean discs and outline pixels, a strip at the right edge, and
 * last PlaceLegend over the marker centres.
 */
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

// n_ is the shorter length, so surplus entries of the longer vector are ignored. grouped_ needs
// one group index per point, so 5 points with a groupOf of 4 entries are drawn ungrouped.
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
  // With n_ of 0 the ranges are empty and the dereferenced end iterators are undefined, hence the
  // header's need for at least one point.
  minX = *std::min_element(x_.begin(), x_.begin() + n_);
  maxX = *std::max_element(x_.begin(), x_.begin() + n_);
  minY = *std::min_element(y_.begin(), y_.begin() + n_);
  maxY = *std::max_element(y_.begin(), y_.begin() + n_);
  // The caches are reset on every call, so a Prepare on ungrouped data leaves no means or ellipses
  // from an earlier grouping.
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
    // The limits are passed by reference and widened here before the scale is fitted.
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
  FitAxesScale(painter, kind, axes, minX, minY, maxX, maxY, width, height, scale);
  return axes;
}

std::vector<QRect> SpecimenScatter::MarkerBoxes(const PlotScale& scale) const {
  // The box reaches one pixel past the marker radius, and a negative radius counts as 0. With
  // radius 3, r is 4 and the box is 9 by 9 around the point's pixel.
  const int r = std::max(options_.radius(), 0) + 1;
  std::vector<QRect> boxes;
  for (size_t i = 0; i < n_; ++i)
    if (const auto pixel = DataToPixel(scale, x_[i], y_[i]))
      boxes.emplace_back(*pixel - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
  return boxes;
}

void SpecimenScatter::DrawOutlines(QPainter& painter, const PlotScale& scale) const {
  if (!grouped_) return;
  // Hulls are recomputed from groupPoints_ at each call, while ellipses come from Prepare's cache.
  // ellipses_ is empty when the option is off, so that call then draws nothing.
  if (options_.GroupHulls()) DrawGroupOutlines(painter, scale, GroupHulls(groupPoints_), 1);
  DrawGroupOutlines(painter, scale, ellipses_, 2);
}

void SpecimenScatter::DrawPoints(QPainter& painter, const PlotScale& scale) const {
  const MarkerLook look = MarkerLookOf(options_);
  // Identifiers label the points only when there is one for every point; otherwise points are
  // numbered from 1.
  const bool byIdentifier = options_.IdentifierLabels() && identifiers_.size() >= n_;
  for (size_t i = 0; i < n_; ++i) {
    // A point that cannot be placed (not finite) is left out; the others are drawn.
    const auto pixel = DataToPixel(scale, x_[i], y_[i]);
    if (!pixel) continue;
    if (grouped_) {
      // groupOf[i] is in range because grouped_ guarantees n_ entries.
      const GroupStyle style = GroupStyleOf(groups_.groupOf[i]);
      DrawShapeMarker(painter, style.shape, *pixel, look.radius, style.color,
                      look.PointFill ? std::optional<TColor>(style.color) : std::nullopt);
    } else {
      DrawPointMarker(painter, look, *pixel);
    }
    if (look.LabelPoints) {
      // The painter's font is saved and restored around each label, so every marker and label
      // starts from the same font.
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
  // The mean marker is at least twice the point radius and at least 3 pixels larger. Radius 2
  // gives max(4, 5) = 5, radius 6 gives 12, and a radius of 0 or less counts as 1, giving 4.
  meanRadius_ = std::max(2 * r, r + 3);
  DrawGroupMeans(painter, scale, means_, meanRadius_, ToTColor(options_.Axes().color),
                 ToTColor(options_.BackgroundColor()));
}

struct SpecimenScatter::LegendSpec {
  std::vector<LegendEntry> entries;
  LegendLook look;
  QSize size;
};

SpecimenScatter::LegendSpec SpecimenScatter::LegendOf(QPainter& painter) const {
  LegendSpec spec;
  spec.entries = GroupLegendEntries(groups_);
  spec.look.radius = std::max(options_.radius(), 4);
  spec.look.text = ToTColor(options_.Axes().color);
  spec.look.background = ToTColor(options_.BackgroundColor());
  spec.size = GroupLegendSize(painter, spec.entries, spec.look);
  return spec;
}

std::vector<QRect> SpecimenScatter::MeanBoxes(const PlotScale& scale) const {
  std::vector<QRect> boxes;
  if (!options_.GroupMeans()) return boxes;
  // The mean markers' discs (DrawMeans, DrawGroupMeans).
  const int r = std::max(options_.radius(), 1);
  // This repeats DrawMeans' radius plus 4 pixels, so it must change with it. Radius 2 gives reach
  // 9 and a 19 by 19 box. Means left empty for groups without points are skipped.
  const int reach = std::max(2 * r, r + 3) + 4;
  for (const std::optional<Tcoords>& mean : means_)
    if (mean)
      if (const auto pixel = DataToPixel(scale, mean->x, mean->y))
        boxes.emplace_back(*pixel - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1));
  return boxes;
}

std::vector<std::vector<QPoint>> SpecimenScatter::OutlinePixels(const PlotScale& scale) const {
  std::vector<std::vector<QPoint>> lines;
  const auto add = [&](const std::vector<std::vector<Tcoords>>& outlines) {
    for (const std::vector<Tcoords>& outline : outlines) {
      std::vector<QPoint> line;
      for (const Tcoords& xy : outline)
        if (const auto pixel = DataToPixel(scale, xy.x, xy.y)) line.push_back(*pixel);
      // Points that cannot be placed drop out, and the rest is closed back to its first point. Two
      // points or fewer stay an open line.
      if (line.size() > 2) line.push_back(line.front()); // closed
      lines.push_back(std::move(line));
    }
  };
  add(ellipses_);
  if (options_.GroupHulls()) add(GroupHulls(groupPoints_));
  return lines;
}

AxesLook SpecimenScatter::FitScaleAndLegend(QPainter& painter, AxesKind kind, const QString& xTitle,
                                            const QString& yTitle, double minX, double minY,
                                            double maxX, double maxY, int width, int height,
                                            PlotScale& scale, std::optional<QPointF> place,
                                            const AxesBands& bands, QRect& legend) {
  // The first fit uses the full width. legend is cleared so an ungrouped plot reports no legend.
  AxesLook axes =
      FitScale(painter, kind, xTitle, yTitle, minX, minY, maxX, maxY, width, height, scale);
  legend = {};
  if (!grouped_) return axes;
  const QSize size = LegendOf(painter).size;
  if (place) {
    legend = LegendAtPlace(size, *place, width, height);
    return axes;
  }
  // A lambda, so it is evaluated again after a refit. It gives an empty QRect when either corner
  // of the range has no pixel.
  const auto range = [&scale]() -> QRect {
    const auto topLeft = DataToPixel(scale, scale.min_x, scale.max_y);
    const auto bottomRight =
        DataToPixel(scale, scale.min_x + scale.range_x, scale.max_y - scale.range_y);
    return topLeft && bottomRight ? QRect(*topLeft, *bottomRight) : QRect();
  };
  // The axes' bands, marker boxes and mean boxes are all taken at the scale as it stands when
  // called.
  const auto covered = [&] {
    std::vector<QRect> boxes = bands(scale, axes);
    for (const std::vector<QRect>& more : {MarkerBoxes(scale), MeanBoxes(scale)})
      boxes.insert(boxes.end(), more.begin(), more.end());
    return boxes;
  };
  if (const auto corner = FreeLegendCorner(size, range(), covered(), {}, OutlinePixels(scale))) {
    legend = *corner;
    return axes;
  }
  // The plot gives up a strip at its right for the legend, unless too little would be left.
  const int rest = width - LegendStripWidth(size);
  // Width 800 with a 150-pixel strip leaves 650, which is at least 300 and at least 100, so the
  // plot is refitted into 650 pixels. Width 250 with a 100-pixel strip leaves 150, less than 200,
  // so the code falls through.
  if (rest >= 2 * LegendStripWidth(size) && rest >= 100) {
    axes = FitScale(painter, kind, xTitle, yTitle, minX, minY, maxX, maxY, rest, height, scale);
    // range() is called after the refit, so the strip lines up with the new top of the range.
    legend = LegendInStrip(size, width, range().top());
    return axes;
  }
  // The last resort gets only the marker centres and the axes' bands; mean discs and outlines are
  // not passed.
  std::vector<QPoint> points;
  for (const QRect& box : MarkerBoxes(scale))
    points.push_back(box.center());
  legend = PlaceLegend(size, range(), bands(scale, axes), points);
  return axes;
}

void SpecimenScatter::DrawLegend(QPainter& painter, const QRect& box) const {
  if (!grouped_ || box.isEmpty()) return;
  const LegendSpec spec = LegendOf(painter);
  // Only the box's top-left is used. The size comes again from LegendOf with the same painter,
  // matching the size used for placement.
  DrawGroupLegend(painter, QRect(box.topLeft(), spec.size), spec.entries, spec.look);
}

} // namespace plexwarp
