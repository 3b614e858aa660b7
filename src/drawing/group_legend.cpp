#include "drawing/group_legend.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <limits>

#include "drawing/pen_styles.h"
#include "drawing/plot_text.h"

namespace plexwarp {

namespace {

constexpr int kPadding = 5;   // inside the frame
constexpr int kGap = 6;       // between a marker and its text
constexpr int kCornerGap = 4; // between the box and the area's edges
constexpr int kRowGap = 2;

int RowHeight(QPainter& painter, const LegendLook& look) {
  return std::max(TextBox(painter, QStringLiteral("0")).height(), 2 * look.radius + 3);
}

} // namespace

std::vector<LegendEntry> GroupLegendEntries(const Grouping& grouping) {
  std::vector<LegendEntry> entries;
  const std::vector<int> counts = grouping.Counts();
  for (int g = 0; g < grouping.nGroups(); ++g)
    entries.push_back({QStringLiteral("%1 (%2)")
                           .arg(QString::fromStdString(grouping.names[static_cast<size_t>(g)]))
                           .arg(counts[static_cast<size_t>(g)]),
                       GroupStyleOf(g)});
  return entries;
}

QSize GroupLegendSize(QPainter& painter, const std::vector<LegendEntry>& entries,
                      const LegendLook& look) {
  if (entries.empty()) return {};
  painter.save();
  painter.setFont(TickValueFont());
  int textWidth = 0;
  for (const LegendEntry& entry : entries)
    textWidth = std::max(textWidth, TextBox(painter, entry.text).width());
  const int rows = static_cast<int>(entries.size());
  const QSize size(2 * kPadding + 2 * look.radius + 2 + kGap + textWidth,
                   2 * kPadding + rows * RowHeight(painter, look) + (rows - 1) * kRowGap);
  painter.restore();
  return size;
}

QRect PlaceLegend(QSize size, const QRect& area, const std::vector<QRect>& keepClear,
                  const std::vector<QPoint>& points) {
  const QRect inner = area.adjusted(kCornerGap, kCornerGap, -kCornerGap, -kCornerGap);
  const std::array<QPoint, 4> corners{
      QPoint(inner.right() - size.width() + 1, inner.top()), inner.topLeft(),
      QPoint(inner.right() - size.width() + 1, inner.bottom() - size.height() + 1),
      QPoint(inner.left(), inner.bottom() - size.height() + 1)};
  QRect best;
  long bestCost = std::numeric_limits<long>::max();
  for (const QPoint& corner : corners) {
    const QRect box(corner, size);
    long cost = 0;
    for (const QRect& clear : keepClear)
      cost += box.intersects(clear) ? 1000000 : 0;
    for (const QPoint& point : points)
      cost += box.contains(point);
    if (cost < bestCost) {
      bestCost = cost;
      best = box;
    }
  }
  return best;
}

void DrawGroupLegend(QPainter& painter, const QRect& box, const std::vector<LegendEntry>& entries,
                     const LegendLook& look) {
  if (entries.empty()) return;
  painter.save();
  painter.setFont(TickValueFont());
  painter.setPen(MarkerPen(look.text));
  painter.setBrush(ToQColor(look.background));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  const int rowHeight = RowHeight(painter, look);
  int top = box.top() + kPadding;
  for (const LegendEntry& entry : entries) {
    const QPoint marker(box.left() + kPadding + look.radius + 1, top + rowHeight / 2);
    DrawShapeMarker(painter, entry.style.shape, marker, look.radius, entry.style.color,
                    entry.style.color);
    painter.setPen(ToQColor(look.text));
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(painter.font(), painter.device());
    const int textTop = top + (rowHeight - metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPoint(marker.x() + look.radius + 1 + kGap, textTop + metrics.ascent()),
                     entry.text);
    top += rowHeight + kRowGap;
  }
  painter.restore();
}

} // namespace plexwarp
