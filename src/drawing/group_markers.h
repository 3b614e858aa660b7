#pragma once
// The look of groups of specimens in the scatter plots: group k gets colour k and marker shape
// k. The colours are those of Okabe and Ito, which stay distinguishable for readers with any of
// the common colour vision deficiencies; the shapes tell the groups apart in grey print, where
// colours of similar lightness merge.
#include <QPainter>
#include <QPoint>
#include <optional>

#include "drawing/plot_color.h"

namespace plexwarp {

enum class MarkerShape { Circle, Square, Triangle, Diamond, InvertedTriangle, Plus, Cross };

struct GroupStyle {
  TColor color = 0;
  MarkerShape shape = MarkerShape::Circle;
};

// The number of distinct colours and of distinct shapes; beyond them both repeat, each with its
// own period, so that the pairs repeat only after 56 groups.
inline constexpr int kGroupColorCount = 8;
inline constexpr int kGroupShapeCount = 7;

// The style of group k (0-based; a negative k counts as 0).
GroupStyle GroupStyleOf(int k);

// A marker of the shape that fits the circle of radius r around centre, its outline one pixel
// solid in penColor, filled with fill when given. The circle is the point marker of every plot
// (DrawCircle); the plus and the cross are lines and take no fill. Nothing for r <= 0.
void DrawShapeMarker(QPainter& painter, MarkerShape shape, QPoint centre, int r, TColor penColor,
                     std::optional<TColor> fill);

} // namespace plexwarp
