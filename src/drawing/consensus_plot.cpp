/*
 * Draws the consensus window from AnalysisState. PlotProc resets the notice and legend, fixes
 * scale_ from the data and lays out the group legend when specimens are grouped. It then paints
 * the background, the links or outline, the landmarks with the specimens' points and vectors, the
 * consensus again above grouped points, the unslid view, the legend and the notice. Every pixel
 * comes from PixelsOf under the current scale_, so Scale, and LayOutLegend (which may scale again
 * to a narrower width), run before anything is drawn. notice_ holds the first problem found in one
 * drawing.
 */
#include "drawing/consensus_plot.h"

#include <QPainter>
#include <cmath>
#include <optional>
#include <vector>

#include "analysis/analysis_state.h"
#include "core/number_format.h"
#include "drawing/group_legend.h"
#include "drawing/group_markers.h"
#include "drawing/pen_styles.h"
#include "drawing/plot_arrow.h"
#include "drawing/plot_look.h"
#include "drawing/plot_markers.h"
#include "options/consensus_plot_options.h"
#include "options/settings_store.h"

namespace plexwarp {

namespace {

using Pixel = std::optional<QPoint>;

// One entry per landmark in order, so index i - 1 holds landmark i; a landmark DataToPixel gives
// no pixel for stays an empty entry.
std::vector<Pixel> PixelsOf(const PlotScale& scale, const TSpecimen& specimen) {
  std::vector<Pixel> pixels;
  pixels.reserve(static_cast<size_t>(specimen.nLM()));
  for (int i = 1; i <= specimen.nLM(); ++i) {
    const Tcoords xy = specimen.GetXY(i);
    pixels.push_back(DataToPixel(scale, xy.x, xy.y));
  }
  return pixels;
}

void DrawLine(QPainter& painter, const Pixel& from, const Pixel& to) {
  // A segment with either end lacking a pixel is skipped.
  if (from && to) painter.drawLine(*from, *to);
}

void DrawNotice(QPainter& painter, const QString& text) {
  painter.setPen(Qt::red);
  painter.setBackgroundMode(Qt::TransparentMode);
  const QFontMetrics metrics(painter.font(), painter.device());
  painter.drawText(QPoint(4, 4 + metrics.ascent()), text);
}

} // namespace

void ConsensusPlot::Scale(int width, int height) {
  double xMin, xMax, yMin, yMax;
  // Shown points or vectors are fitted by the range of all aligned specimens, which is also stored
  // in the state; otherwise only the consensus's own range is used.
  if (show.Points || show.Vectors) {
    state_.AlignedData->FindDataRange(xMin, xMax, yMin, yMax);
    state_.DataRange = TDataRange{xMin, yMax, xMax, yMin};
  } else {
    TSpecimen& reference = *state_.Reference;
    reference.MinMax();
    xMin = reference.xMin;
    xMax = reference.xMax;
    yMin = reference.yMin;
    yMax = reference.yMax;
  }
  scale_.xMargin = options_.xMargin();
  scale_.yMargin = options_.yMargin();
  scale_.centred = true;
  SetPlotScale(scale_, xMin, yMin, xMax, yMax, width, height, AspectBasis::WholeArea);
}

void ConsensusPlot::DrawLinks(QPainter& painter) {
  const Tmatrix& links = *state_.Links;
  const std::vector<Pixel> pixels = PixelsOf(scale_, *state_.Reference);
  const int p = static_cast<int>(pixels.size());
  painter.setPen(PlotPenOf(options_.Links()));
  for (int k = 1; k <= state_.nLinks && k <= links.nRows(); ++k) {
    // Link ends are rounded half to even, so 2.5 names landmark 2 and 3.5 names landmark 4.
    const double from = RoundHalfEven(links.Getij(k, 1));
    const double to = RoundHalfEven(links.Getij(k, 2));
    // Written as a negation so that a NaN end, which fails every comparison, is refused too; for
    // example, an end of 7 with 5 landmarks is skipped and reported.
    if (!(from >= 1 && from <= p && to >= 1 && to <= p)) {
      // Reported once in the plot: an error box at every repaint would never let the user go.
      if (notice_.isEmpty())
        notice_ = QStringLiteral("Link %1 names a landmark outside 1..%2").arg(k).arg(p);
      continue;
    }
    DrawLine(painter, pixels[static_cast<size_t>(from) - 1], pixels[static_cast<size_t>(to) - 1]);
  }
}

void ConsensusPlot::DrawUnslid(QPainter& painter) {
  const TColor colour = ToTColor(options_.unslidRefColor());
  const int r = options_.unslidRefRadius();
  // The unslid consensus landmarks are drawn as circles, filled with their colour when point fill
  // is on.
  for (const Pixel& pixel : PixelsOf(scale_, *state_.UnslidReference))
    if (pixel)
      DrawCircle(painter, *pixel, r, colour,
                 options_.PointFill() ? std::optional<TColor>(colour) : std::nullopt);
  if (!state_.UnslidAlignedData) return;
  const TdataList& unslid = *state_.UnslidAlignedData;
  const TdataList& aligned = *state_.AlignedData;
  // Specimens pair by position up to the shorter list, and so do their landmarks; each arrow runs
  // from the unslid place to the slid one.
  for (int j = 0; j < unslid.Count() && j < aligned.Count(); ++j) {
    const std::vector<Pixel> from = PixelsOf(scale_, unslid[j]);
    const std::vector<Pixel> to = PixelsOf(scale_, aligned[j]);
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
      if (from[i] && to[i])
        DrawArrow(painter, options_.Arrow().width, PenStyleToInt(options_.Arrow().style), colour,
                  options_.MaxArrowProp(), from[i]->x(), from[i]->y(), to[i]->x(), to[i]->y());
  }
}

namespace {

LegendLook ConsensusLegendLook(const ConsensusPlotOptions& options) {
  LegendLook look;
  // Legend markers are never smaller than radius 4.
  look.radius = std::max(options.radius(), 4);
  look.text = ToTColor(options.PointColor());
  look.background = ToTColor(options.BackgroundColor());
  return look;
}

} // namespace

void ConsensusPlot::LayOutLegend(QPainter& painter, int width, int height, bool specimens) {
  const QSize size =
      GroupLegendSize(painter, GroupLegendEntries(state_.Groups), ConsensusLegendLook(options_));
  if (legendPlace) {
    legend_ = LegendAtPlace(size, *legendPlace, width, height);
    return;
  }
  // Evaluated only when a corner or a placement is tried, under the scale current at that call.
  const auto points = [&] {
    std::vector<QPoint> all;
    for (const Pixel& pixel : PixelsOf(scale_, *state_.Reference))
      if (pixel) all.push_back(*pixel);
    if (specimens)
      for (int j = 0; j < state_.AlignedData->Count(); ++j)
        for (const Pixel& pixel : PixelsOf(scale_, (*state_.AlignedData)[j]))
          if (pixel) all.push_back(*pixel);
    return all;
  };
  if (const auto corner = FreeLegendCorner(size, PlotRect(scale_), {}, points(), {})) {
    legend_ = *corner;
    return;
  }
  const int rest = width - LegendStripWidth(size);
  // Example: width 800 and a strip 150 wide leave 650, which is at least 300 and at least 100, so
  // the plot is scaled again to 650 and the legend goes in the strip.
  if (rest >= 2 * LegendStripWidth(size) && rest >= 100) {
    Scale(rest, height);
    legend_ = LegendInStrip(size, width, PlotRect(scale_).top() + scale_.yMargin);
    return;
  }
  // The last resort, used when no corner is free and the strip would be too narrow.
  legend_ = PlaceLegend(size, PlotRect(scale_), {}, points());
}

void ConsensusPlot::PlotProc(QPainter& painter, int width, int height, bool) {
  // Cleared first so that each drawing reports only its own problem and legend.
  notice_.clear();
  legend_ = {};
  if (!state_.Reference || !state_.AlignedData) return;
  Scale(width, height);
  const TdataList& aligned = *state_.AlignedData;
  // With groups each specimen's points have its group's colour and shape.
  const bool grouped = show.Points && state_.Groups.nGroups() > 0 &&
                       state_.Groups.groupOf.size() == static_cast<size_t>(aligned.Count());
  if (grouped) LayOutLegend(painter, width, height, show.Points || show.Vectors);
  // The plot sits in the middle of the paint area, and what the equal aspect leaves over around
  // it is the plot's background too.
  painter.fillRect(QRect(0, 0, width, height), options_.BackgroundColor());
  // Taken after the legend layout, which may have scaled the plot again.
  extent_ = PlotExtent(scale_);

  const MarkerLook look = MarkerLookOf(options_);
  if (look.LabelPoints) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(look.LabelSize);
    painter.setFont(font);
  }

