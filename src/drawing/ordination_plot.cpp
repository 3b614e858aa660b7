#include "drawing/ordination_plot.h"

#include <QPainter>
#include <algorithm>

#include "drawing/pen_styles.h"
#include "drawing/plot_axes.h"
#include "drawing/plot_look.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_text.h"
#include "options/ordination_plot_options.h"
#include "options/settings_store.h"

namespace plexwarp {

void OrdinationPlot::PlotProc(QPainter& painter, int width, int height, bool) {
  drawn_ = false;
  const size_t n = std::min(x.size(), y.size());
  if (n == 0) {
    painter.fillRect(0, 0, width, height, options_.BackgroundColor());
    if (!notice.isEmpty())
      DrawPlotNotice(painter, QRect(0, 0, width, height), notice, ToTColor(options_.Axes().color));
    return;
  }
  double minX = *std::min_element(x.begin(), x.begin() + n);
  double maxX = *std::max_element(x.begin(), x.begin() + n);
  double minY = *std::min_element(y.begin(), y.begin() + n);
  double maxY = *std::max_element(y.begin(), y.begin() + n);
  // The partial warp plot widens a range of one value; the relative warp plot keeps the limits
  // and the scale counts its range as 10, so such points lie on the left or top margin line.
  if (kind_ == OrdinationKind::PartialWarp) {
    if (minX == maxX) minX -= 0.1, maxX += 0.1;
    if (minY == maxY) minY -= 0.1, maxY += 0.1;
  }
  AxesLook axes = AxesLookOf(options_);
  axes.xTitle = xTitle;
  axes.yTitle = yTitle;
  scale_.xMargin = options_.xMargin();
  scale_.yMargin = options_.yMargin();
  scale_.centred = true;
  FitAxesMargins(painter, AxesKind::Ordination, axes, minX, minY, maxX, maxY, scale_);
  SetPlotScale(scale_, minX, minY, maxX, maxY, width, height);
  extent_ = PlotExtent(scale_);
  origin_ = DataToPixel(scale_, 0, 0);

  DrawOrdinationAxes(painter, scale_, axes, width, height, minX, minY, maxX, maxY);
  DrawPoints(painter);
  if (kind_ == OrdinationKind::RelativeWarp && sizeSlope) DrawSizeLine(painter);
  drawn_ = true;
}

void OrdinationPlot::DrawPoints(QPainter& painter) {
  const MarkerLook look = MarkerLookOf(options_);
  const size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    // A score that cannot be placed (not finite) is left out; the others are drawn.
    const auto pixel = DataToPixel(scale_, x[i], y[i]);
    if (!pixel) continue;
    DrawPointMarker(painter, look, *pixel);
    if (look.LabelPoints) {
      const QFont font = painter.font();
      DrawPointLabel(painter, look, *pixel, QString::number(i + 1));
      painter.setFont(font);
    }
  }
}

void OrdinationPlot::DrawSizeLine(QPainter& painter) {
  const auto end = DataToPixel(scale_, scale_.max_x, scale_.max_x * *sizeSlope);
  if (!origin_ || !end) return;
  painter.setPen(PlotPenOf(options_.Size()));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(*origin_, *end);
}

} // namespace plexwarp
