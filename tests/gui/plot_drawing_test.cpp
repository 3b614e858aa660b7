// The drawing helpers painted by small hand-made plot procedures into images of known size;
// the pixels checked are the ones the mapping and the drawing rules determine.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <chrono>

#include "core/number_format.h"

#include "drawing/pen_styles.h"
#include "drawing/plot_arrow.h"
#include "drawing/plot_axes.h"
#include "drawing/plot_color.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_render.h"
#include "drawing/plot_scale.h"
#include "drawing/plot_surround.h"
#include "plot_window_fixture.h"
#include "windows/vis_marks.h"

namespace plexwarp {
namespace {

constexpr TColor kSurround = 0x0000FFFF;   // yellow
constexpr TColor kBackground = 0x00FFE0C0; // light blue
constexpr TColor kAxes = 0x00000080;       // dark red
constexpr TColor kPoints = 0x00FF0000;     // blue
constexpr TColor kArrow = 0x00008000;      // green

bool Is(const QImage& image, QPoint p, TColor color) {
  return image.pixel(p) == ToQColor(color).rgb();
}

// Counts the pixels of a colour inside a rectangle.
int CountColor(const QImage& image, const QRect& area, TColor color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Is(image, QPoint(x, y), color)) ++count;
  return count;
}

AxesLook Axes(int radius) {
  AxesLook look;
  look.AxesColor = kAxes;
  look.BackgroundColor = kBackground;
  look.radius = radius;
  return look;
}

// An ordination-style plot of two points over -1..3 x -1..1 in a 200 x 160 area with margins 20:
// the factor is 40, the extent 200 x 120, the rest of the area shows the surround colour.
class OrdinationPlot : public PlotPainter {
public:
  explicit OrdinationPlot(int radius) : radius_(radius) {}
  void PlotProc(QPainter& painter, int width, int height, bool) override {
    scale.xMargin = scale.yMargin = 20;
    SetPlotScale(scale, -1, -1, 3, 1, width, height);
    painter.fillRect(0, 0, width, height, ToQColor(PlotSurroundColor()));
    const QSize extent = PlotExtent(scale);
    DrawOrdinationAxes(painter, scale, Axes(radius_), extent.width(), extent.height(), -1, -1, 3,
                       1);
    MarkerLook look;
    look.PointColor = kPoints;
    look.radius = radius_;
    look.LabelPoints = true;
    look.PointFill = true;
    filled = *DataToPixel(scale, 2, 0.5);
    DrawPointMarker(painter, look, filled);
    DrawPointLabel(painter, look, filled, "7");
    look.PointFill = false;
    open = *DataToPixel(scale, -0.5, -0.5);
    DrawPointMarker(painter, look, open);
  }
  PlotScale scale;
  QPoint filled, open;

private:
  int radius_;
};

TEST(PlotDrawingTest, OrdinationAxesMarkersAndSurround) {
  SetPlotSurroundColor(kSurround);
  OrdinationPlot plot(3);
  const QImage image = RenderPlotImage(plot, 200, 160, false);
  ASSERT_EQ(image.size(), QSize(200, 160));
  EXPECT_EQ(PlotExtent(plot.scale), QSize(200, 120));

  // Background inside the extent, surround below it.
  EXPECT_TRUE(Is(image, {150, 110}, kBackground));
  EXPECT_TRUE(Is(image, {199, 119}, kBackground));
  EXPECT_TRUE(Is(image, {10, 121}, kSurround));
  EXPECT_TRUE(Is(image, {199, 159}, kSurround));

  // The vertical axis at x = 0 (pixel 60) from y = -1 (pixel 100) to y = 1 (pixel 20); the
  // horizontal one at y = 0 (pixel 60) from pixel 20 to 180.
  EXPECT_TRUE(Is(image, {60, 40}, kAxes));
  EXPECT_TRUE(Is(image, {60, 95}, kAxes));
  EXPECT_TRUE(Is(image, {30, 60}, kAxes));
  EXPECT_TRUE(Is(image, {175, 60}, kAxes));
  EXPECT_FALSE(Is(image, {60, 110}, kAxes));
  // Step 1: ticks of half-length 3 at x = 1 (pixel 100) and y = 1 (pixel 20).
  EXPECT_TRUE(Is(image, {100, 58}, kAxes));
  EXPECT_TRUE(Is(image, {100, 62}, kAxes));
  EXPECT_FALSE(Is(image, {100, 55}, kAxes));
  EXPECT_TRUE(Is(image, {58, 20}, kAxes));
  EXPECT_TRUE(Is(image, {62, 20}, kAxes));
  EXPECT_FALSE(Is(image, {60, 50}, kAxes) && Is(image, {58, 50}, kAxes));

  // Filled marker at (2, 0.5) = pixel (140, 40), open marker at (-0.5, -0.5) = pixel (40, 80).
  EXPECT_EQ(plot.filled, QPoint(140, 40));
  EXPECT_EQ(plot.open, QPoint(40, 80));
  EXPECT_TRUE(Is(image, {140, 40}, kPoints));
  EXPECT_TRUE(Is(image, {143, 40}, kPoints));
  EXPECT_TRUE(Is(image, {140, 37}, kPoints));
  EXPECT_TRUE(Is(image, {146, 40}, kBackground));
  EXPECT_TRUE(Is(image, {40, 80}, kBackground));
  EXPECT_TRUE(Is(image, {43, 80}, kPoints));
  EXPECT_TRUE(Is(image, {37, 80}, kPoints));
  // The label's top-left corner is (px + r, py - 2r) = (143, 34): dark text right of the marker.
  int dark = 0;
  for (int y = 34; y < 60; ++y)
    for (int x = 145; x < 165; ++x)
      if (qGray(image.pixel(x, y)) < 80) ++dark;
  EXPECT_GT(dark, 3);
  EXPECT_EQ(CountColor(image, QRect(100, 0, 100, 33), 0), 0); // nothing above the label
}

TEST(PlotDrawingTest, RadiusZeroDrawsNoMarkersAndNoTicks) {
  SetPlotSurroundColor(kSurround);
  OrdinationPlot plot(0);
  const QImage image = RenderPlotImage(plot, 200, 160, false);
  EXPECT_TRUE(Is(image, {60, 40}, kAxes)); // the axes themselves remain
  EXPECT_EQ(CountColor(image, QRect(0, 0, 200, 160), kPoints), 0);
  EXPECT_FALSE(Is(image, {100, 59}, kAxes));
  EXPECT_FALSE(Is(image, {59, 20}, kAxes));
}

// Frame axes over 0..12 x -2..4 in 280 x 200 with margins 20: factor 20, the vertical axis along
// x = 0 (pixel 20), the horizontal axis along y = -2 (pixel 140); step 1, every tenth tick long.
TEST(PlotDrawingTest, FrameAxesAlongTheRangeEdgesWithLongTenthTick) {
  FunctionPlot plot([](QPainter& painter, int width, int height, bool) {
    PlotScale scale;
    scale.xMargin = scale.yMargin = 20;
    SetPlotScale(scale, 0, -2, 12, 4, width, height);
    DrawFrameAxes(painter, scale, Axes(3), width, height, 0, -2, 12, 4);
  });
  const QImage image = RenderPlotImage(plot, 280, 200, false);
  EXPECT_TRUE(Is(image, {5, 5}, kBackground));
  EXPECT_TRUE(Is(image, {275, 195}, kBackground));
  EXPECT_TRUE(Is(image, {20, 80}, kAxes));
  EXPECT_TRUE(Is(image, {150, 140}, kAxes));
  EXPECT_FALSE(Is(image, {150, 150}, kAxes));
  // x = 9 (pixel 200): short tick, 137..143; x = 10 (pixel 220): long tick, 134..146.
  EXPECT_TRUE(Is(image, {200, 138}, kAxes));
  EXPECT_FALSE(Is(image, {200, 135}, kAxes));
  EXPECT_TRUE(Is(image, {220, 135}, kAxes));
  EXPECT_TRUE(Is(image, {220, 145}, kAxes));
  // y = 1 (pixel 80): a horizontal tick across the vertical axis.
  EXPECT_TRUE(Is(image, {18, 80}, kAxes));
  EXPECT_TRUE(Is(image, {22, 80}, kAxes));
  EXPECT_FALSE(Is(image, {15, 80}, kAxes));
  // y = 0 (pixel 100) lies inside the range: a frame axis ticks it too, long as the tick that
  // counting starts from.
  EXPECT_TRUE(Is(image, {15, 100}, kAxes));
  EXPECT_TRUE(Is(image, {25, 100}, kAxes));
}

// A frame axis whose range lies on one side of 0 ticks only along itself: none of the multiples
// of the step between 0 and the range (here y = -1 .. -6 above the range -9 .. -6.5).
TEST(PlotDrawingTest, FrameAxesTickOnlyAlongThemselves) {
  FunctionPlot plot([](QPainter& painter, int width, int height, bool) {
    PlotScale scale;
    scale.xMargin = scale.yMargin = 20;
    SetPlotScale(scale, 0, -9, 12, -6.5, width, height);
    DrawFrameAxes(painter, scale, Axes(3), width, height, 0, -9, 12, -6.5);
  });
  const QImage image = RenderPlotImage(plot, 280, 200, false);
  // The vertical axis along x = 0 (pixel 20) starts where three pixels in a row are drawn (a tick
  // across it is one pixel high); nothing is drawn above that.
  int top = 0;
  while (top < 197 && !(Is(image, {20, top}, kAxes) && Is(image, {20, top + 1}, kAxes) &&
                        Is(image, {20, top + 2}, kAxes)))
    ++top;
  ASSERT_GE(top, 20);
  EXPECT_EQ(test::Ink(image, QRect(0, 0, 280, top - 1), kBackground), 0);
}

TEST(PlotDrawingTest, HugeRangesDrawTheAxesWithoutEndlessTicks) {
  FunctionPlot plot([](QPainter& painter, int width, int height, bool) {
    PlotScale scale;
    SetPlotScale(scale, -1e15, -1, 1e15, 1, width, height);
    DrawOrdinationAxes(painter, scale, Axes(3), width, height, -1e15, -1, 1e15, 1);
  });
  const auto start = std::chrono::steady_clock::now();
  const QImage image = RenderPlotImage(plot, 200, 100, false);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // One factor for both axes squeezes y to nothing: the axis y = 0 lies on the top margin.
  EXPECT_TRUE(Is(image, {60, 25}, kAxes));
  EXPECT_TRUE(Is(image, {160, 25}, kAxes));
}

// Ordination axes over -1..3 x -1..1 in 280 x 200 with margins 40: factor 50, x = 0 at pixel 90,
// y = 0 at pixel 90; the ticks of step 1 at x = -1, 1, 2, 3 (pixels 40, 140, 190, 240) and y = 1,
// -1 (pixels 40, 140).
QImage AxesWithText(bool values, bool titles) {
  FunctionPlot plot([&](QPainter& painter, int width, int height, bool) {
    AxesLook look = Axes(3);
    look.TickValues = values;
    look.AxisTitles = titles;
    look.xTitle = QStringLiteral("RW1 (46.0 %)");
    look.yTitle = QStringLiteral("RW2 (20.1 %)");
    PlotScale scale;
    scale.xMargin = scale.yMargin = 40;
    FitAxesMargins(painter, AxesKind::Ordination, look, -1, -1, 3, 1, scale);
    EXPECT_EQ(scale.xMargin, 40) << "wide enough for the titles";
    SetPlotScale(scale, -1, -1, 3, 1, width, height);
    DrawOrdinationAxes(painter, scale, look, width, height, -1, -1, 3, 1);
  });
  return RenderPlotImage(plot, 280, 200, false);
}

TEST(PlotDrawingTest, TickValuesStandBesideTheirTicksAndTitlesBeyondThePlot) {
  const QImage plain = AxesWithText(false, false);
  const QImage text = AxesWithText(true, true);
  // Below the horizontal axis at each x tick, left of the vertical axis at each y tick.
  for (int px : {40, 140, 190, 240}) {
    const QRect value(px - 8, 97, 17, 15);
    EXPECT_GT(test::Ink(text, value, kBackground), 3) << "x value at " << px;
    EXPECT_EQ(test::Ink(plain, value, kBackground), 0) << px;
  }
  for (int py : {40, 140}) {
    const QRect value(60, py - 7, 22, 15);
    EXPECT_GT(test::Ink(text, value, kBackground), 3) << "y value at " << py;
    EXPECT_EQ(test::Ink(plain, value, kBackground), 0) << py;
  }
  // No value where there is no tick: between x = 1 and 2, and at the origin.
  EXPECT_EQ(test::Ink(text, QRect(158, 97, 14, 15), kBackground), 0);
  EXPECT_EQ(test::Ink(text, QRect(92, 97, 10, 15), kBackground), 0);
  // The x title centred below the range (its bottom edge at pixel 140), the y title reading
  // upwards left of it (its left edge at pixel 40), both clear of the plot.
  EXPECT_GT(test::Ink(text, QRect(100, 146, 80, 16), kBackground), 20);
  EXPECT_EQ(test::Ink(plain, QRect(100, 146, 80, 16), kBackground), 0);
  EXPECT_GT(test::Ink(text, QRect(18, 55, 18, 70), kBackground), 20);
  EXPECT_EQ(test::Ink(plain, QRect(18, 55, 18, 70), kBackground), 0);
}

TEST(PlotDrawingTest, TickValuesFollowTheDecimalCharacter) {
  const char saved = DecimalChar();
  SetDecimalChar('.');
  EXPECT_EQ(TickValueText(0.05, 0.01), QStringLiteral("0.05"));
  EXPECT_EQ(TickValueText(0.1 + 0.1 + 0.1, 0.1), QStringLiteral("0.3"));
  EXPECT_EQ(TickValueText(-20, 10), QStringLiteral("-20"));
  FunctionPlot plot([](QPainter& painter, int width, int height, bool) {
    AxesLook look = Axes(3);
    look.TickValues = true;
    PlotScale scale;
    scale.xMargin = scale.yMargin = 40;
    SetPlotScale(scale, -0.1, -0.1, 0.1, 0.1, width, height);
    DrawOrdinationAxes(painter, scale, look, width, height, -0.1, -0.1, 0.1, 0.1);
  });
  const QImage point = RenderPlotImage(plot, 300, 300, false);
  SetDecimalChar(',');
  EXPECT_EQ(TickValueText(0.05, 0.01), QStringLiteral("0,05"));
  const QImage comma = RenderPlotImage(plot, 300, 300, false);
  SetDecimalChar(saved);
  // The values below the horizontal axis (pixel 150) are written anew with the comma.
  const QImage pointValues = point.copy(0, 155, 300, 20), commaValues = comma.copy(0, 155, 300, 20);
  EXPECT_NE(pointValues, commaValues);
  EXPECT_GT(test::Ink(comma, QRect(0, 155, 300, 20), kBackground), 20);
}

// A sequence of 21 frames between two means is one line with its two ends marked and numbered,
// not 21 circles that merge into a band.
TEST(PlotDrawingTest, APathOfFramesIsOneLineWithItsEndsMarked) {
  constexpr TColor kGrey = 0x00808080;
  constexpr TColor kSequence = 0x000000FF;
  PlotScale scale;
  VisMarkLook look;
  look.color = kSequence;
  look.labels.radius = 3;
  look.labels.LabelSize = 12;
  std::vector<Tcoords> frames;
  for (int k = 0; k <= 20; ++k)
    frames.push_back({1 + k * 0.1, 1});
  FunctionPlot plot([&](QPainter& painter, int width, int height, bool) {
    painter.fillRect(0, 0, width, height, ToQColor(kGrey));
    scale.xMargin = scale.yMargin = 20;
    SetPlotScale(scale, 0, 0, 4, 2, width,
                 height); // factor 40: the path from (60, 60) to (140, 60)
    DrawVisPath(painter, scale, look, frames);
  });
  const QImage image = RenderPlotImage(plot, 200, 120, false);
  for (int x = 78; x <= 130; x += 4) // clear of the numbers at the ends
    EXPECT_TRUE(CountColor(image, QRect(x, 59, 1, 3), kSequence) > 0) << x;
  // No circle around the middle frame (100, 60), circles around both ends.
  EXPECT_EQ(CountColor(image, QRect(90, 50, 21, 7), kSequence), 0);
  EXPECT_GT(CountColor(image, QRect(55, 50, 11, 7), kSequence), 0);
  EXPECT_GT(CountColor(image, QRect(135, 50, 11, 7), kSequence), 0);
}

// Whatever the range, the titles keep clear of the tick values, and all of it stays in the
// picture: the axes through the origin put the values of an axis lying on the range's edge
// outside the range, where the title used to be written over them.
TEST(PlotDrawingTest, TitlesKeepClearOfTheValuesAndEverythingFitsThePicture) {
  struct Case {
    const char* what;
    AxesKind kind;
    double minX, minY, maxX, maxY;
  };
  const std::vector<Case> cases = {
      {"origin in the middle", AxesKind::Ordination, -1, -1, 3, 1},
      {"vertical axis on the left edge", AxesKind::Ordination, 0, -0.2, 0.3, 0.25},
      {"horizontal axis on the bottom edge", AxesKind::Ordination, -0.3, 0, 0.3, 0.2},
      {"origin in the lower left corner", AxesKind::Ordination, 0, 0, 12, 8},
      {"wide values on the left edge", AxesKind::Ordination, 0, -1500, 40, 1500},
      {"frame axes", AxesKind::Frame, -1, -7.3, 4, -6.1},
  };
  for (const Case& c : cases) {
    QImage image(300, 240, QImage::Format_ARGB32);
    QPainter painter(&image);
    AxesLook look = Axes(3);
    look.TickValues = look.AxisTitles = true;
    look.xTitle = QStringLiteral("RW1 (46.0 %)");
    look.yTitle = QStringLiteral("RW2 (20.1 %)");
    PlotScale scale;
    scale.xMargin = scale.yMargin = 10;
    scale.centred = true;
    FitAxesScale(painter, c.kind, look, c.minX, c.minY, c.maxX, c.maxY, image.width(),
                 image.height(), scale);
    const AxesTextBoxes boxes =
        AxesTextOf(painter, c.kind, scale, look, c.minX, c.minY, c.maxX, c.maxY);
    ASSERT_FALSE(boxes.values.empty()) << c.what;
    ASSERT_FALSE(boxes.xTitle.isEmpty()) << c.what;
    ASSERT_FALSE(boxes.yTitle.isEmpty()) << c.what;
    for (const QRect& value : boxes.values) {
      EXPECT_FALSE(value.intersects(boxes.xTitle)) << c.what;
      EXPECT_FALSE(value.intersects(boxes.yTitle)) << c.what;
      EXPECT_TRUE(image.rect().contains(value)) << c.what;
    }
    EXPECT_TRUE(image.rect().contains(boxes.xTitle)) << c.what;
    EXPECT_TRUE(image.rect().contains(boxes.yTitle)) << c.what;
  }
}

// An axis that the plot's common step would tick once or not at all gets a finer step of its
// own: the variance plot with the uniform component spans ln BE from -1 and ln Var over a
// fraction of a unit.
TEST(PlotDrawingTest, ANarrowAxisGetsAFinerStepAndItsValuesTheirDecimals) {
  PlotScale scale;
  FunctionPlot plot([&](QPainter& painter, int width, int height, bool) {
    FitAxesScale(painter, AxesKind::Frame, Axes(3), -1, -7.35, 4, -6.95, width, height, scale);
    DrawFrameAxes(painter, scale, Axes(3), width, height, -1, -7.35, 4, -6.95);
  });
  const QImage image = RenderPlotImage(plot, 400, 300, false);
  // The ticks across the vertical axis: rows where the axis colour reaches 2 pixels left of it.
  const QPoint top = *DataToPixel(scale, -1, -6.95), bottom = *DataToPixel(scale, -1, -7.35);
  int ticks = 0;
  for (int y = top.y(); y <= bottom.y(); ++y)
    ticks += Is(image, {top.x() - 2, y}, kAxes);
  EXPECT_EQ(ticks, 4); // -7.3, -7.2, -7.1, -7.0
  EXPECT_EQ(TickValueText(-7.2, 0.1), QStringLiteral("-7.2"));
  EXPECT_EQ(TickValueText(0.004, 0.001), QStringLiteral("0.004"));
}

// The values of the axes through the origin are not written under a point's marker.
TEST(PlotDrawingTest, TickValuesUnderAPointAreLeftOut) {
  QImage image(280, 200, QImage::Format_ARGB32);
  QPainter painter(&image);
  AxesLook look = Axes(3);
  look.TickValues = true;
  PlotScale scale;
  scale.xMargin = scale.yMargin = 40;
  SetPlotScale(scale, -1, -1, 3, 1, 280, 200);
  const AxesTextBoxes all = AxesTextOf(painter, AxesKind::Ordination, scale, look, -1, -1, 3, 1);
  ASSERT_FALSE(all.values.empty());
  const QRect marker(all.values.front().center() - QPoint(4, 4), QSize(9, 9));
  const AxesTextBoxes clear =
      AxesTextOf(painter, AxesKind::Ordination, scale, look, -1, -1, 3, 1, {marker});
  EXPECT_EQ(clear.values.size(), all.values.size() - 1);
  for (const QRect& value : clear.values)
    EXPECT_FALSE(value.intersects(marker));
}

// The numbers and arrows of a sequence lie over the specimens' points and labels: in the
// sequence colour on a white halo, so that a number never runs into what lies below it.
TEST(PlotDrawingTest, SequenceNumbersAndArrowsHaveALightHalo) {
  constexpr TColor kGrey = 0x00808080;
  constexpr TColor kSequence = 0x000000FF; // red
  PlotScale scale;
  VisMarkLook look;
  look.color = kSequence;
  look.labels.radius = 3;
  look.labels.LabelSize = 12;
  FunctionPlot plot([&](QPainter& painter, int width, int height, bool) {
    painter.fillRect(0, 0, width, height, ToQColor(kGrey));
    scale.xMargin = scale.yMargin = 20;
    SetPlotScale(scale, 0, 0, 4, 2, width, height); // factor 40
    DrawVisSequence(painter, scale, look, {{1, 1}, {3, 1}});
  });
  const QImage image = RenderPlotImage(plot, 200, 120, false);
  // Frame 1 at pixel (60, 60): its number's box starts at (63, 54); its glyph reaches right of
  // the frame's circle (radius 5).
  const QRect number(63, 54, 14, 18);
  EXPECT_GT(CountColor(image, QRect(66, 54, 12, 18), kSequence), 3);
  EXPECT_GT(CountColor(image, number.adjusted(-2, -2, 2, 2), 0x00FFFFFF), 10);
  // The arrow from (60, 60) to (140, 60): red on the line, white right beside it.
  EXPECT_TRUE(Is(image, {100, 60}, kSequence));
  EXPECT_TRUE(Is(image, {100, 59}, 0x00FFFFFF) || Is(image, {100, 61}, 0x00FFFFFF));
  EXPECT_TRUE(Is(image, {100, 50}, kGrey));
}

struct ArrowCase {
  const char* what;
  QPoint from, to;
  double maxHead;
  std::vector<QPoint> barbEnds; // empty: no head
};

TEST(PlotDrawingTest, ArrowHeadsFollowLengthAndMaximum) {
  const ArrowCase cases[] = {
      // Length 100: head min(25, 15) = 15; barbs at 8pi/7 and 6pi/7 from the direction.
      {"head limited to 15", {20, 100}, {120, 100}, 15, {{106, 107}, {106, 93}}},
      {"quarter of the length", {20, 100}, {120, 100}, 30, {{97, 111}, {97, 89}}},
      // Pointing up: angle pi/2.
      {"upwards", {100, 120}, {100, 20}, 15, {{93, 34}, {107, 34}}},
      {"length 12 has no head", {20, 50}, {32, 50}, 30, {}},
      {"maximum of 3 gives no head", {20, 100}, {120, 100}, 3, {}},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    FunctionPlot plot([&](QPainter& painter, int width, int height, bool) {
      painter.fillRect(0, 0, width, height, Qt::white);
      DrawArrow(painter, 1, 0, kArrow, c.maxHead, c.from.x(), c.from.y(), c.to.x(), c.to.y());
    });
    const QImage image = RenderPlotImage(plot, 160, 160, false);
    EXPECT_TRUE(Is(image, c.to, kArrow));
    EXPECT_TRUE(Is(image, (c.from + c.to) / 2, kArrow));
    for (const QPoint& end : c.barbEnds)
      EXPECT_TRUE(Is(image, end, kArrow)) << end.x() << "," << end.y();
    if (c.barbEnds.empty()) {
      // Only the line itself: every arrow pixel lies on it.
      const QRect box = QRect(c.from, c.to).normalized().adjusted(-30, -30, 30, 30);
      const int onLine = CountColor(image, QRect(c.from, c.to).normalized(), kArrow);
      EXPECT_EQ(CountColor(image, box.intersected(image.rect()), kArrow), onLine);
    }
  }
}

TEST(PlotDrawingTest, ColoursAndPenStyles) {
  EXPECT_EQ(ToQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
  EXPECT_EQ(ToTColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040);
  EXPECT_EQ(ToQColor(255), QColor(Qt::red));
  EXPECT_EQ(ToQColor(0x8000), QColor(0, 0x80, 0));
  // System colours as other programs store them: button face with either flag.
  const QColor face = QGuiApplication::palette().color(QPalette::Window);
  EXPECT_EQ(ToQColor(static_cast<TColor>(0x8000000Fu)), face);
  EXPECT_EQ(ToQColor(static_cast<TColor>(0xFF00000Fu)), face);

  const char* names[] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
  const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                 Qt::DashDotDotLine};
  ASSERT_EQ(PenStyleNames().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(PenStyleNames()[static_cast<size_t>(i)].name, names[i]);
    EXPECT_EQ(PenStyleOf(i), styles[i]);
    EXPECT_EQ(PenStyleOrdinal(names[i]), i);
    EXPECT_EQ(PenStyleName(i), names[i]);
  }
  EXPECT_EQ(PenStyleOrdinal("dash"), -1);
  EXPECT_EQ(PenStyleOf(7), Qt::SolidLine);
  EXPECT_EQ(PlotPen(0, 0, 1).widthF(), 0.0); // the thinnest line
}

} // namespace
} // namespace plexwarp
