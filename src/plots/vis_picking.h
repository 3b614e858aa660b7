#pragma once
// What the ordination windows need to turn a point of their plane into a deformation: the point
// under a pixel, the text of a point in the point edit and back, the scores vector a point
// stands for in each window, and the spline coefficients of the configuration of those scores.
#include <QPoint>
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>

#include "core/point_lists.h"
#include "core/vect.h"
#include "plots/plot_scale.h"

namespace plexwarp {

class AnalysisState;
class Tmatrix;

// The plot point under a pixel of the last drawing: the inverse of DataToPixel, not rounded.
QPointF PixelToData(const PlotScale& scale, QPoint pixel);

// The separator between the two numbers of a typed point: "," with the "." decimal character,
// ";" with "," (the comma is then part of the numbers).
QChar VisPointSeparator();
// The point as the point edit shows it: each coordinate with four decimals in the program's
// number format, joined by VisPointSeparator().
QString FormatVisPoint(QPointF point);

struct ParsedVisPoint {
  // Empty when the text holds no separator (such a text is ignored) or a part is not a number.
  std::optional<QPointF> point;
  // The number conversion message when a part is not a number; empty otherwise.
  QString error;
};
// Reads a typed point: the trimmed text is split at its first separator; x is the text before
// it, y at most 99 characters after it, both read with the program's number format.
ParsedVisPoint ParseVisPoint(const QString& text);

// The scores of a point of the partial warp plot: nColumns entries, all 0 except the column pair
// 2 * pair - 1, 2 * pair, which gets (x, y). Empty when the pair lies outside the columns.
std::unique_ptr<TVect> PartialWarpScores(int nColumns, int pair, QPointF point);

// The scores of a point of the relative warp plot: one entry per row r of the right vectors V,
// x * V[r, axisX] + y * V[r, axisY]. Empty when an axis lies outside the columns of V.
std::unique_ptr<TVect> RelativeWarpScores(const Tmatrix& rightVectors, int axisX, int axisY,
                                          QPointF point);

// The spline coefficients (p + 3 points, created when absent) of the configuration that the
// scores stand for: ShapeFromWarpScores on the analysis state's reference, principal warps,
// uniform matrix, bending energies and alpha, then SplineCoefficients with its L inverse.
// False, with the coefficients unchanged, when the state no longer holds those results.
bool CoefficientsForScores(const AnalysisState& state, const TVect& scores,
                           std::unique_ptr<Txy>& coefficients);

} // namespace plexwarp
