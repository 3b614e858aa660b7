#pragma once
// What an ordination plot draws for each group of specimens besides their markers: the convex
// hull of the group's scores, the ellipse that holds 95 % of a bivariate normal distribution
// with the scores' mean and covariance, and the group mean as a larger marker, each in the
// group's colour (group_markers.h).
#include <QPainter>
#include <optional>
#include <vector>

#include "analysis/grouping.h"
#include "analysis/plane_geometry.h"
#include "drawing/plot_color.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

// Which of them the plot draws.
struct GroupShow {
  bool hulls = false;
  bool ellipses = true;
  bool means = true;
};

// The level of the ellipses.
inline constexpr double kGroupEllipseLevel = 0.95;

// The points (x[i], y[i]) of each group's specimens, in the order of the grouping's names;
// points that are not finite are left out. Needs one group per score.
std::vector<std::vector<Tcoords>>
GroupPoints(const std::vector<double>& x, const std::vector<double>& y, const Grouping& grouping);

// The outline of each group's ellipse in data coordinates (empty for a group of fewer than
// three points).
std::vector<std::vector<Tcoords>>
GroupEllipseOutlines(const std::vector<std::vector<Tcoords>>& groupPoints);

// Widens the limits so that every outline lies inside them.
void IncludeOutlines(const std::vector<std::vector<Tcoords>>& outlines, double& minX, double& minY,
                     double& maxX, double& maxY);

// The closed polygons of the outlines (hulls or ellipses), group g in its colour, `width`
// pixels wide, unfilled.
void DrawGroupOutlines(QPainter& painter, const PlotScale& scale,
                       const std::vector<std::vector<Tcoords>>& outlines, int width);

// The convex hull of each group's points.
std::vector<std::vector<Tcoords>> GroupHulls(const std::vector<std::vector<Tcoords>>& groupPoints);

// The mean of each group's points, where its mean marker goes; none for a group without points.
std::vector<std::optional<Tcoords>>
GroupMeanPoints(const std::vector<std::vector<Tcoords>>& groupPoints);

// Each group's mean (GroupMeanPoints) as its marker of radius `radius`, filled with the group's
// colour and outlined in `outline`, on a disc of `background` outlined in `outline` three pixels
// wider: it stands out from the group's points whatever the marker's shape.
void DrawGroupMeans(QPainter& painter, const PlotScale& scale,
                    const std::vector<std::optional<Tcoords>>& means, int radius, TColor outline,
                    TColor background);

} // namespace plexwarp
