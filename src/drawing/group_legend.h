#pragma once
// The legend of the groups in a scatter plot: one row per group with its marker and its name and
// count ("female (30)"), in a framed box inside the plot, in the corner where it hides neither
// the axes with their values nor (as far as it can) the points.
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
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

// Draws the legend into box (as sized by GroupLegendSize); the painter's state is kept.
void DrawGroupLegend(QPainter& painter, const QRect& box, const std::vector<LegendEntry>& entries,
                     const LegendLook& look);

} // namespace plexwarp
