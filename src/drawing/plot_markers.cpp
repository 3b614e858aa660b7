/*
 * Draws point markers as circles and writes point labels beside them. DrawPointMarker passes
 * through to DrawCircle, and DrawPointLabel places its text at LabelTopLeft. Each call sets the
 * painter's pen, brush or font itself and leaves them set afterwards.
 */
#include "drawing/plot_markers.h"

#include <QFontMetrics>

#include "drawing/pen_styles.h"

namespace plexwarp {

void DrawCircle(QPainter& painter, QPoint centre, int r, TColor penColor,
                std::optional<TColor> fill) {
  // A zero or negative radius draws nothing and leaves the painter unchanged.
  if (r <= 0) return;
  painter.setPen(MarkerPen(penColor));
  if (fill)
    painter.setBrush(ToQColor(*fill));
  else
    painter.setBrush(Qt::NoBrush);
  // The bounding square is 2r wide; with centre (10, 10) and r = 3 it is (7, 7, 6, 6).
  painter.drawEllipse(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
}

void DrawPointMarker(QPainter& painter, const MarkerLook& look, QPoint centre) {
  DrawCircle(painter, centre, look.radius, look.PointColor,
             look.PointFill ? std::optional<TColor>(look.PointColor) : std::nullopt);
}

void DrawPointLabel(QPainter& painter, const MarkerLook& look, QPoint centre, const QString& text,
                    TColor textColor) {
  QFont font = painter.font();
  // A LabelSize of 0 or less keeps the painter's own font size.
  if (look.LabelSize > 0) font.setPointSize(look.LabelSize);
  painter.setFont(font);
  painter.setPen(ToQColor(textColor));
  painter.setBackgroundMode(Qt::TransparentMode);
  const QFontMetrics metrics(font, painter.device());
  // drawText places the baseline, so adding the ascent puts the text's top at LabelTopLeft.
  painter.drawText(LabelTopLeft(look, centre) + QPoint(0, metrics.ascent()), text);
}

QPoint LabelTopLeft(const MarkerLook& look, QPoint centre) {
  // With radius 3 and centre (50, 40) this gives (53, 34).
  const int r = std::max(look.radius, 0);
  return QPoint(centre.x() + r, centre.y() - 2 * r);
}

} // namespace plexwarp