  const std::vector<Pixel> pixels = PixelsOf(scale_, *state_.Reference);
  // When links are shown but none are defined, the consensus landmarks are joined in order into a
  // closed outline instead.
  const bool outline = show.ShowLinks && state_.nLinks == 0;
  if (show.ShowLinks && state_.nLinks > 0 && state_.Links) DrawLinks(painter);

  std::vector<std::vector<Pixel>> specimens;
  if (show.Points || show.Vectors)
    for (int j = 0; j < aligned.Count(); ++j)
      specimens.push_back(PixelsOf(scale_, aligned[j]));
  const TColor pointColour = look.PointColor;
  const std::optional<TColor> specimenFill =
      look.PointFill ? std::nullopt : std::optional<TColor>(pointColour);
  // For each landmark the consensus marker goes first, then that landmark of every specimen, with
  // the vector from the consensus point to it.
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Pixel& pixel = pixels[i];
    painter.setPen(MarkerPen(pointColour));
    painter.setBrush(Qt::NoBrush);
    if (outline && i > 0) DrawLine(painter, pixels[i - 1], pixel);
    if (pixel) {
      DrawPointMarker(painter, look, *pixel);
      if (look.LabelPoints) DrawPointLabel(painter, look, *pixel, QString::number(i + 1));
    }
    for (size_t j = 0; j < specimens.size(); ++j) {
      const std::vector<Pixel>& specimen = specimens[j];
      if (i >= specimen.size() || !specimen[i]) continue;
      if (show.Points && look.radius > 0) {
        if (grouped) {
          const GroupStyle style = GroupStyleOf(state_.Groups.groupOf[j]);
          DrawShapeMarker(painter, style.shape, *specimen[i], look.radius, style.color,
                          specimenFill ? std::optional<TColor>(style.color) : std::nullopt);
        } else {
          DrawCircle(painter, *specimen[i], look.radius, pointColour, specimenFill);
        }
      }
      if (show.Vectors && options_.Arrow().width > 0 && pixel)
        DrawArrow(painter, options_.Arrow().width, PenStyleToInt(options_.Arrow().style),
                  ToTColor(options_.Arrow().color), options_.MaxArrowProp(), pixel->x(), pixel->y(),
                  specimen[i]->x(), specimen[i]->y());
    }
  }
  if (outline && pixels.size() > 1) {
    painter.setPen(MarkerPen(pointColour));
    // Closes the outline from the last landmark back to the first.
    DrawLine(painter, pixels.back(), pixels.front());
  }
  // With groups the coloured specimens would hide the consensus: it is drawn again above them.
  if (grouped)
    for (size_t i = 0; i < pixels.size(); ++i)
      if (pixels[i]) {
        DrawPointMarker(painter, look, *pixels[i]);
        if (look.LabelPoints) DrawPointLabel(painter, look, *pixels[i], QString::number(i + 1));
      }
  if (show.ShowUnslid && state_.UnslidReference) DrawUnslid(painter);
  if (grouped)
    DrawGroupLegend(painter, legend_, GroupLegendEntries(state_.Groups),
                    ConsensusLegendLook(options_));
  if (!notice_.isEmpty()) DrawNotice(painter, notice_);
}

} // namespace plexwarp
