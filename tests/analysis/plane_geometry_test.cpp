/*
 * Checks the plane geometry helpers against values worked out by hand: the convex hull of points
 * with repeats, edge and interior points, and the confidence ellipse of four points on the axes of
 * a turned ellipse, with its outline and the mean point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/plane_geometry.h"

namespace plexwarp {
namespace {

TEST(PlaneGeometry, ConvexHullCornersCounterClockwise) {
  // The centre (1, 1), the edge midpoints (1, 0) and (0, 1), the repeated (2, 2) and the inner
  // (1.5, 0.5) must all drop out, leaving the four square corners from (0, 0) counter-clockwise.
  const std::vector<Tcoords> points = {{1, 1}, {0, 0}, {2, 0}, {2, 2},    {0, 2},
                                       {1, 0}, {0, 1}, {2, 2}, {1.5, 0.5}};
  const std::vector<Tcoords> hull = ConvexHull(points);
  const std::vector<Tcoords> expected = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  ASSERT_EQ(hull.size(), expected.size());
  for (size_t k = 0; k < hull.size(); ++k) {
    EXPECT_EQ(hull[k].x, expected[k].x) << k;
    EXPECT_EQ(hull[k].y, expected[k].y) << k;
  }
  // The repeated (1, 1) counts once, so three points give a hull of two corners.
  EXPECT_EQ(ConvexHull({{1, 1}, {1, 1}, {3, 2}}).size(), 2u);
  EXPECT_EQ(ConvexHull({{0, 0}, {1, 1}, {2, 2}}).size(), 2u); // collinear: the two ends
}

TEST(PlaneGeometry, EllipseOfRotatedPoints) {
  // Four points on the axes of an ellipse with semi-axes 2 and 1, turned by 30 degrees: the
  // covariance (divisor 3) has eigenvalues 8/3 and 2/3 along those axes.
  const double turn = std::numbers::pi / 6, c = std::cos(turn), s = std::sin(turn);
  // Each (u, v) is turned by 30 degrees and then moved to (5, -1), which is where the expected
  // centre and angle below come from.
  std::vector<Tcoords> points;
  for (const auto& [u, v] : {std::pair{2.0, 0.0}, {-2.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}})
    points.push_back({5 + c * u - s * v, -1 + s * u + c * v});
  const Ellipse e = ConfidenceEllipse(points, 0.95);
  ASSERT_TRUE(e.valid);
  const double chi2 = 5.991464547107979; // chi-square, 2 degrees of freedom, 0.95
  EXPECT_NEAR(e.centre.x, 5, 1e-12);
  EXPECT_NEAR(e.centre.y, -1, 1e-12);
  // Worked: sqrt(5.9915 * 8 / 3) is about 3.997 and sqrt(5.9915 * 2 / 3) about 1.999.
  EXPECT_NEAR(e.major, std::sqrt(chi2 * 8 / 3), 1e-12);
  EXPECT_NEAR(e.minor, std::sqrt(chi2 * 2 / 3), 1e-12);
  EXPECT_NEAR(e.angle, turn, 1e-12);
  // For these four points the ellipse with the third argument true is expected at half the major
  // semi-axis, a factor 1 / sqrt(4).
  const Ellipse mean = ConfidenceEllipse(points, 0.95, true);
  EXPECT_NEAR(mean.major, e.major / 2, 1e-12);
  const std::vector<Tcoords> outline = EllipseOutline(e, 8);
  // Asking for 8 segments gives 9 points, and the first lies a full major semi-axis from the
  // centre (5, -1).
  ASSERT_EQ(outline.size(), 9u);
  EXPECT_NEAR(std::hypot(outline[0].x - 5, outline[0].y + 1), e.major, 1e-12);
  // Two points give no valid ellipse.
  EXPECT_FALSE(ConfidenceEllipse({{0, 0}, {1, 1}}).valid);
  EXPECT_EQ(MeanPoint({}).x, 0);
  // (2 + -4) / 2 = -1.
  EXPECT_EQ(MeanPoint({{1, 2}, {3, -4}}).y, -1);
}

} // namespace
} // namespace plexwarp
