#include "drawing/plot_axes.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "drawing/pen_styles.h"
#include "drawing/plot_text.h"

namespace plexwarp {

namespace {

// Gaps in pixels between a tick's end and its value, and between values and a title.
constexpr int kValueGap = 3;
constexpr int kTitleGap = 3;

// Ticks at step, 2*step, ... while <= high, then at -step, -2*step, ... while >= low: draw(t, k)
// with the tick's number k = 1, 2, ... counted from 0, and first, with zero, the tick at 0 (k = 0)
// when it lies between low and high. The values are accumulated by repeated
// addition, as the plots always placed them.
template <typename DrawTick>
void ForEachTick(double step, double low, double high, bool zero, DrawTick draw) {
  if (!(step > 0)) return;
  if (zero && low <= 0 && 0 <= high) draw(0.0, 0);
  if (!(high / step <= kMaxTicksPerRun)) return;
  int counter = 1;
  for (double t = step; t <= high; t += step, ++counter)
    draw(t, counter);
  if (!(-low / step <= kMaxTicksPerRun)) return;
  counter = 1;
  for (double t = -step; t >= low; t -= step, ++counter)
    draw(t, counter);
}

void DrawLine(QPainter& painter, std::optional<QPoint> from, std::optional<QPoint> to) {
  if (from && to) painter.drawLine(*from, *to);
}

enum class Direction { Vertical, Horizontal };

// The ticks of low..high that lie furthest from 0 on either side: their values are the widest.
double WidestTickWidth(const QPainter& painter, double step, double low, double high) {
  if (!(step > 0) || !std::isfinite(low) || !std::isfinite(high)) return 0;
  int widest = 0;
  for (double end : {std::floor(high / step) * step, std::ceil(low / step) * step})
    if (end != 0 && end >= low && end <= high && std::fabs(end / step) <= kMaxTicksPerRun)
      widest = std::max(widest, TextBox(painter, TickValueText(end, step)).width());
  return widest;
}

// Every how many ticks a value is written so that neighbouring values keep `needed` pixels
// apart, ticks being `spacing` pixels apart: 1, 2 or 5 times a power of 10.
int ValueEvery(double spacing, double needed) {
  for (int every = 1; every <= 1000000; every *= 10)
    for (int factor : {1, 2, 5})
      if (every * factor * spacing >= needed) return every * factor;
  return 0;
}

// The number of multiples of step between low and high, 0 among them.
double TicksWithin(double step, double low, double high) {
  return std::floor(high / step) - std::ceil(low / step) + 1;
}

// The step of an axis: the plot's step, or a tenth of it (and so on) while fewer than two ticks
// would fall on the axis, so that a narrow range of a plot with one step for both axes still
// reads.
double AxisStep(double step, double low, double high) {
  if (!(step > 0) || !std::isfinite(low) || !std::isfinite(high) || !(high > low)) return step;
  while (step > 1e-9 && TicksWithin(step, low, high) < 2)
    step /= 10;
  return step;
}

// Where the values and titles go, measured on the painter's device.
struct AxesText {
  // The tick steps along x and along y: the common step, refined per axis when too few of its
  // ticks fall on an axis, or one step per axis when the scale's axes have factors of their own.
  double stepX = 0, stepY = 0;
  QSize value; // the widest value and the height of a line of values
  int titleHeight = 0;
};

AxesText Measure(QPainter& painter, const PlotScale& scale, double min_x, double min_y,
                 double max_x, double max_y) {
  AxesText text;
  if (scale.equalAspect) {
    text.stepX = text.stepY = TickStep(min_x, min_y, max_x, max_y);
  } else {
    text.stepX = TickStep(min_x, min_x, max_x, max_x);
    text.stepY = TickStep(min_y, min_y, max_y, max_y);
  }
  text.stepX = AxisStep(text.stepX, min_x, max_x);
  text.stepY = AxisStep(text.stepY, min_y, max_y);
  painter.save();
  painter.setFont(TickValueFont());
  text.value = QSize(static_cast<int>(std::max(WidestTickWidth(painter, text.stepX, min_x, max_x),
                                               WidestTickWidth(painter, text.stepY, min_y, max_y))),
                     TextBox(painter, QStringLiteral("0")).height());
  painter.setFont(AxisTitleFont());
  text.titleHeight = TextBox(painter, QStringLiteral("0")).height();
  painter.restore();
  return text;
}

// An axis line at the data coordinate `at` across low..high of the other coordinate, with ticks
// at right angles to it at the multiples of the step counted from 0 (those of the sign of a
// limit whether or not they lie between the limits), and the values of the ticks between the
// limits beside them: left of a vertical axis, below a horizontal one. A frame axis (along an
// edge of the range) ticks only between its limits, 0 among them; axes through the origin cross
// at 0 and tick it on neither.
struct AxisRun {
  Direction direction;
  double at, low, high;
  bool frame = false;
};

// A tick value as it is written: its text and its box.
struct TickLabel {
  QRect box;
  QString text;
};

void DrawAxis(QPainter& painter, const PlotScale& scale, const AxesLook& look, const AxesText& text,
              const AxisRun& run) {
  const bool vertical = run.direction == Direction::Vertical;
  const double step = vertical ? text.stepY : text.stepX;
  const auto pixel = [&](double along) {
    return vertical ? DataToPixel(scale, run.at, along) : DataToPixel(scale, along, run.at);
  };
  DrawLine(painter, pixel(run.low), pixel(run.high));
  const double slack = step * 1e-9;
  if (look.radius > 0)
    ForEachTick(step, run.low, run.high, run.frame, [&](double t, int k) {
      const std::optional<QPoint> p = pixel(t);
      if (!p || (run.frame && (t < run.low - slack || t > run.high + slack))) return;
      const int length = k % 10 == 0 ? 2 * look.radius : look.radius;
      const QPoint across = vertical ? QPoint(length, 0) : QPoint(0, length);
      painter.drawLine(*p - across, *p + across);
    });
}

// The values of the ticks of an axis between its limits, as many as have room (every 1, 2 or 5
// times a power of 10 ticks); none without TickValues. The painter's font is the value font.
std::vector<TickLabel> AxisLabels(QPainter& painter, const PlotScale& scale, const AxesLook& look,
                                  const AxesText& text, const AxisRun& run) {
  std::vector<TickLabel> labels;
  if (!look.TickValues) return labels;
  const bool vertical = run.direction == Direction::Vertical;
  const double step = vertical ? text.stepY : text.stepX;
  const double spacing = step * (vertical ? scale.FactY : scale.FactX);
  const int every = ValueEvery(spacing, vertical ? text.value.height() + 2.0
                                                 : text.value.width() + 2.0 * kValueGap);
  if (every == 0) return labels;
  const double slack = step * 1e-9;
  const int reach = 2 * std::max(look.radius, 0) + kValueGap;
  ForEachTick(step, run.low, run.high, run.frame, [&](double t, int k) {
    const std::optional<QPoint> p =
        vertical ? DataToPixel(scale, run.at, t) : DataToPixel(scale, t, run.at);
    if (!p || k % every != 0 || t < run.low - slack || t > run.high + slack) return;
    const QString value = TickValueText(t, step);
    labels.push_back(
        {vertical
             ? AnchoredTextRect(painter, *p - QPoint(reach, 0), TextAnchor::RightMiddle, value)
             : AnchoredTextRect(painter, *p + QPoint(0, reach - 1), TextAnchor::TopCentre, value),
         value});
  });
  return labels;
}

// The titles: the x title centred below the range at `below` pixels from its bottom edge, the y
// title reading upwards left of it at `left` pixels from its left edge.
void DrawTitles(QPainter& painter, const PlotScale& scale, const AxesLook& look,
                const AxesText& text, int below, int left) {
  if (!look.AxisTitles) return;
  // The plotted area: a range of one value spans the width the scale gives it.
  const auto topLeft = DataToPixel(scale, scale.min_x, scale.max_y);
  const auto bottomRight =
      DataToPixel(scale, scale.min_x + scale.range_x, scale.max_y - scale.range_y);
  if (!topLeft || !bottomRight) return;
  painter.save();
  painter.setFont(AxisTitleFont());
  painter.setPen(ToQColor(look.AxesColor));
  const QPoint middle = (*topLeft + *bottomRight) / 2;
  if (!look.xTitle.isEmpty())
    DrawAnchoredText(painter, QPoint(middle.x(), bottomRight->y() + below), TextAnchor::TopCentre,
                     look.xTitle);
  if (!look.yTitle.isEmpty())
    DrawUpwardText(painter, QPoint(topLeft->x() - left - text.titleHeight / 2, middle.y()),
                   look.yTitle);
  painter.restore();
}

// The room beside the range: ordination plots put only the titles there (the values stand by
// their axes inside the plot), frame plots the ticks, the values and the titles.
struct Room {
  int left = 0, below = 0;         // from the range to the titles
  int leftNeed = 0, belowNeed = 0; // the margins all that needs
};

Room RoomOf(AxesKind kind, const AxesLook& look, const AxesText& text) {
  Room room;
  const int r = std::max(look.radius, 0);
  if (kind == AxesKind::Ordination) {
    // Clear of the markers of points on the range's edges.
    room.left = room.below = r + kTitleGap;
  } else {
    room.left = 2 * r + kValueGap + (look.TickValues ? text.value.width() + kTitleGap : 0);
    room.below = 2 * r + kValueGap + (look.TickValues ? text.value.height() + kTitleGap : 0);
  }
  const bool titles = look.AxisTitles;
  room.leftNeed = titles && !look.yTitle.isEmpty() ? room.left + text.titleHeight + kTitleGap
                  : kind == AxesKind::Frame && look.TickValues ? room.left
                                                               : 0;
  room.belowNeed = titles && !look.xTitle.isEmpty() ? room.below + text.titleHeight + kTitleGap
                   : kind == AxesKind::Frame && look.TickValues ? room.below
                                                                : 0;
  return room;
}

// Everything the axes write, placed for the scale: the axes with their values (those that would
// lie on a keep-clear box are left out) and the distances of the titles from the range, pushed
// out beyond every value that lies across a title's path, so that no title covers a value.
struct AxesLayout {
  AxesText text;
  std::vector<AxisRun> runs;
  std::vector<TickLabel> labels;
  Room room; // the titles' distances and the margins that all that needs
};

AxesLayout LayOut(QPainter& painter, AxesKind kind, const PlotScale& scale, const AxesLook& look,
                  double min_x, double min_y, double max_x, double max_y,
                  const std::vector<QRect>& keepClear) {
  AxesLayout layout;
  layout.text = Measure(painter, scale, min_x, min_y, max_x, max_y);
  if (kind == AxesKind::Frame) {
    layout.runs = {{Direction::Vertical, min_x, min_y, max_y, true},
                   {Direction::Horizontal, min_y, min_x, max_x, true}};
  } else {
    if (min_x * max_x <= 0) layout.runs.push_back({Direction::Vertical, 0.0, min_y, max_y});
    if (min_y * max_y <= 0) layout.runs.push_back({Direction::Horizontal, 0.0, min_x, max_x});
  }
  painter.save();
  painter.setFont(TickValueFont());
  for (const AxisRun& run : layout.runs)
    for (TickLabel& label : AxisLabels(painter, scale, look, layout.text, run))
      if (std::none_of(keepClear.begin(), keepClear.end(),
                       [&label](const QRect& clear) { return clear.intersects(label.box); }))
        layout.labels.push_back(std::move(label));
  layout.room = RoomOf(kind, look, layout.text);
  // The plotted area: a range of one value spans the width the scale gives it.
  const auto topLeft = DataToPixel(scale, scale.min_x, scale.max_y);
  const auto bottomRight =
      DataToPixel(scale, scale.min_x + scale.range_x, scale.max_y - scale.range_y);
  if (topLeft && bottomRight) {
    painter.setFont(AxisTitleFont());
    const QPoint middle = (*topLeft + *bottomRight) / 2;
    const int xTitleHalf = TextBox(painter, look.xTitle).width() / 2 + 1;
    const int yTitleHalf = TextBox(painter, look.yTitle).width() / 2 + 1;
    Room& room = layout.room;
    int leftValues = 0, belowValues = 0; // how far the values reach beyond the range
    for (const TickLabel& label : layout.labels) {
      const QRect& box = label.box;
      leftValues = std::max(leftValues, topLeft->x() - box.left());
      belowValues = std::max(belowValues, box.bottom() - bottomRight->y());
      if (box.right() >= middle.x() - xTitleHalf && box.left() <= middle.x() + xTitleHalf)
        room.below = std::max(room.below, box.bottom() + 1 - bottomRight->y() + kTitleGap);
      if (box.bottom() >= middle.y() - yTitleHalf && box.top() <= middle.y() + yTitleHalf)
        room.left = std::max(room.left, topLeft->x() - box.left() + kTitleGap);
    }
    const bool titles = look.AxisTitles;
    room.leftNeed = std::max(room.leftNeed, titles && !look.yTitle.isEmpty()
                                                ? room.left + layout.text.titleHeight + kTitleGap
                                                : leftValues + 1);
    room.belowNeed = std::max(room.belowNeed, titles && !look.xTitle.isEmpty()
                                                  ? room.below + layout.text.titleHeight + kTitleGap
                                                  : belowValues + 1);
  }
  painter.restore();
  return layout;
}

// The axes, their values and the titles as laid out.
void DrawLayout(QPainter& painter, const PlotScale& scale, const AxesLook& look,
                const AxesLayout& layout) {
  for (const AxisRun& run : layout.runs)
    DrawAxis(painter, scale, look, layout.text, run);
  if (!layout.labels.empty()) {
    painter.save();
    painter.setFont(TickValueFont());
    painter.setPen(ToQColor(look.AxesColor));
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(painter.font(), painter.device());
    for (const TickLabel& label : layout.labels)
      painter.drawText(label.box.topLeft() + QPoint(0, metrics.ascent()), label.text);
    painter.restore();
  }
  DrawTitles(painter, scale, look, layout.text, layout.room.below, layout.room.left);
}

void FillAndSetPen(QPainter& painter, const AxesLook& look, int width, int height) {
  painter.fillRect(0, 0, width, height, ToQColor(look.BackgroundColor));
  painter.setPen(PlotPen(look.AxesColor, look.AxesWidth, look.AxesStyleOrdinal));
  painter.setBrush(Qt::NoBrush);
}

} // namespace

QString TickValueText(double value, double step) {
  const int decimals =
      step > 0 && step < 0.5 ? static_cast<int>(std::ceil(-std::log10(step) - 1e-9)) : 0;
  return QString::fromStdString(Format("%*.*f", {0, decimals, value}));
}

void FitAxesMargins(QPainter& painter, AxesKind kind, const AxesLook& look, double min_x,
                    double min_y, double max_x, double max_y, PlotScale& scale) {
  if (!look.TickValues && !look.AxisTitles) return;
  const Room room = RoomOf(kind, look, Measure(painter, scale, min_x, min_y, max_x, max_y));
  scale.xMargin = std::max(scale.xMargin, room.leftNeed);
  scale.yMargin = std::max(scale.yMargin, room.belowNeed);
}

void FitAxesScale(QPainter& painter, AxesKind kind, const AxesLook& look, double min_x,
                  double min_y, double max_x, double max_y, int width, int height,
                  PlotScale& scale) {
  FitAxesMargins(painter, kind, look, min_x, min_y, max_x, max_y, scale);
  SetPlotScale(scale, min_x, min_y, max_x, max_y, width, height);
  if (!look.TickValues && !look.AxisTitles) return;
  // Where the values fall depends on the scale, and the scale on the margins: a few rounds
  // settle it (each wider margin shrinks the plot a little, which moves the values less).
  for (int round = 0; round < 4 && scale.valid; ++round) {
    const Room room = LayOut(painter, kind, scale, look, min_x, min_y, max_x, max_y, {}).room;
    if (scale.xMargin >= room.leftNeed && scale.yMargin >= room.belowNeed) return;
    scale.xMargin = std::max(scale.xMargin, room.leftNeed);
    scale.yMargin = std::max(scale.yMargin, room.belowNeed);
    SetPlotScale(scale, min_x, min_y, max_x, max_y, width, height);
  }
}

void PadFrameRange(double& min_x, double& min_y, double& max_x, double& max_y, bool equalAspect) {
  constexpr double kPad = 0.04;
  double padX = kPad * (max_x - min_x), padY = kPad * (max_y - min_y);
  if (equalAspect) padX = padY = std::max(padX, padY);
  if (!std::isfinite(padX) || !std::isfinite(padY)) return;
  min_x -= padX, max_x += padX;
  min_y -= padY, max_y += padY;
}

AxesTextBoxes AxesTextOf(QPainter& painter, AxesKind kind, const PlotScale& scale,
                         const AxesLook& look, double min_x, double min_y, double max_x,
                         double max_y, const std::vector<QRect>& keepClear) {
  const AxesLayout layout =
      LayOut(painter, kind, scale, look, min_x, min_y, max_x, max_y, keepClear);
  AxesTextBoxes boxes;
  for (const TickLabel& label : layout.labels)
    boxes.values.push_back(label.box);
  const auto topLeft = DataToPixel(scale, scale.min_x, scale.max_y);
  const auto bottomRight =
      DataToPixel(scale, scale.min_x + scale.range_x, scale.max_y - scale.range_y);
  if (!look.AxisTitles || !topLeft || !bottomRight) return boxes;
  painter.save();
  painter.setFont(AxisTitleFont());
  const QPoint middle = (*topLeft + *bottomRight) / 2;
  if (!look.xTitle.isEmpty())
    boxes.xTitle =
        AnchoredTextRect(painter, QPoint(middle.x(), bottomRight->y() + layout.room.below),
                         TextAnchor::TopCentre, look.xTitle);
  if (!look.yTitle.isEmpty()) {
    // Turned upwards: as high as the text is wide, as wide as it is high.
    const QSize text = TextBox(painter, look.yTitle);
    const QPoint centre(topLeft->x() - layout.room.left - layout.text.titleHeight / 2, middle.y());
    boxes.yTitle = QRect(centre - QPoint(text.height() / 2, text.width() / 2),
                         QSize(text.height(), text.width()));
  }
  painter.restore();
  return boxes;
}

void DrawOrdinationAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                        int height, double min_x, double min_y, double max_x, double max_y,
                        const std::vector<QRect>& keepClear) {
  FillAndSetPen(painter, look, width, height);
  DrawLayout(
      painter, scale, look,
      LayOut(painter, AxesKind::Ordination, scale, look, min_x, min_y, max_x, max_y, keepClear));
}

