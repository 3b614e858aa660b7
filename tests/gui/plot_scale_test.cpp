// The data-to-pixel mapping, the tick step and the plot extent, degenerate ranges included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/plot_scale.h"

namespace plexwarp {
namespace {

struct ScaleCase {
  const char* what;
  double min_x, min_y, max_x, max_y;
  int width, height, xMargin, yMargin;
  AspectBasis basis;
  double factX, factY;
};

TEST(PlotScaleTest, FactorsFollowTheEqualAspectRule) {
  const ScaleCase cases[] = {
      // Inside the margins 200 x 100; aspect 0.5 equals the range aspect: FactX is kept.
      {"equal aspect keeps FactX", 0, 0, 2, 1, 250, 150, 25, 25, AspectBasis::InsideMargins, 100,
       100},
      {"taller range takes FactY", 0, 0, 2, 2, 250, 150, 25, 25, AspectBasis::InsideMargins, 50,
       50},
      {"wider range takes FactX", 0, 0, 4, 1, 250, 150, 25, 25, AspectBasis::InsideMargins, 50, 50},
      // Range aspect 0.55: above the inner 0.5, below the whole area's 0.6.
      {"inner aspect", 0, 0, 2, 1.1, 250, 150, 25, 25, AspectBasis::InsideMargins, 100 / 1.1,
       100 / 1.1},
      {"whole-area aspect", 0, 0, 2, 1.1, 250, 150, 25, 25, AspectBasis::WholeArea, 100, 100},
      // All points equal: both ranges count as 10.
      {"single point", 3, 4, 3, 4, 250, 150, 25, 25, AspectBasis::InsideMargins, 10, 10},
      // One zero range counts as 10 as well.
      {"zero x range", 1, 0, 1, 2, 250, 150, 25, 25, AspectBasis::InsideMargins, 20, 20},
      // Margins wider than the window keep a plot span of kMinPlotSpan.
      {"margins beyond window", 0, 0, 1, 1, 30, 30, 25, 25, AspectBasis::InsideMargins,
       kMinPlotSpan, kMinPlotSpan},
      {"empty window", 0, 0, 1, 1, 0, 0, 0, 0, AspectBasis::WholeArea, kMinPlotSpan, kMinPlotSpan},
      // Reversed limits are not mirrored.
      {"reversed limits", 2, 0, 0, 1, 250, 150, 25, 25, AspectBasis::InsideMargins, 20, 20},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlotScale scale;
    scale.xMargin = c.xMargin;
    scale.yMargin = c.yMargin;
    SetPlotScale(scale, c.min_x, c.min_y, c.max_x, c.max_y, c.width, c.height, c.basis);
    EXPECT_TRUE(scale.valid);
    EXPECT_DOUBLE_EQ(scale.FactX, c.factX);
    EXPECT_DOUBLE_EQ(scale.FactY, c.factY);
    EXPECT_GT(scale.FactX, 0);
    EXPECT_EQ(scale.FactX, scale.FactY);
  }
}

TEST(PlotScaleTest, DataToPixelAnchorsTopLeftAndRoundsHalfToEven) {
  PlotScale scale;
  SetPlotScale(scale, 0, 0, 200, 100, 250, 150); // factor 1
  ASSERT_DOUBLE_EQ(scale.FactX, 1);
  const struct {
    double x, y;
    int px, py;
  } cases[] = {
      {0, 100, 25, 25},    // (min_x, max_y) is the top-left corner
      {200, 0, 225, 125},  // (max_x, min_y)
      {2.5, 99.5, 27, 25}, // halves go to the even neighbour: 2.5 -> 2, 0.5 -> 0
      {3.5, 98.5, 29, 27}, // 3.5 -> 4, 1.5 -> 2
      {-10, 110, 15, 15},  // outside the range: outside the plot, not clamped
  };
  for (const auto& c : cases) {
    const auto p = DataToPixel(scale, c.x, c.y);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->x(), c.px) << c.x;
    EXPECT_EQ(p->y(), c.py) << c.y;
  }
}

TEST(PlotScaleTest, PointsThatCannotBePlacedAreLeftOut) {
  PlotScale scale;
  SetPlotScale(scale, 0, 0, 1, 1, 250, 150);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(DataToPixel(scale, nan, 0));
  EXPECT_FALSE(DataToPixel(scale, 0, inf));
  EXPECT_FALSE(DataToPixel(scale, 1e12, 0)); // beyond any device, and beyond 32 bits
  EXPECT_TRUE(DataToPixel(scale, 1, 0));

  PlotScale broken;
  SetPlotScale(broken, nan, 0, 1, 1, 250, 150);
  EXPECT_FALSE(broken.valid);
  EXPECT_FALSE(DataToPixel(broken, 0.5, 0.5));
  EXPECT_TRUE(std::isfinite(broken.FactX));
  EXPECT_EQ(PlotExtent(broken), QSize(50, 50)); // the margins alone
}

TEST(PlotScaleTest, PlotExtentIsTheDrawnAreaWithMargins) {
  PlotScale scale;
  scale.xMargin = 25;
  scale.yMargin = 20;
  SetPlotScale(scale, -1, -1, 1, 0, 400, 300); // inner 350 x 260, factor 175
  EXPECT_EQ(PlotExtent(scale), QSize(25 + 350 + 25, 20 + 175 + 20));
  PlotScale tiny;
  tiny.xMargin = 0;
  tiny.yMargin = 0;
  SetPlotScale(tiny, 0, 0, 1, 1, 0, 0);
  EXPECT_EQ(PlotExtent(tiny), QSize(kMinPlotSpan, kMinPlotSpan));
}

// A centred plot splits what the equal aspect leaves over evenly: the spare pixels on the left
// and the right (above and below) differ by one at most, and the extent stays the drawn area.
TEST(PlotScaleTest, ACentredPlotHasEqualSpareSpaceOnBothSides) {
  const struct {
    const char* what;
    double max_x, max_y;
    int width, height;
    QPoint offset;
  } cases[] = {
      {"taller range: spare across", 1, 2, 400, 300, {110, 0}}, // factor 130: 130 of 350 used
      {"wider range: spare down", 4, 1, 400, 301, {0, 86}},     // factor 87.5: 88 of 261 used
      {"odd spare: the extra pixel on the right", 1, 2, 401, 300, {110, 0}},
      {"equal aspect: nothing spare", 350, 260, 400, 300, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlotScale scale;
    scale.xMargin = 25;
    scale.yMargin = 20;
    scale.centred = true;
    SetPlotScale(scale, 0, 0, c.max_x, c.max_y, c.width, c.height);
    const QPoint topLeft = *DataToPixel(scale, 0, c.max_y);
    const QPoint bottomRight = *DataToPixel(scale, c.max_x, 0);
    EXPECT_EQ(topLeft, QPoint(25, 20) + c.offset);
    const int left = topLeft.x() - scale.xMargin, right = c.width - bottomRight.x() - scale.xMargin;
    const int top = topLeft.y() - scale.yMargin,
              bottom = c.height - bottomRight.y() - scale.yMargin;
    EXPECT_GE(right - left, 0);
    EXPECT_LE(right - left, 1);
    EXPECT_GE(bottom - top, 0);
    EXPECT_LE(bottom - top, 1);
    EXPECT_EQ(PlotRect(scale).topLeft(), c.offset);
    EXPECT_EQ(PlotRect(scale).bottomRight(), bottomRight + QPoint(25, 20) - QPoint(1, 1));
  }
  // Not centred: the corner stays at the margins.
  PlotScale anchored;
  SetPlotScale(anchored, 0, 0, 1, 2, 400, 300);
  EXPECT_EQ(*DataToPixel(anchored, 0, 2), QPoint(25, 25));
  EXPECT_EQ(PlotRect(anchored).topLeft(), QPoint(0, 0));
}

TEST(PlotScaleTest, TickStepTable) {
  const struct {
    double dx, dy, step;
  } cases[] = {
      {0.3, 0.3, 0.01}, {0.31, 0, 0.1}, {0, 0.31, 0.1},   {3, 3, 0.1},     {3.01, 0, 1},
      {30, 1, 1},       {1, 30.5, 10},  {300, 0, 10},     {300.5, 0, 100}, {1e9, 0, 100},
      {0, 0, 0.01},     {-5, -5, 0.01}, {0.2, 4000, 100},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TickStep(0, 0, c.dx, c.dy), c.step) << c.dx << " " << c.dy;
}

} // namespace
} // namespace plexwarp
