/*
 * Draws plot axes with tick marks. Each public function fills the background and sets the axes
 * pen. DrawAxis then maps the axis line and its ticks through DataToPixel and skips any point that
 * has no pixel. ForEachTick supplies tick values stepping outward from zero in both directions.
 * The two public functions differ only in where the axes are placed.
 */
#include "plots/plot_axes.h"

#include <cmath>

#include "plots/pen_styles.h"

namespace plexwarp {

namespace {

// Ticks at step, 2*step, ... while <= high, then at -step, -2*step, ... while >= low. The
// values are accumulated by repeated addition, as the plots always placed them.
template <typename DrawTick> void ForEachTick(double step, double low, double high, DrawTick draw) {
  // A zero or negative step would never end the loops below; NaN also fails this test.
  if (!(step > 0)) return;
  if (!(high / step <= kMaxTicksPerRun)) return;
  // For example, step 0.5, low -1.2 and high 1.7 give ticks at 0.5, 1.0 and 1.5, then -0.5 and
  // -1.0. Zero gets no tick, and the 10th, 20th and later ticks of each run are long.
  int counter = 1;
  for (double t = step; t <= high; t += step, ++counter)
    draw(t, counter % 10 == 0);
  // The negative run is capped on its own, so a run that is too long on one side still leaves the
  // ticks on the other side.
  if (!(-low / step <= kMaxTicksPerRun)) return;
  counter = 1;
  for (double t = -step; t >= low; t -= step, ++counter)
    draw(t, counter % 10 == 0);
}

void DrawLine(QPainter& painter, std::optional<QPoint> from, std::optional<QPoint> to) {
  if (from && to) painter.drawLine(*from, *to);
}

enum class Direction { Vertical, Horizontal };

// An axis line at the data coordinate `at` across the other coordinate's from..to, with ticks
// at right angles to it for the values of that other coordinate.
void DrawAxis(QPainter& painter, const PlotScale& scale, const AxesLook& look, Direction direction,
              double at, double step, double tickLow, double tickHigh, double from, double to) {
  const bool vertical = direction == Direction::Vertical;
  const auto pixel = [&](double along) {
    return vertical ? DataToPixel(scale, at, along) : DataToPixel(scale, along, at);
  };
  DrawLine(painter, pixel(from), pixel(to));
  // A zero or negative radius keeps the axis line but draws no ticks.
  if (look.radius <= 0) return;
  ForEachTick(step, tickLow, tickHigh, [&](double t, bool tenth) {
    const std::optional<QPoint> p = pixel(t);
    if (!p) return;
    // With a radius of 3, a tick reaches 3 pixels on each side of the axis, and every tenth tick
    // reaches 6.
    const int length = tenth ? 2 * look.radius : look.radius;
    const QPoint across = vertical ? QPoint(length, 0) : QPoint(0, length);
    painter.drawLine(*p - across, *p + across);
  });
}

void FillAndSetPen(QPainter& painter, const AxesLook& look, int width, int height) {
  painter.fillRect(0, 0, width, height, ToQColor(look.BackgroundColor));
  painter.setPen(PlotPen(look.AxesColor, look.AxesWidth, look.AxesStyleOrdinal));
  painter.setBrush(Qt::NoBrush);
}

} // namespace

void DrawOrdinationAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                        int height, double min_x, double min_y, double max_x, double max_y) {
  FillAndSetPen(painter, look, width, height);
  const double step = TickStep(min_x, min_y, max_x, max_y);
  // A product of zero or less means the limits differ in sign or one of them is zero. For example,
  // -2 and 3 give -6, so the x = 0 axis is drawn, while 1 and 3 give 3, so no axis is drawn.
  if (min_x * max_x <= 0)
    DrawAxis(painter, scale, look, Direction::Vertical, 0.0, step, min_y, max_y, min_y, max_y);
  if (min_y * max_y <= 0)
    DrawAxis(painter, scale, look, Direction::Horizontal, 0.0, step, min_x, max_x, min_x, max_x);
}

void DrawFrameAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                   int height, double min_x, double min_y, double max_x, double max_y) {
  FillAndSetPen(painter, look, width, height);
  const double step = TickStep(min_x, min_y, max_x, max_y);
  DrawAxis(painter, scale, look, Direction::Vertical, min_x, step, min_y, max_y, min_y, max_y);
  DrawAxis(painter, scale, look, Direction::Horizontal, min_y, step, min_x, max_x, min_x, max_x);
}

} // namespace plexwarp
