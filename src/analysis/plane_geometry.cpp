/*
 * Turns a group's plotted scores into outlines. ConvexHull sorts and deduplicates the points, then
 * runs two monotone-chain passes into one hull vector. ConfidenceEllipse centres on MeanPoint,
 * forms the 2 x 2 covariance and makes the semi-axes from its eigenvalues. EllipseOutline samples
 * that ellipse into a closed polygon, and only when valid is set.
 */
#include "analysis/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plexwarp {

namespace {

// Positive when o, a, b turn left (counter-clockwise), zero when they are collinear.
double Cross(Tcoords o, Tcoords a, Tcoords b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

} // namespace

std::vector<Tcoords> ConvexHull(std::vector<Tcoords> points) {
  std::sort(points.begin(), points.end(),
            [](Tcoords a, Tcoords b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
  // The sort puts duplicates next to each other; left in, they would count towards the three
  // points a hull needs.
  points.erase(std::unique(points.begin(), points.end(),
                           [](Tcoords a, Tcoords b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  if (points.size() < 3) return points;
  // Up the right side from the lowest point, then down the left side, keeping left turns only.
  std::vector<Tcoords> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t start = hull.size();
    for (size_t k = 0; k < points.size(); ++k) {
      const Tcoords p = pass == 0 ? points[k] : points[points.size() - 1 - k];
      // Popping also on zero drops collinear points from the edges.
      while (hull.size() >= start + 2 && Cross(hull[hull.size() - 2], hull.back(), p) <= 0)
        hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back(); // the last point of a chain starts the other
  }
  return hull;
}

Tcoords MeanPoint(const Tcoords* points, int n) {
  if (n <= 0) return {};
  double mx = 0, my = 0;
  for (int j = 0; j < n; ++j) {
    mx += points[j].x;
    my += points[j].y;
  }
  return {mx / n, my / n};
}

Ellipse ConfidenceEllipse(const std::vector<Tcoords>& points, double level, bool ofMean) {
  Ellipse e;
  const auto n = static_cast<double>(points.size());
  if (points.size() < 3 || !(level > 0 && level < 1)) return e;
  e.centre = MeanPoint(points);
  double sxx = 0, syy = 0, sxy = 0;
  for (const Tcoords& p : points) {
    const double dx = p.x - e.centre.x, dy = p.y - e.centre.y;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  // The sample covariance uses divisor n - 1; for the mean's ellipse it is divided by n as well.
  const double divisor = ofMean ? (n - 1) * n : n - 1;
  sxx /= divisor;
  syy /= divisor;
  sxy /= divisor;
  // The eigenvalues of the 2 x 2 covariance are mean plus half and mean minus half.
  const double mean = (sxx + syy) / 2, half = std::hypot((sxx - syy) / 2, sxy);
  // Level 0.95 gives -2 ln 0.05, about 5.99.
  const double chi2 = -2 * std::log(1 - level);
  e.major = std::sqrt(chi2 * (mean + half));
  // Clamped because rounding can push mean - half slightly below zero.
  e.minor = std::sqrt(chi2 * std::max(0.0, mean - half));
  e.angle = 0.5 * std::atan2(2 * sxy, sxx - syy);
  e.valid = true;
  return e;
}

std::vector<Tcoords> EllipseOutline(const Ellipse& e, int count) {
  std::vector<Tcoords> outline;
  if (!e.valid || count < 3) return outline;
  const double c = std::cos(e.angle), s = std::sin(e.angle);
  for (int k = 0; k <= count; ++k) {
    // k % count makes the last point exactly the first one, which closes the outline.
    const double t = 2 * std::numbers::pi * (k % count) / count;
    const double u = e.major * std::cos(t), v = e.minor * std::sin(t);
    outline.push_back({e.centre.x + c * u - s * v, e.centre.y + s * u + c * v});
  }
  return outline;
}

} // namespace plexwarp
