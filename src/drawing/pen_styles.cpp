/*
 * Maps the stored style numbers to names and Qt pen styles, and builds the pens the plots draw
 * with. Every lookup clamps an unknown number to the solid style, so a stored value out of range
 * still draws.
 */
#include "drawing/pen_styles.h"

#include <algorithm>

namespace plexwarp {

const std::array<PenStyleEntry, 5>& PenStyleNames() {
  // Built once on first use; the order of entries defines the stored values.
  static const std::array<PenStyleEntry, 5> names{{{"Solid", Qt::SolidLine},
                                                   {"Dash", Qt::DashLine},
                                                   {"Dot", Qt::DotLine},
                                                   {"DashDot", Qt::DashDotLine},
                                                   {"DashDotDot", Qt::DashDotDotLine}}};
  return names;
}

int PenStyleOrdinal(const QString& name) {
  const auto& names = PenStyleNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (name == QLatin1String(names[i].name)) return static_cast<int>(i);
  return -1;
}

QString PenStyleName(int ordinal) {
  const auto& names = PenStyleNames();
  // Out of range maps to 0, so the name becomes "Solid".
  if (ordinal < 0 || ordinal >= static_cast<int>(names.size())) ordinal = 0;
  return QLatin1String(names[static_cast<size_t>(ordinal)].name);
}

Qt::PenStyle PenStyleOf(int ordinal) {
  const auto& names = PenStyleNames();
  if (ordinal < 0 || ordinal >= static_cast<int>(names.size())) return Qt::SolidLine;
  return names[static_cast<size_t>(ordinal)].style;
}

QPen PlotPen(TColor color, int width, int styleOrdinal) {
  QPen pen(ToQColor(color));
  // A negative width becomes 0, which gives the device's thinnest line.
  pen.setWidth(std::max(width, 0));
  pen.setStyle(PenStyleOf(styleOrdinal));
  // Round caps and joins keep thick lines and arrow tips from ending in square corners.
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QPen MarkerPen(TColor color) {
  return PlotPen(color, 1, 0);
}

} // namespace plexwarp
