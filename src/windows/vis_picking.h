#pragma once
// What the windows that pick shapes need on screen: the point of an ordination plane under a
// pixel, the text of a point in the point edit (or of a value of the regression's variable in
// the value edit) and back, and the keys and focus changes that make a typed entry count. The
// scores a point stands for and their deformation are the engine's (analysis/ordination_scores.h,
// shape_from_scores.h).
#include <QPoint>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

#include "drawing/plot_scale.h"

class QEvent;
class QLineEdit;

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

// A value as the value edit shows it: four decimals in the program's number format.
QString FormatVisValue(double value);

struct ParsedVisValue {
  // Empty when the trimmed text is empty (such a text is ignored) or is not a number.
  std::optional<double> value;
  // The number conversion message when the text is not a number; empty otherwise.
  QString error;
};
// Reads a typed value with the program's number format, blanks around it allowed.
ParsedVisValue ParseVisValue(const QString& text);

// Shows text in a point or value edit as the text last entered or shown (handled), so that
// leaving the edit unchanged enters nothing.
void ShowEditText(QLineEdit& edit, const QString& text, QString& handled);

// An event of a point or value edit: Enter runs `entered` and is the edit's alone (true: the
// event is consumed); leaving the edit runs it when the text differs from the one last entered
// or shown (changed).
bool HandleEditEntry(const QEvent& event, bool changed, const std::function<void()>& entered);

} // namespace plexwarp
