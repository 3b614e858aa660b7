#pragma once
// The line styles offered by every style combo box of the option dialogs. Options store the
// position in this table (0..4); the plots turn it into a pen.
#include <QPen>
#include <QString>
#include <array>

#include "drawing/plot_color.h"

namespace plexwarp {

struct PenStyleEntry {
  const char* name;
  Qt::PenStyle style;
};

// "Solid", "Dash", "Dot", "DashDot", "DashDotDot", in the order of the stored values.
const std::array<PenStyleEntry, 5>& PenStyleNames();

// The stored value of a style name; -1 when the text names no style.
int PenStyleOrdinal(const QString& name);
// The name of a stored value; values outside 0..4 count as solid.
QString PenStyleName(int ordinal);
Qt::PenStyle PenStyleOf(int ordinal);

// A pen as the plots draw with it: width 0 is the thinnest line the device has.
QPen PlotPen(TColor color, int width, int styleOrdinal);
// The one-pixel solid pen of point markers.
QPen MarkerPen(TColor color);

} // namespace plexwarp
