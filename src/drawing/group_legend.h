#pragma once
// The legend of the groups in a scatter plot: one row per group with its marker and its name and
// count ("female (30)"), in a framed box: inside the plot in a corner where it covers nothing
// (neither the axes with their values, nor a point, nor a group's outline), else in a strip
// beside the plot that the plot gives up for it, or where the user put it.
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "analysis/grouping.h"
#include "drawing/group_markers.h"

namespace plexwarp {

struct LegendEntry {
  QString text;
  GroupStyle style;
};

// One entry per group in the order of the names: "name (count)" in the group's style.
std::vector<LegendEntry> GroupLegendEntries(const Grouping& grouping);

// The legend's look: the markers' radius (at least 4 pixels, so that the shapes read), the text
// and frame colour and the box's background.
struct LegendLook {
  int radius = 4;
  TColor text = 0;
  TColor background = 0xFFFFFF;
};

// The size of the framed box on the painter's device, in the tick value font.
QSize GroupLegendSize(QPainter& painter, const std::vector<LegendEntry>& entries,
                      const LegendLook& look);

// The box of that size in area: of the four corners (4 pixels in), the first in the order
// top right, top left, bottom right, bottom left that meets no keep-clear rectangle and covers
// the fewest points; when every corner meets one, the corner meeting the fewest.
QRect PlaceLegend(QSize size, const QRect& area, const std::vector<QRect>& keepClear,
                  const std::vector<QPoint>& points);

// The first of those corners whose box meets no keep-clear rectangle, holds no point and is
// crossed by none of the lines (polylines in pixels: the groups' hulls and ellipses); none when
// every corner covers something.
std::optional<QRect> FreeLegendCorner(QSize size, const QRect& area,
                                      const std::vector<QRect>& keepClear,
                                      const std::vector<QPoint>& points,
                                      const std::vector<std::vector<QPoint>>& lines);

// The width of the strip beside a plot that holds a legend of that size, and the legend's box in
// that strip at the right edge of a paint area `width` wide, level with the top of the plot.
int LegendStripWidth(QSize size);
QRect LegendInStrip(QSize size, int width, int top);

// A legend the user moved: its top-left corner as a fraction of the paint area's width and
// height (so that a picture of another size keeps it in its place), and back to the box in a
// paint area, moved inside the area where it would stick out.
QPointF LegendPlaceOf(const QRect& box, int width, int height);
QRect LegendAtPlace(QSize size, QPointF place, int width, int height);

// Draws the legend into box (as sized by GroupLegendSize); the painter's state is kept.
void DrawGroupLegend(QPainter& painter, const QRect& box, const std::vector<LegendEntry>& entries,
                     const LegendLook& look);

} // namespace plexwarp
