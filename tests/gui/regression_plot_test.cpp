// The regression plot: the specimens at their value and regression score over frame axes, the
// fitted line through (mean, 0) with its slope, the groups in their colours, the notice, nothing
// without data, and the pixel column of a value for picking.
#include <QImage>
#include <gtest/gtest.h>

#include "analysis/grouping.h"
#include "core/number_format.h"
#include "drawing/group_markers.h"
#include "drawing/group_outlines.h"
#include "drawing/plot_render.h"
#include "drawing/regression_plot.h"
#include "gui_test_support.h"
#include "options/regression_plot_options.h"
#include "plot_window_fixture.h"

namespace plexwarp {
namespace {

using test::Is;

constexpr TColor kBackground = 0x00FFFFFF;
constexpr TColor kAxes = 0x00000000;
constexpr TColor kPoints = 0x000000FF;
constexpr TColor kLine = 0x00008000;

// Five specimens on a rising line with scatter; the variable does not go through 0.
class RegressionPlotTest : public ::testing::Test {
protected:
  RegressionPlotTest() {
    options.setRadius(3);
    options.setPointFill(true);
    options.setLabelPoints(false);
    options.setPointColor(ToQColor(kPoints));
    options.setBackgroundColor(ToQColor(kBackground));
    options.setAxes({ToQColor(kAxes), 1, Qt::SolidLine});
    options.setFitLine({ToQColor(kLine), 1, Qt::SolidLine});
    options.setGroupEllipses(false);
    options.setGroupMeans(false);
    plot.values = {5.0, 5.2, 5.4, 5.6, 5.8};
    plot.scores = {-0.25, -0.05, 0.02, 0.12, 0.2};
    plot.mean = 5.4;
    plot.slope = 0.5;
    plot.xTitle = QStringLiteral("log centroid size");
    plot.yTitle = QStringLiteral("Regression score");
  }
  QImage Render() { return RenderPlotImage(plot, 500, 400, false); }
  QPoint Pixel(double x, double y) const { return *DataToPixel(plot.scale(), x, y); }

