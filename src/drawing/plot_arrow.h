#pragma once
// The arrow of the vector displays: a line with two open barbs at the tip.
#include <QPainter>

#include "drawing/plot_color.h"

namespace plexwarp {

// Line from (x1, y1) to (x2, y2) with the given pen. The head is a quarter of the length, at
// most maxHead pixels, and is drawn only when it exceeds 3 pixels: the barbs leave the tip at
// pi/7 on either side of the reversed direction, as one open polyline barb-tip-barb.
void DrawArrow(QPainter& painter, int penWidth, int penStyleOrdinal, TColor penColor,
               double maxHead, int x1, int y1, int x2, int y2);

} // namespace plexwarp
