/*
 * Draws a line with an open two-barbed head at the end point. The head's length follows from the
 * line's length and a cap, and the barbs are placed with screen y flipped to mathematical
 * orientation.
 */
#include "drawing/plot_arrow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/number_format.h"
#include "drawing/pen_styles.h"

namespace plexwarp {

namespace {

constexpr double kMinHead = 3.0;

QPoint BarbPoint(int x2, int y2, double head, double angle) {
  // The angle can pass 2 pi, because the base angle comes from atan2 and 8 pi / 7 is added to it;
  // cos and sin repeat anyway.
  if (angle > 2 * std::numbers::pi) angle -= 2 * std::numbers::pi;
  // y is subtracted because screen y grows downward.
  return QPoint(x2 + static_cast<int>(RoundHalfEven(head * std::cos(angle))),
                y2 - static_cast<int>(RoundHalfEven(head * std::sin(angle))));
}

} // namespace

void DrawArrow(QPainter& painter, int penWidth, int penStyleOrdinal, TColor penColor,
               double maxHead, int x1, int y1, int x2, int y2) {
  painter.setPen(PlotPen(penColor, penWidth, penStyleOrdinal));
  painter.drawLine(x1, y1, x2, y2);
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A NaN maximum fails the test below and gives no head.
  const double head = std::min(length / 4, maxHead);
  // A head of 3 pixels or less is omitted, so lines of 12 pixels or shorter never get one.
  if (!(head > kMinHead)) return;
  // Screen y grows downwards: the angle is taken in mathematical orientation.
  const double a = std::atan2(-dy, dx);
  // a + 8 pi / 7 and a + 6 pi / 7 lie pi / 7 either side of the reversed direction a + pi.
  const QPoint barbs[3] = {BarbPoint(x2, y2, head, a + 8 * std::numbers::pi / 7), QPoint(x2, y2),
                           BarbPoint(x2, y2, head, a + 6 * std::numbers::pi / 7)};
  painter.drawPolyline(barbs, 3);
}

} // namespace plexwarp
