#pragma once
// Plain geometry of points in the plane for the group outlines of the ordination plots: the
// convex hull and the 95 % ellipse of a group's scores.
#include <vector>

#include "core/coords.h"

namespace plexwarp {

// The corners of the convex hull, counter-clockwise from the lowest-leftmost point, without
// collinear points on its edges (monotone chain). Fewer than three distinct points: those points.
std::vector<Tcoords> ConvexHull(std::vector<Tcoords> points);

// The mean of the n points from `points` (their centroid); (0, 0) for none.
Tcoords MeanPoint(const Tcoords* points, int n);
inline Tcoords MeanPoint(const std::vector<Tcoords>& points) {
  return MeanPoint(points.data(), static_cast<int>(points.size()));
}

struct Ellipse {
  Tcoords centre;
  double major = 0, minor = 0; // semi-axes
  double angle = 0;            // of the major axis to the x axis, radians in (-pi/2, pi/2]
  bool valid = false;          // false for fewer than three points
};

// The ellipse that holds `level` (0..1) of a bivariate normal distribution with the points' mean
// and covariance (divisor n - 1): semi-axes sqrt(-2 ln(1 - level) * eigenvalue), the quantile of
// chi-square with two degrees of freedom. With `ofMean` the covariance is divided by n: the
// confidence ellipse of the mean.
Ellipse ConfidenceEllipse(const std::vector<Tcoords>& points, double level = 0.95,
                          bool ofMean = false);

// Points around the ellipse (count of them, the first repeated at the end) to draw it.
std::vector<Tcoords> EllipseOutline(const Ellipse& ellipse, int count);

} // namespace plexwarp
