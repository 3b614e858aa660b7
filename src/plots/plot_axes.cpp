#include "plots/plot_axes.h"

#include <cmath>

#include "plots/pen_styles.h"

namespace plexwarp {

namespace {

// Ticks at step, 2*step, ... while <= high, then at -step, -2*step, ... while >= low. The
// values are accumulated by repeated addition, as the plots always placed them.
template <typename DrawTick> void ForEachTick(double step, double low, double high, DrawTick draw) {
  if (!(step > 0)) return;
  if (!(high / step <= kMaxTicksPerRun)) return;
  int counter = 1;
  for (double t = step; t <= high; t += step, ++counter)
    draw(t, counter % 10 == 0);
  if (!(-low / step <= kMaxTicksPerRun)) return;
  counter = 1;
  for (double t = -step; t >= low; t -= step, ++counter)
    draw(t, counter % 10 == 0);
}

void DrawLine(QPainter& painter, std::optional<QPoint> from, std::optional<QPoint> to) {
  if (from && to) painter.drawLine(*from, *to);
}

// A vertical axis at data x = at; horizontal ticks.
void DrawVerticalAxis(QPainter& painter, const PlotScale& scale, const AxesLook& look, double at,
                      double step, double tickLow, double tickHigh, double min_y, double max_y) {
  DrawLine(painter, DataToPixel(scale, at, min_y), DataToPixel(scale, at, max_y));
  if (look.radius <= 0) return;
  ForEachTick(step, tickLow, tickHigh, [&](double t, bool tenth) {
    const std::optional<QPoint> p = DataToPixel(scale, at, t);
    if (!p) return;
    const int length = tenth ? 2 * look.radius : look.radius;
    painter.drawLine(p->x() - length, p->y(), p->x() + length, p->y());
  });
}

// A horizontal axis at data y = at; vertical ticks.
void DrawHorizontalAxis(QPainter& painter, const PlotScale& scale, const AxesLook& look, double at,
                        double step, double tickLow, double tickHigh, double min_x, double max_x) {
  DrawLine(painter, DataToPixel(scale, min_x, at), DataToPixel(scale, max_x, at));
  if (look.radius <= 0) return;
  ForEachTick(step, tickLow, tickHigh, [&](double t, bool tenth) {
    const std::optional<QPoint> p = DataToPixel(scale, t, at);
    if (!p) return;
    const int length = tenth ? 2 * look.radius : look.radius;
    painter.drawLine(p->x(), p->y() - length, p->x(), p->y() + length);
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
  if (min_x * max_x <= 0)
    DrawVerticalAxis(painter, scale, look, 0.0, step, min_y, max_y, min_y, max_y);
  if (min_y * max_y <= 0)
    DrawHorizontalAxis(painter, scale, look, 0.0, step, min_x, max_x, min_x, max_x);
}

void DrawFrameAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                   int height, double min_x, double min_y, double max_x, double max_y) {
  FillAndSetPen(painter, look, width, height);
  const double step = TickStep(min_x, min_y, max_x, max_y);
  DrawVerticalAxis(painter, scale, look, min_x, step, min_y, max_y, min_y, max_y);
  DrawHorizontalAxis(painter, scale, look, min_y, step, min_x, max_x, min_x, max_x);
}

} // namespace plexwarp
