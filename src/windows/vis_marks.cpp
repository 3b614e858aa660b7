/*
 * Draws the screen-only marks of point picking: a marker circle, numbered frames joined by arrows,
 * and one polyline with numbered ends. Every line is drawn twice, first wide in the halo colour
 * and then narrower in the look's colour, so it keeps a light border over the specimens beneath;
 * the frame numbers get the same halo through DrawHaloText. Frames are placed with DataToPixel,
 * and a frame it cannot place is skipped.
 */
#include "windows/vis_marks.h"

#include <QPolygon>
#include <optional>
#include <utility>

#include "drawing/pen_styles.h"
#include "drawing/plot_arrow.h"
#include "drawing/plot_text.h"
#include "options/settings_store.h"

namespace plexwarp {

namespace {
constexpr TColor kHaloColour = 0xFFFFFF;
} // namespace

void DrawVisMarker(QPainter& painter, const VisMarkLook& look, QPoint centre) {
  painter.setPen(PlotPen(look.color, look.penWidth, PenStyleToInt(Qt::SolidLine)));
  painter.setBrush(Qt::NoBrush);
  // The square spans 2r on each side around the centre; e.g. radius 5 at (100, 100) gives the
  // rectangle (95, 95, 10, 10).
  const int r = look.radius;
  painter.drawEllipse(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
}

QRect VisMarkerBounds(const VisMarkLook& look, QPoint centre) {
  // Radius plus pen width plus two spare pixels; e.g. radius 5 and width 1 give reach 8, a
  // 17-pixel square from 92 to 108 around (100, 100).
  const int reach = look.radius + look.penWidth + 2;
  return QRect(centre.x() - reach, centre.y() - reach, 2 * reach + 1, 2 * reach + 1);
}

namespace {

// A frame's circle and its number on a light halo.
void DrawFrameMark(QPainter& painter, const VisMarkLook& look, QPoint pixel, int number) {
  // The painter's font is saved and put back, so the caller's font is kept; a LabelSize of 0 or
  // less keeps the current size.
  DrawCircle(painter, pixel, look.radius, look.color, std::nullopt);
  const QFont font = painter.font();
  QFont labelFont = font;
  if (look.labels.LabelSize > 0) labelFont.setPointSize(look.labels.LabelSize);
  painter.setFont(labelFont);
  DrawHaloText(painter, LabelTopLeft(look.labels, pixel), QString::number(number), look.color,
               kHaloColour);
  painter.setFont(font);
}

} // namespace

void DrawVisSequence(QPainter& painter, const PlotScale& scale, const VisMarkLook& look,
                     const std::vector<Tcoords>& frames) {
  // The arrows and numbers lie over the specimens' points and numbers: in the sequence colour
  // on a light halo they stay apart from them ("1" beside specimen 52 must not read "12").
  std::optional<QPoint> previous;
  for (size_t k = 0; k < frames.size(); ++k) {
    const auto pixel = DataToPixel(scale, frames[k].x, frames[k].y);
    // previous is empty after a frame that could not be placed, so no arrow crosses a gap. The
    // halo (width 3) is drawn before the coloured arrow (width 1).
    if (pixel && previous)
      for (const auto& [width, colour] : {std::pair{3, kHaloColour}, std::pair{1, look.color}})
        DrawArrow(painter, width, PenStyleToInt(Qt::SolidLine), colour, look.maxHead, previous->x(),
                  previous->y(), pixel->x(), pixel->y());
    previous = pixel;
    // The label is the frame's index in frames plus one, so numbers skip past frames that were
    // left out instead of renumbering.
    if (pixel) DrawFrameMark(painter, look, *pixel, static_cast<int>(k + 1));
  }
}

void DrawVisPath(QPainter& painter, const PlotScale& scale, const VisMarkLook& look,
                 const std::vector<Tcoords>& frames) {
  QPolygon path;
  std::optional<std::pair<QPoint, int>> first, last;
  for (size_t k = 0; k < frames.size(); ++k) {
    const auto pixel = DataToPixel(scale, frames[k].x, frames[k].y);
    // Unlike DrawVisSequence, a frame that cannot be placed is only dropped from the polyline,
    // which then joins its neighbours directly.
    if (!pixel) continue;
    path << *pixel;
    if (!first) first = {*pixel, static_cast<int>(k + 1)};
    last = {*pixel, static_cast<int>(k + 1)};
  }
  // With no placed frame nothing is drawn, not even the ends.
  if (!first) return;
  // save and restore keep the caller's pen and brush; the end marks are drawn after restore, with
  // their own pen.
  painter.save();
  painter.setBrush(Qt::NoBrush);
  for (const auto& [width, colour] : {std::pair{4, kHaloColour}, std::pair{2, look.color}}) {
    painter.setPen(PlotPen(colour, width, PenStyleToInt(Qt::SolidLine)));
    painter.drawPolyline(path);
  }
  painter.restore();
  DrawFrameMark(painter, look, first->first, first->second);
  // With a single placed frame, first and last are the same, so it is marked once.
  if (last->second != first->second) DrawFrameMark(painter, look, last->first, last->second);
}

} // namespace plexwarp
