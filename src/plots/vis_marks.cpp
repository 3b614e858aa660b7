/*
 * Draws the visualisation's marks on a plot: a hollow circle around a point, the pixel rectangle
 * that circle may touch, and a numbered sequence of frames joined by arrows. The marker and its
 * bounds share the look's radius and pen width, so the bounds cover what the marker paints.
 */
#include "plots/vis_marks.h"

#include <optional>

#include "app/settings.h"
#include "plots/pen_styles.h"
#include "plots/plot_arrow.h"

namespace plexwarp {

void DrawVisMarker(QPainter& painter, const VisMarkLook& look, QPoint centre) {
  painter.setPen(PlotPen(look.color, look.penWidth, PenStyleToInt(Qt::SolidLine)));
  painter.setBrush(Qt::NoBrush);
  const int r = look.radius;
  painter.drawEllipse(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
}

QRect VisMarkerBounds(const VisMarkLook& look, QPoint centre) {
  // Radius 5 with pen 2 gives a reach of 9 and a 19 by 19 square; the odd size keeps the centre
  // pixel in the middle.
  const int reach = look.radius + look.penWidth + 2;
  return QRect(centre.x() - reach, centre.y() - reach, 2 * reach + 1, 2 * reach + 1);
}

void DrawVisSequence(QPainter& painter, const PlotScale& scale, const VisMarkLook& look,
                     const std::vector<Tcoords>& frames) {
  std::optional<QPoint> previous;
  for (size_t k = 0; k < frames.size(); ++k) {
    const auto pixel = DataToPixel(scale, frames[k].x, frames[k].y);
    // A frame without a pixel breaks the chain: previous becomes empty too, so no arrow leads into
    // or out of it.
    if (pixel && previous)
      DrawArrow(painter, 1, PenStyleToInt(Qt::SolidLine), look.color, look.maxHead, previous->x(),
                previous->y(), pixel->x(), pixel->y());
    previous = pixel;
    if (!pixel) continue;
    DrawCircle(painter, *pixel, look.radius, look.color, std::nullopt);
    const QFont font = painter.font();
    // Labels count from 1: frame k = 2 is labelled "3".
    DrawPointLabel(painter, look.labels, *pixel, QString::number(k + 1));
    painter.setFont(font);
  }
}

} // namespace plexwarp