std::vector<QRect> OrdinationAxesBands(QPainter& painter, const PlotScale& scale,
                                       const AxesLook& look, double min_x, double min_y,
                                       double max_x, double max_y) {
  std::vector<QRect> bands;
  const AxesText text = Measure(painter, scale, min_x, min_y, max_x, max_y);
  const int r = std::max(look.radius, 0);
  const int reach = 2 * r + kValueGap;
  const QSize value = look.TickValues ? text.value : QSize(0, 0);
  if (min_x * max_x <= 0) {
    const auto top = DataToPixel(scale, 0, max_y), bottom = DataToPixel(scale, 0, min_y);
    if (top && bottom)
      bands.push_back(
          QRect(QPoint(top->x() - reach - value.width() - 1, top->y() - value.height() / 2 - 1),
                QPoint(top->x() + 2 * r + 1, bottom->y() + value.height() / 2 + 1)));
  }
  if (min_y * max_y <= 0) {
    const auto left = DataToPixel(scale, min_x, 0), right = DataToPixel(scale, max_x, 0);
    if (left && right)
      bands.push_back(QRect(
          QPoint(left->x() - value.width() / 2 - 1, left->y() - 2 * r - 1),
          QPoint(right->x() + value.width() / 2 + 1, left->y() + reach + value.height() + 1)));
  }
  return bands;
}

void DrawFrameAxes(QPainter& painter, const PlotScale& scale, const AxesLook& look, int width,
                   int height, double min_x, double min_y, double max_x, double max_y) {
  FillAndSetPen(painter, look, width, height);
  DrawLayout(painter, scale, look,
             LayOut(painter, AxesKind::Frame, scale, look, min_x, min_y, max_x, max_y, {}));
}

} // namespace plexwarp
