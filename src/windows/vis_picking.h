#pragma once
// What the ordination windows need on screen to pick a point of their plane: the point under a
// pixel, and the text of a point in the point edit and back. The scores a point stands for and
// their deformation are the engine's (analysis/ordination_scores.h, shape_from_scores.h).
#include <QPoint>
#include <QPointF>
#include <QString>
#include <optional>

#include "drawing/plot_scale.h"

namespace plexwarp {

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

} // namespace plexwarp
