/*
 * Converts between pixels, plot points and the text of the point and value edits, and decides when
 * a typed entry counts. Formatting and parsing share VisPointSeparator, chosen from the program's
 * decimal character, so a point written by FormatVisPoint can be read back by ParseVisPoint.
 */
#include "windows/vis_picking.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/number_format.h"

namespace plexwarp {

namespace {

// A number of a typed entry; the conversion message when it is none.
std::optional<double> ParseNumber(const std::string& text, QString& error) {
  double value = 0;
  if (TryParseDouble(text, value)) return value;
  error = QString::fromStdString(InvalidFloatMessage(text));
  return std::nullopt;
}

} // namespace

QPointF PixelToData(const PlotScale& scale, QPoint pixel) {
  // Inverts pixel = offset + margin + (value - min) * factor, with y measured down from max_y;
  // e.g. min_x 0, offset plus margin 30 and FactX 2 take pixel x 50 back to 10.
  return {scale.min_x + (pixel.x() - scale.xOffset - scale.xMargin) / scale.FactX,
          scale.max_y - (pixel.y() - scale.yOffset - scale.yMargin) / scale.FactY};
}

QChar VisPointSeparator() {
  // With a "," decimal character a point reads as "1,5;2,25".
  return DecimalChar() == ',' ? QLatin1Char(';') : QLatin1Char(',');
}

QString FormatVisValue(double value) {
  // "%5.4f" and "%0.4f" write the same: four decimals never fit in fewer than six characters.
  return QString::fromStdString(Format("%5.4f", {value}));
}

QString FormatVisPoint(QPointF point) {
  return FormatVisValue(point.x()) + VisPointSeparator() + FormatVisValue(point.y());
}

ParsedVisPoint ParseVisPoint(const QString& text) {
  const QString trimmed = text.trimmed();
  // Only the first separator splits; a text with none yields no point and no error, so it is
  // ignored.
  const qsizetype at = trimmed.indexOf(VisPointSeparator());
  if (at < 0) return {};
  QString error;
  const std::optional<double> x = ParseNumber(trimmed.left(at).toStdString(), error);
  // A bad x stops the reading: y is not read, and the message is the one for x.
  if (!x) return {std::nullopt, error};
  const std::optional<double> y = ParseNumber(trimmed.mid(at + 1, 99).toStdString(), error);
  if (!y) return {std::nullopt, error};
  return {QPointF(*x, *y), QString()};
}

ParsedVisValue ParseVisValue(const QString& text) {
  const QString trimmed = text.trimmed();
  // An empty entry yields neither a value nor an error, so it is ignored.
  if (trimmed.isEmpty()) return {};
  QString error;
  const std::optional<double> value = ParseNumber(trimmed.toStdString(), error);
  return {value, error};
}

void ShowEditText(QLineEdit& edit, const QString& text, QString& handled) {
  edit.setText(text);
  // handled takes the text as the edit holds it, which can differ from text (e.g. cut to the
  // edit's maximum length), so comparing with the edit's later text stays exact.
  handled = edit.text();
}

bool HandleEditEntry(const QEvent& event, bool changed, const std::function<void()>& entered) {
  if (event.type() == QEvent::KeyPress) {
    const int key = static_cast<const QKeyEvent&>(event).key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    entered();
    return true;
  }
  // A focus change is never consumed, so the edit still gets its focus-out; Enter is consumed
  // after running entered.
  if (event.type() == QEvent::FocusOut && changed) entered();
  return false;
}

} // namespace plexwarp
