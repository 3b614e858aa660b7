/*
 * Gives each group its colour and marker shape and draws those shapes. GroupStyleOf picks the
 * colour and the shape from the group number independently, each modulo its own table size.
 * DrawShapeMarker sets the painter's pen and brush and leaves them set; the circle is handed to
 * DrawCircle before any of that happens.
 */
#include "drawing/group_markers.h"

#include <QPolygon>
#include <algorithm>
#include <array>

#include "drawing/pen_styles.h"
#include "drawing/plot_markers.h"

namespace plexwarp {

namespace {

// Okabe-Ito as 0x00BBGGRR: blue, vermillion, bluish green, reddish purple, orange, sky blue,
// yellow, black. Blue and vermillion, the first two, differ most for every reader.
constexpr std::array<TColor, kGroupColorCount> kColors{0xB27200, 0x005ED5, 0x739E00, 0xA779CC,
                                                       0x009FE6, 0xE9B456, 0x42E4F0, 0x000000};

// Seven shapes against eight colours: because 7 and 8 share no factor, group 8 gets colour 0 but
// shape 1, and a pair recurs only at group 56.
constexpr std::array<MarkerShape, kGroupShapeCount> kShapes{
    MarkerShape::Circle,           MarkerShape::Square, MarkerShape::Triangle, MarkerShape::Diamond,
    MarkerShape::InvertedTriangle, MarkerShape::Plus,   MarkerShape::Cross};

} // namespace

GroupStyle GroupStyleOf(int k) {
  // Clamping first keeps the modulo from going negative and indexing before the tables. Example: k
  // = 9 gives colour 9 % 8 = 1 and shape 9 % 7 = 2 (Triangle); k = -3 gives group 0's style.
  const int g = std::max(k, 0);
  return {kColors[static_cast<size_t>(g % kGroupColorCount)],
          kShapes[static_cast<size_t>(g % kGroupShapeCount)]};
}

void DrawShapeMarker(QPainter& painter, MarkerShape shape, QPoint centre, int r, TColor penColor,
                     std::optional<TColor> fill) {
  // Returns before touching the painter, so a zero radius changes no pen or brush.
  if (r <= 0) return;
  if (shape == MarkerShape::Circle) return DrawCircle(painter, centre, r, penColor, fill);
  // The pen and brush set here stay on the painter after the call, so later drawing must set its
  // own.
  painter.setPen(MarkerPen(penColor));
  if (fill)
    painter.setBrush(ToQColor(*fill));
  else
    painter.setBrush(Qt::NoBrush);
  const int x = centre.x(), y = centre.y();
  switch (shape) {
  case MarkerShape::Square: {
    // The square of the same area as the circle would be smaller than it looks beside one.
    const int h = std::max(1, (r * 9 + 5) / 10);
    painter.drawRect(QRect(x - h, y - h, 2 * h, 2 * h));
    break;
  }
  case MarkerShape::Triangle:
    // The apex and the base corners reach one pixel beyond r, while the base itself sits at y + r.
    painter.drawPolygon(
        QPolygon({QPoint(x, y - r - 1), QPoint(x + r + 1, y + r), QPoint(x - r - 1, y + r)}));
    break;
  case MarkerShape::InvertedTriangle:
    painter.drawPolygon(
        QPolygon({QPoint(x, y + r + 1), QPoint(x - r - 1, y - r), QPoint(x + r + 1, y - r)}));
    break;
  case MarkerShape::Diamond:
    painter.drawPolygon(QPolygon(
        {QPoint(x, y - r - 1), QPoint(x + r + 1, y), QPoint(x, y + r + 1), QPoint(x - r - 1, y)}));
    break;
  case MarkerShape::Plus:
    // Lines take a two-pixel solid pen instead of the one-pixel marker pen; the brush set above
    // has no effect on lines.
    painter.setPen(PlotPen(penColor, 2, 0));
    painter.drawLine(QPoint(x - r - 1, y), QPoint(x + r + 1, y));
    painter.drawLine(QPoint(x, y - r - 1), QPoint(x, y + r + 1));
    break;
  case MarkerShape::Cross:
    painter.setPen(PlotPen(penColor, 2, 0));
    painter.drawLine(QPoint(x - r, y - r), QPoint(x + r, y + r));
    painter.drawLine(QPoint(x - r, y + r), QPoint(x + r, y - r));
    break;
  // Handled by the early return above; listed so the switch covers every shape.
  case MarkerShape::Circle:
    break;
  }
}

} // namespace plexwarp