  const test::ScratchSettings settings;
  RegressionPlotOptions options;
  RegressionPlot plot{options};
};

TEST_F(RegressionPlotTest, PointsOverFrameAxesAlongTheEdgesOfTheRange) {
  const QImage image = Render();
  ASSERT_TRUE(plot.drawn());
  // The range is that of the values and of the scores with the line's ends (-0.2 and 0.2),
  // 4 % of each range wider on every side, so that no point sits on an axis.
  EXPECT_DOUBLE_EQ(plot.scale().min_x, 5.0 - 0.032);
  EXPECT_DOUBLE_EQ(plot.scale().max_x, 5.8 + 0.032);
  EXPECT_DOUBLE_EQ(plot.scale().min_y, -0.25 - 0.018);
  EXPECT_DOUBLE_EQ(plot.scale().max_y, 0.2 + 0.018);
  // Each axis spans the area inside the margins with its own factor.
  const PlotScale& scale = plot.scale();
  EXPECT_FALSE(scale.equalAspect);
  EXPECT_NE(scale.FactX, scale.FactY);
  const double left = scale.min_x, top = scale.max_y, right = 5.832, bottom = -0.268;
  EXPECT_EQ(Pixel(left, top), QPoint(scale.xMargin, scale.yMargin));
  EXPECT_EQ(Pixel(right, bottom), QPoint(500 - scale.xMargin, 400 - scale.yMargin));
  EXPECT_EQ(plot.plotExtent(), QSize(500, 400));
  for (size_t i = 0; i < plot.values.size(); ++i) {
    const QPoint p = Pixel(plot.values[i], plot.scores[i]);
    // The pixel is where the scale says: counted from the left edge of the range.
    EXPECT_EQ(p.x() - Pixel(left, 0).x(),
              static_cast<int>(RoundHalfEven(plot.scale().FactX * (plot.values[i] - left))))
        << i;
    EXPECT_TRUE(Is(image, p + QPoint(1, 0), kPoints)) << i;
    EXPECT_GE(p.x() - Pixel(left, 0).x(), options.radius() + 2) << i;
    EXPECT_GE(Pixel(0, bottom).y() - p.y(), options.radius() + 2) << i;
  }
  // The axes lie along the left and bottom edges of the range, not through 0.
  const QPoint bottomLeft = Pixel(left, bottom), topRight = Pixel(right, top);
  EXPECT_TRUE(Is(image, QPoint(bottomLeft.x(), (bottomLeft.y() + topRight.y()) / 2), kAxes));
  EXPECT_TRUE(Is(image, QPoint((bottomLeft.x() + topRight.x()) / 2 + 3, bottomLeft.y()), kAxes));
  // The titles are written outside the range: ink below the bottom axis.
  EXPECT_GT(test::Ink(image,
                      QRect(QPoint(bottomLeft.x(), bottomLeft.y() + 8),
                            QPoint(topRight.x(), image.height() - 1)),
                      kBackground),
            50);
}

// A variable of hundreds against scores of hundredths: both axes span the plot, each ticked at
// its own step with its values (one step for both would leave the scores a flat line without
// a value on their axis).
TEST_F(RegressionPlotTest, AVariableOfHundredsAgainstScoresOfHundredths) {
  plot.values = {230, 250, 270, 300};
  plot.scores = {-0.04, -0.01, 0.02, 0.05};
  plot.mean = 262.5;
  plot.slope = 0.001;
  const QImage image = Render();
  const PlotScale& scale = plot.scale();
  EXPECT_EQ(Pixel(scale.min_x, scale.max_y).y(), scale.yMargin);
  EXPECT_EQ(Pixel(scale.min_x, scale.min_y).y(), 400 - scale.yMargin);
  // The values of the vertical axis, left of it (the frame's corner left out).
  const QPoint corner = Pixel(scale.min_x, scale.min_y);
  EXPECT_GT(test::Ink(image,
                      QRect(QPoint(0, scale.yMargin), QPoint(corner.x() - 1, corner.y() - 10)),
                      kBackground),
            100);
  // A tick of the vertical axis at 0.01, and of the horizontal one at 250.
  EXPECT_TRUE(Is(image, Pixel(scale.min_x, 0.01) - QPoint(2, 0), kAxes));
  EXPECT_TRUE(Is(image, Pixel(250, scale.min_y) + QPoint(0, 2), kAxes));
}

TEST_F(RegressionPlotTest, TheFittedLinePassesThroughTheMeanAtZeroWithTheSlope) {
  const QImage image = Render();
  // Its ends are at the smallest and the largest value, on the line.
  ASSERT_TRUE(plot.fitLineStart() && plot.fitLineEnd());
  EXPECT_EQ(*plot.fitLineStart(), Pixel(5.0, 0.5 * (5.0 - 5.4)));
  EXPECT_EQ(*plot.fitLineEnd(), Pixel(5.8, 0.5 * (5.8 - 5.4)));
  EXPECT_TRUE(test::Near(image, Pixel(5.4, 0), kLine));
  for (const double v : {5.1, 5.3, 5.5, 5.7})
    EXPECT_TRUE(test::Near(image, Pixel(v, 0.5 * (v - 5.4)), kLine)) << v;
  // Off the line there is none of its colour: 0.1 above it.
  EXPECT_FALSE(test::Near(image, Pixel(5.3, 0.5 * (5.3 - 5.4) + 0.1), kLine));
  // A steeper slope draws another line, still through (mean, 0).
  plot.slope = -0.25;
  const QImage steeper = Render();
  EXPECT_TRUE(test::Near(steeper, Pixel(5.4, 0), kLine));
  EXPECT_EQ(*plot.fitLineStart(), Pixel(5.0, -0.25 * (5.0 - 5.4)));
  EXPECT_TRUE(test::Near(steeper, Pixel(5.7, -0.075), kLine));
}

TEST_F(RegressionPlotTest, GroupsInTheirColoursAndShapesWithALegend) {
  plot.groups = GroupsFromIdentifiers({"a1", "a2", "b1", "b2", "b3"}, {});
  const QImage image = Render();
  for (size_t i = 0; i < plot.values.size(); ++i)
    EXPECT_TRUE(Is(image, Pixel(plot.values[i], plot.scores[i]), GroupStyleOf(i < 2 ? 0 : 1).color))
        << i;
  EXPECT_FALSE(Is(image, Pixel(5.0, -0.25), kPoints));
  // Groups that do not fit the specimens are not drawn: the plain picture.
  plot.groups.groupOf.pop_back();
  const QImage mismatched = Render();
  plot.groups = {};
  EXPECT_EQ(mismatched, Render());
  EXPECT_TRUE(Is(mismatched, Pixel(5.0, -0.25), kPoints));
}

// The frame holds the groups' ellipses, which reach beyond the points, and the legend covers
// none of them.
TEST_F(RegressionPlotTest, TheRangeHoldsTheGroupsEllipses) {
  plot.values = {5.0, 5.1, 5.2, 5.3, 5.5, 5.6, 5.7, 5.8};
  plot.scores = {-0.2, -0.1, -0.15, -0.05, 0.1, 0.15, 0.05, 0.2};
  plot.groups = GroupsFromIdentifiers({"a1", "a2", "a3", "a4", "b1", "b2", "b3", "b4"}, {});
  options.setGroupEllipses(true);
  Render();
  const PlotScale& scale = plot.scale();
  const std::vector<std::vector<Tcoords>> ellipses =
      GroupEllipseOutlines(GroupPoints(plot.values, plot.scores, plot.groups));
  ASSERT_EQ(ellipses.size(), 2u);
  for (const std::vector<Tcoords>& ellipse : ellipses)
    for (const Tcoords& xy : ellipse) {
      EXPECT_GE(xy.x, scale.min_x);
      EXPECT_LE(xy.x, scale.min_x + scale.range_x);
      EXPECT_GE(xy.y, scale.max_y - scale.range_y);
      EXPECT_LE(xy.y, scale.max_y);
      EXPECT_FALSE(plot.legendRect().contains(Pixel(xy.x, xy.y)));
    }
}

TEST_F(RegressionPlotTest, NothingWithoutDataAndTheNoticeInsteadOfThePlot) {
  const auto blank = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (!Is(image, QPoint(x, y), kBackground)) return false;
    return true;
  };
  plot.values.clear();
  plot.scores.clear();
  EXPECT_TRUE(blank(Render()));
  EXPECT_FALSE(plot.drawn());
  EXPECT_FALSE(plot.fitLineStart());
  EXPECT_FALSE(plot.ValueToPixelX(5.0));
  // A notice takes the place of the plot, with data or without.
  plot.notice = QStringLiteral("The regression needs the consensus.");
  const QImage empty = Render();
  plot.values = {5.0, 5.2, 5.4, 5.6, 5.8};
  plot.scores = {-0.25, -0.05, 0.02, 0.12, 0.2};
  const QImage withData = Render();
  EXPECT_FALSE(plot.drawn());
  EXPECT_EQ(withData, empty);
  EXPECT_GT(test::Ink(empty, QRect(0, 150, 500, 100), kBackground), 50);
}

TEST_F(RegressionPlotTest, ThePixelColumnOfAValueAndBack) {
  EXPECT_FALSE(plot.PixelXToValue(100));
  Render();
  for (const double v : {5.0, 5.25, 5.8}) {
    const std::optional<int> px = plot.ValueToPixelX(v);
    ASSERT_TRUE(px) << v;
    EXPECT_EQ(*px, Pixel(v, 0).x());
    EXPECT_NEAR(*plot.PixelXToValue(*px), v, 0.5 / plot.scale().FactX) << v;
  }
  EXPECT_EQ(plot.ValueToPixelX(5.0), plot.fitLineStart()->x());
}

} // namespace
} // namespace plexwarp
