/*
 * Builds the caption strings of the deformation plots from names and numbers. Every value goes
 * through CaptionNumber, and exaggeration factors are written with three significant digits.
 */
#include "drawing/shape_captions.h"

#include "core/number_format.h"

namespace plexwarp {

namespace {

QString Exaggerated(const QString& caption, double factor) {
  // A factor of exactly 1 adds nothing; 2.5873 appends " × 2.59".
  if (factor == 1) return caption;
  return caption + QStringLiteral(" \u00D7 ") + QString::fromStdString(Format("%.3g", {factor}));
}

} // namespace

QString CaptionNumber(double value) {
  QString text = QString::fromStdString(Format("%.4f", {value}));
  const QChar decimal = QLatin1Char(DecimalChar());
  // Zeros are stripped only when the program's decimal character is present, so the zeros of a
  // whole number stay; "150.0000" loses them and then its separator.
  if (text.contains(decimal)) {
    while (text.endsWith(QLatin1Char('0')))
      text.chop(1);
    // For example, -0.00001 gives "-0.0000", then "-0." and "-0", which the next step turns into
    // "0".
    if (text.endsWith(decimal)) text.chop(1);
  }
  // A value that rounds to zero is written without a sign.
  if (text == QStringLiteral("-0")) text = QStringLiteral("0");
  return text;
}

QString AxisName(const QString& title) {
  const qsizetype note = title.indexOf(QStringLiteral(" ("));
  // Cuts only at the first " ("; a title without one stays whole.
  return note < 0 ? title : title.left(note);
}

QString ValueCaption(const QString& name, double value) {
  return name + QStringLiteral(" = ") + CaptionNumber(value);
}

QString PointCaption(const QString& xName, const QString& yName, QPointF point) {
  return ValueCaption(xName, point.x()) + QStringLiteral(", ") + ValueCaption(yName, point.y());
}

QString MeanCaption(const QString& group, double factor) {
  return Exaggerated(group + QStringLiteral(" mean"), factor);
}

QString DifferenceCaption(const QString& from, const QString& to, double factor) {
  return Exaggerated(from + QStringLiteral(" \u2192 ") + to, factor);
}

QString FrameCaption(const QString& caption, int frame, int frames) {
  const QString number = QStringLiteral("frame %1 of %2").arg(frame).arg(frames);
  return caption.isEmpty() ? number : caption + QStringLiteral(" (") + number + QLatin1Char(')');
}

} // namespace plexwarp
