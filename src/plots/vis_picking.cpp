/*
 * Turns a point of an ordination plot into a deformation, step by step: from a pixel to plot
 * coordinates, from and to the point edit's text, into a scores vector, and through the analysis
 * state into spline coefficients. A step that cannot go on reports it with an empty result or
 * false.
 */
#include "plots/vis_picking.h"

#include "analysis/analysis_state.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "core/matrix.h"
#include "core/number_format.h"

namespace plexwarp {

QPointF PixelToData(const PlotScale& scale, QPoint pixel) {
  // The pixel's offset past the drawing's offset and margin, divided by the scale factor, is added
  // to min_x; for y it is subtracted from max_y because pixel rows grow downwards.
  return {scale.min_x + (pixel.x() - scale.xOffset - scale.xMargin) / scale.FactX,
          scale.max_y - (pixel.y() - scale.yOffset - scale.yMargin) / scale.FactY};
}

QChar VisPointSeparator() {
  // With a comma decimal "1,5;2,25" is a point; with a dot decimal "1.5,2.25".
  return DecimalChar() == ',' ? QLatin1Char(';') : QLatin1Char(',');
}

QString FormatVisPoint(QPointF point) {
  // "%5.4f" and "%0.4f" write the same: four decimals never fit in fewer than six characters.
  return QString::fromStdString(Format("%5.4f", {point.x()})) + VisPointSeparator() +
         QString::fromStdString(Format("%5.4f", {point.y()}));
}

ParsedVisPoint ParseVisPoint(const QString& text) {
  const QString trimmed = text.trimmed();
  const qsizetype at = trimmed.indexOf(VisPointSeparator());
  if (at < 0) return {};
  const std::string xText = trimmed.left(at).toStdString();
  const std::string yText = trimmed.mid(at + 1, 99).toStdString();
  double x = 0, y = 0;
  if (!TryParseDouble(xText, x))
    return {std::nullopt, QString::fromStdString(InvalidFloatMessage(xText))};
  if (!TryParseDouble(yText, y))
    return {std::nullopt, QString::fromStdString(InvalidFloatMessage(yText))};
  return {QPointF(x, y), QString()};
}

std::unique_ptr<TVect> PartialWarpScores(int nColumns, int pair, QPointF point) {
  // Pair 1 fills entries 1 and 2, pair 3 entries 5 and 6; with 6 columns, pair 4 would need entry
  // 8 and is refused.
  if (pair < 1 || 2 * pair > nColumns) return nullptr;
  auto scores = std::make_unique<TVect>(nColumns);
  scores->Puti(2 * pair - 1, point.x());
  scores->Puti(2 * pair, point.y());
  return scores;
}

std::unique_ptr<TVect> RelativeWarpScores(const Tmatrix& rightVectors, int axisX, int axisY,
                                          QPointF point) {
  const int columns = rightVectors.nCols();
  if (axisX < 1 || axisY < 1 || axisX > columns || axisY > columns) return nullptr;
  auto scores = std::make_unique<TVect>(rightVectors.nRows());
  // With x = 0.1, y = -0.2, V[r, axisX] = 0.5 and V[r, axisY] = 1, entry r is 0.05 - 0.2 = -0.15.
  for (int r = 1; r <= rightVectors.nRows(); ++r)
    scores->Puti(r, point.x() * rightVectors.Getij(r, axisX) +
                        point.y() * rightVectors.Getij(r, axisY));
  return scores;
}

bool CoefficientsForScores(const AnalysisState& state, const TVect& scores,
                           std::unique_ptr<Txy>& coefficients) {
  // The uniform matrix is the one result not required here; it is passed on as a pointer that may
  // be null.
  if (!state.Reference || !state.PrincipalWarps || !state.BendingEnergies || !state.LInverse)
    return false;
  std::unique_ptr<TSpecimen> shape;
  ShapeFromWarpScores(*state.Reference, scores, *state.PrincipalWarps, state.UniformMatrix.get(),
                      *state.BendingEnergies, state.options.Alpha, shape);
  // The coefficients come from the coordinates of the new shape and the state's L inverse.
  SplineCoefficients(*shape->xy(), *state.LInverse, coefficients);
  return true;
}

} // namespace plexwarp
