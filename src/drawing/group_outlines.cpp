/*
 * Turns ordination scores into per-group geometry and draws it. GroupPoints splits the scores by
 * group; GroupEllipseOutlines, GroupHulls and GroupMeanPoints each return one entry per group at
 * the same index, in data coordinates. IncludeOutlines widens the plot limits before a scale is
 * set, and the draw functions map each point through DataToPixel and colour it by that index
 * through GroupStyleOf, so the group order must match throughout.
 */
#include "drawing/group_outlines.h"

#include <QPolygon>
#include <cmath>

#include "drawing/group_markers.h"
#include "drawing/pen_styles.h"
#include "drawing/plot_markers.h"

namespace plexwarp {

namespace {

// Corners of an ellipse's outline: smooth at any window size.
constexpr int kEllipseCorners = 120;

} // namespace

std::vector<std::vector<Tcoords>>
GroupPoints(const std::vector<double>& x, const std::vector<double>& y, const Grouping& grouping) {
  // One list per group, so a group without finite points still keeps its slot.
  std::vector<std::vector<Tcoords>> points(static_cast<size_t>(grouping.nGroups()));
  // Stops at the shortest input. Each groupOf value is used as an index unchecked, so it must lie
  // in 0 .. nGroups() - 1.
  const size_t n = std::min({x.size(), y.size(), grouping.groupOf.size()});
  for (size_t i = 0; i < n; ++i)
    if (std::isfinite(x[i]) && std::isfinite(y[i]))
      points[static_cast<size_t>(grouping.groupOf[i])].push_back({x[i], y[i]});
  return points;
}

std::vector<std::vector<Tcoords>>
GroupEllipseOutlines(const std::vector<std::vector<Tcoords>>& groupPoints) {
  std::vector<std::vector<Tcoords>> outlines;
  for (const std::vector<Tcoords>& points : groupPoints)
    outlines.push_back(
        EllipseOutline(ConfidenceEllipse(points, kGroupEllipseLevel), kEllipseCorners));
  return outlines;
}

std::vector<std::vector<Tcoords>> GroupHulls(const std::vector<std::vector<Tcoords>>& groupPoints) {
  std::vector<std::vector<Tcoords>> hulls;
  for (const std::vector<Tcoords>& points : groupPoints)
    hulls.push_back(ConvexHull(points));
  return hulls;
}

void IncludeOutlines(const std::vector<std::vector<Tcoords>>& outlines, double& minX, double& minY,
                     double& maxX, double& maxY) {
  for (const std::vector<Tcoords>& outline : outlines)
    for (const Tcoords& p : outline) {
      // Non-finite points are skipped so they cannot turn the limits into NaN or infinity; the
      // caller's starting limits are only ever widened.
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
}

void DrawGroupOutlines(QPainter& painter, const PlotScale& scale,
                       const std::vector<std::vector<Tcoords>>& outlines, int width) {
  painter.setBrush(Qt::NoBrush);
  for (size_t g = 0; g < outlines.size(); ++g) {
    QPolygon polygon;
    for (const Tcoords& p : outlines[g])
      if (const auto pixel = DataToPixel(scale, p.x, p.y)) polygon << *pixel;
    // Empty outlines, such as those of groups with fewer than three points, and single points draw
    // nothing.
    if (polygon.size() < 2) continue;
    painter.setPen(PlotPen(GroupStyleOf(static_cast<int>(g)).color, width, 0));
    // drawPolygon closes back to the first point; the brush was cleared above, so the outline
    // stays unfilled.
    painter.drawPolygon(polygon);
  }
}

std::vector<std::optional<Tcoords>>
GroupMeanPoints(const std::vector<std::vector<Tcoords>>& groupPoints) {
  std::vector<std::optional<Tcoords>> means;
  for (const std::vector<Tcoords>& points : groupPoints)
    means.push_back(points.empty() ? std::nullopt : std::optional<Tcoords>(MeanPoint(points)));
  return means;
}

void DrawGroupMeans(QPainter& painter, const PlotScale& scale,
                    const std::vector<std::optional<Tcoords>>& means, int radius, TColor outline,
                    TColor background) {
  for (size_t g = 0; g < means.size(); ++g) {
    if (!means[g]) continue;
    const auto pixel = DataToPixel(scale, means[g]->x, means[g]->y);
    if (!pixel) continue;
    const GroupStyle style = GroupStyleOf(static_cast<int>(g));
    // A disc of the background with an outline sets the mean apart from the points around it,
    // whatever its shape; the plus and the cross are lines in the group's colour on it.
    DrawCircle(painter, *pixel, radius + 3, outline, background);
    const bool lines = style.shape == MarkerShape::Plus || style.shape == MarkerShape::Cross;
    // The plus and the cross ignore fill, so their pen takes the group colour; the other shapes
    // are outlined in `outline` and filled with the group colour.
    DrawShapeMarker(painter, style.shape, *pixel, radius, lines ? style.color : outline,
                    style.color);
  }
}

} // namespace plexwarp
