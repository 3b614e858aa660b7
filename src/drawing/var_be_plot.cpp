/*
 * Plots ln variance against ln bending energy, one point per partial warp. LnVarPW must have at
 * least as many entries as LnBE, since both are read up to LnBE's count. PlotProc finds the
 * limits, pads them, fits scale_ and the frame axes, then draws points, uniform point, reference
 * line and regression line, each reading scale_ as fitted in that call. drewUniform_ and
 * drewRegression_ are cleared first and set only by the parts actually drawn.
 */
#include "drawing/var_be_plot.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/pen_styles.h"
#include "drawing/plot_axes.h"
#include "drawing/plot_look.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_text.h"
#include "options/settings_store.h"
#include "options/var_be_plot_options.h"

namespace plexwarp {

namespace {

// Either end without a pixel (not finite) draws nothing at all, not a partial line.
void DrawDataLine(QPainter& painter, const PlotScale& scale, double x1, double y1, double x2,
                  double y2) {
  const auto from = DataToPixel(scale, x1, y1);
  const auto to = DataToPixel(scale, x2, y2);
  if (from && to) painter.drawLine(*from, *to);
}

} // namespace

bool VarBEPlot::UniformDrawable() const {
  // Without a uniform component its variance is 0, whose logarithm no plot can show.
  return options_.ShowUniform() && values.UniformVariance > 0 &&
         std::isfinite(values.LnUniformVariance);
}

void VarBEPlot::PlotProc(QPainter& painter, int width, int height, bool) {
  drewUniform_ = drewRegression_ = false;
  // Without data nothing is painted, not even the background; the flags are already cleared.
  if (!LnBE || !LnVarPW || LnBE->n() == 0) return;
  if (!notice.isEmpty()) {
    painter.fillRect(0, 0, width, height, options_.BackgroundColor());
    DrawPlotNotice(painter, QRect(0, 0, width, height), notice, ToTColor(options_.Axes().color));
    return;
  }
  const int m = LnBE->n();
  const double* be = LnBE->data();
  const double* var = LnVarPW->data();
  double minX = *std::min_element(be, be + m), maxX = *std::max_element(be, be + m);
  double minY = *std::min_element(var, var + m), maxY = *std::max_element(var, var + m);
  // The uniform point sits at ln BE = -1, so the x range starts there.
  if (UniformDrawable()) minX = -1;
  PadFrameRange(minX, minY, maxX, maxY, scale_.equalAspect);

  AxesLook axes = AxesLookOf(options_);
  axes.xTitle = QStringLiteral("ln(BE)");
  axes.yTitle = QStringLiteral("ln(Var)");
  scale_.xMargin = options_.BExMargin();
  scale_.yMargin = options_.yMargin();
  scale_.centred = true;
  FitAxesScale(painter, AxesKind::Frame, axes, minX, minY, maxX, maxY, width, height, scale_);
  DrawFrameAxes(painter, scale_, axes, width, height, minX, minY, maxX, maxY);

  // Labels start from a 12-pixel Arial font whatever the painter held before.
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  painter.setFont(font);
  DrawPoints(painter);
  if (UniformDrawable()) DrawUniform(painter);
  if (options_.RefLineShow()) DrawReferenceLine(painter);
  if (options_.RegrLineShow()) DrawRegressionLine(painter);
}

void VarBEPlot::DrawPoints(QPainter& painter) {
  const MarkerLook look = MarkerLookOf(options_);
  const int m = LnBE->n();
  for (int k = 1; k <= m; ++k) {
    // Points that cannot be placed (not finite) are left out; the others are drawn.
    const auto pixel = DataToPixel(scale_, LnBE->data()[k - 1], LnVarPW->data()[k - 1]);
    if (!pixel) continue;
    DrawPointMarker(painter, look, *pixel);
    if (look.LabelPoints) {
      const QFont font = painter.font();
      // Labels count down. With m = 5, the first point (k = 1) is labelled 5 and the last 1.
      DrawPointLabel(painter, look, *pixel, QString::number(m - k + 1));
      painter.setFont(font);
    }
  }
}

void VarBEPlot::DrawUniform(QPainter& painter) {
  const auto pixel = DataToPixel(scale_, -1, values.LnUniformVariance);
  if (!pixel) return;
  drewUniform_ = true;
  const TColor colour = ToTColor(options_.PointColor());
  const int r = options_.radius();
  // A radius of 0 draws no circle, but the "U" label can still be drawn. The circle is one pixel
  // larger than the radius and filled white when point fill is on.
  if (r > 0)
    DrawCircle(painter, *pixel, r + 1, colour,
               options_.PointFill() ? std::optional<TColor>(0xFFFFFF) : std::nullopt);
  if (options_.LabelPoints()) {
    MarkerLook look;
    look.radius = r;
    look.LabelSize = options_.LabelSize();
    const QFont font = painter.font();
    DrawPointLabel(painter, look, *pixel, QStringLiteral("U"));
    painter.setFont(font);
  }
}

void VarBEPlot::DrawReferenceLine(QPainter& painter) {
  painter.setPen(PlotPenOf(options_.RefLine()));
  const PlotScale& s = scale_;
  // The slope -1 line runs from the top-left corner (min_x, max_y). With max_y 10, min_y 2 and
  // range_x 4, 6 > 2, so it ends at the right edge at y 6. With min_y 8 and range_y 2 instead, it
  // ends on the bottom edge at min_x + 2.
  if (s.min_y < s.max_y - s.range_x)
    DrawDataLine(painter, s, s.min_x, s.max_y, s.max_x, s.max_y - s.range_x);
  else
    DrawDataLine(painter, s, s.min_x, s.max_y, s.min_x + s.range_y, s.min_y);
}

void VarBEPlot::DrawRegressionLine(QPainter& painter) {
  // One warp has no regression; a slope of 0 is a horizontal line across the range.
  const double a = values.RegressionIntercept, b = values.RegressionSlope;
  // With fewer than two warps or a non-finite coefficient no line is drawn, and drewRegression_
  // stays false.
  if (LnBE->n() < 2 || !std::isfinite(a) || !std::isfinite(b)) return;
  painter.setPen(PlotPenOf(options_.RegrLine()));
  const PlotScale& s = scale_;
  // With the uniform point the line starts at ln BE = -1, often far above the range: it is cut
  // at the frame so that it does not run over the window's edge.
  const auto topLeft = DataToPixel(s, s.min_x, s.max_y);
  const auto bottomRight = DataToPixel(s, s.max_x, s.min_y);
  painter.save();
  if (topLeft && bottomRight)
    painter.setClipRect(QRect(*topLeft, *bottomRight).adjusted(0, 0, 1, 1));
  if (b == 0)
    DrawDataLine(painter, s, s.min_x, a, s.max_x, a);
  else
    DrawDataLine(painter, s, s.min_x, a + b * s.min_x, (s.min_y - a) / b, s.min_y);
  painter.restore();
  drewRegression_ = true;
}

} // namespace plexwarp
