#include "windows/vis_picking.h"

#include "core/number_format.h"

namespace plexwarp {

QPointF PixelToData(const PlotScale& scale, QPoint pixel) {
  return {scale.min_x + (pixel.x() - scale.xOffset - scale.xMargin) / scale.FactX,
          scale.max_y - (pixel.y() - scale.yOffset - scale.yMargin) / scale.FactY};
}

QChar VisPointSeparator() {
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

} // namespace plexwarp
