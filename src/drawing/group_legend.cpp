/*
 * Builds, sizes, places and draws a framed legend of groups, where each row is a group's marker
 * followed by its name and member count. GroupLegendSize and DrawGroupLegend both measure in
 * TickValueFont with the same padding, marker and gap constants, so the drawn rows fill the
 * measured box. Placement tries the four corners of the plot area, either by cost (PlaceLegend) or
 * by requiring a corner free of rectangles, points and polylines (FreeLegendCorner). Alternatively
 * the box goes in a strip on the right, or is stored as a fraction of the area and restored with
 * clamping.
 */
#include "drawing/group_legend.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "drawing/pen_styles.h"
#include "drawing/plot_text.h"

namespace plexwarp {

namespace {

constexpr int kPadding = 5;   // inside the frame
constexpr int kGap = 6;       // between a marker and its text
constexpr int kCornerGap = 4; // between the box and the area's edges
constexpr int kRowGap = 2;

// The row must hold both the text and a marker 2·radius + 3 pixels tall; a radius of 4 needs 11
// pixels.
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

// Example: radius 4 and widest text 60 give 10 + 10 + 6 + 60 = 86 wide; 3 rows of height 14 give
// 10 + 42 + 4 = 56 high.
QSize GroupLegendSize(QPainter& painter, const std::vector<LegendEntry>& entries,
                      const LegendLook& look) {
  if (entries.empty()) return {};
  // The font is set inside save/restore so that the measurement uses the same font as drawing,
  // without changing the caller's painter.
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

namespace {

// The boxes of the four corners of area (4 pixels in), top right, top left, bottom right,
// bottom left.
std::array<QRect, 4> CornerBoxes(QSize size, const QRect& area) {
  // QRect's right is inclusive, hence the +1: in area (0,0,200×100) a 50-wide box starts at 195 −
  // 50 + 1 = 146 and ends at 195.
  const QRect inner = area.adjusted(kCornerGap, kCornerGap, -kCornerGap, -kCornerGap);
  return {QRect(QPoint(inner.right() - size.width() + 1, inner.top()), size),
          QRect(inner.topLeft(), size),
          QRect(QPoint(inner.right() - size.width() + 1, inner.bottom() - size.height() + 1), size),
          QRect(QPoint(inner.left(), inner.bottom() - size.height() + 1), size)};
}

// Whether a segment meets the box: its points one pixel apart are tried.
bool SegmentMeets(const QRect& box, QPoint from, QPoint to) {
  const QPoint d = to - from;
  // Sampling steps + 1 points with integer division; from (0,0) to (10,4) the points are (k,
  // 4k/10).
  const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
  if (steps == 0) return box.contains(from);
  // Very long segments are tested by their bounding box instead, which can report a meet where the
  // segment only passes near the box.
  if (steps > 100000) return box.intersects(QRect(from, to).normalized());
  for (int k = 0; k <= steps; ++k)
    if (box.contains(from + d * k / steps)) return true;
  return false;
}

bool LineMeets(const QRect& box, const std::vector<QPoint>& line) {
  // A single-point line counts by containment; an empty line never meets.
  if (line.size() == 1) return box.contains(line.front());
  for (size_t k = 1; k < line.size(); ++k)
    if (SegmentMeets(box, line[k - 1], line[k])) return true;
  return false;
}

} // namespace

QRect PlaceLegend(QSize size, const QRect& area, const std::vector<QRect>& keepClear,
                  const std::vector<QPoint>& points) {
  QRect best;
  long bestCost = std::numeric_limits<long>::max();
  for (const QRect& box : CornerBoxes(size, area)) {
    long cost = 0;
    for (const QRect& clear : keepClear)
      cost += box.intersects(clear) ? 1000000 : 0;
    for (const QPoint& point : points)
      cost += box.contains(point);
    // Strict less-than keeps the earlier corner on ties, so top right wins when all corners cost
    // the same.
    if (cost < bestCost) {
      bestCost = cost;
      best = box;
    }
  }
  return best;
}

std::optional<QRect> FreeLegendCorner(QSize size, const QRect& area,
                                      const std::vector<QRect>& keepClear,
                                      const std::vector<QPoint>& points,
                                      const std::vector<std::vector<QPoint>>& lines) {
  for (const QRect& box : CornerBoxes(size, area)) {
    const auto meets = [&box](const QRect& clear) { return box.intersects(clear); };
    const auto holds = [&box](const QPoint& point) { return box.contains(point); };
    const auto crosses = [&box](const std::vector<QPoint>& line) { return LineMeets(box, line); };
    if (std::none_of(keepClear.begin(), keepClear.end(), meets) &&
        std::none_of(points.begin(), points.end(), holds) &&
        std::none_of(lines.begin(), lines.end(), crosses))
      return box;
  }
  return std::nullopt;
}

int LegendStripWidth(QSize size) {
  return size.width() + 2 * kCornerGap;
}

QRect LegendInStrip(QSize size, int width, int top) {
  // The box sits against the strip's right edge, and its top never rises above the corner gap.
  return {QPoint(width - size.width() - kCornerGap, std::max(top, kCornerGap)), size};
}

QPointF LegendPlaceOf(const QRect& box, int width, int height) {
  // Stores the position as a fraction of the area, so it can follow a resize; a zero extent gives
  // 0.
  return {width > 0 ? static_cast<double>(box.left()) / width : 0,
          height > 0 ? static_cast<double>(box.top()) / height : 0};
}

QRect LegendAtPlace(QSize size, QPointF place, int width, int height) {
  const auto within = [](double at, int extent, int span) {
    // The box stays inside the area when it fits; a box larger than the area goes to 0. Example:
    // 0.5 of 400 for a 100-wide box is 200, within the allowed 0..300.
    const int most = std::max(0, span - extent);
    const double pixel = at * span;
    return std::isfinite(pixel) ? std::clamp(static_cast<int>(std::lround(pixel)), 0, most) : 0;
  };
  return {QPoint(within(place.x(), size.width(), width), within(place.y(), size.height(), height)),
          size};
}

void DrawGroupLegend(QPainter& painter, const QRect& box, const std::vector<LegendEntry>& entries,
                     const LegendLook& look) {
  if (entries.empty()) return;
  painter.save();
  painter.setFont(TickValueFont());
  painter.setPen(MarkerPen(look.text));
  painter.setBrush(ToQColor(look.background));
  // Shrinking by one pixel keeps the outline drawn on the right and bottom edges inside the box.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  const int rowHeight = RowHeight(painter, look);
  int top = box.top() + kPadding;
  for (const LegendEntry& entry : entries) {
    // The marker's centre is one radius plus one pixel in from the padding, so it spans the
    // 2·radius + 2 pixels that GroupLegendSize reserves.
    const QPoint marker(box.left() + kPadding + look.radius + 1, top + rowHeight / 2);
    DrawShapeMarker(painter, entry.style.shape, marker, look.radius, entry.style.color,
                    entry.style.color);
    painter.setPen(ToQColor(look.text));
    painter.setBackgroundMode(Qt::TransparentMode);
    // Metrics for the painter's device, so the text is centred in the resolution it is drawn at.
    const QFontMetrics metrics(painter.font(), painter.device());
    // Centres the text's ascent plus descent in the row, then draws at the baseline, ascent below
    // that top.
    const int textTop = top + (rowHeight - metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPoint(marker.x() + look.radius + 1 + kGap, textTop + metrics.ascent()),
                     entry.text);
    top += rowHeight + kRowGap;
  }
  painter.restore();
}

} // namespace plexwarp
