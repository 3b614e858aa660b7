/*
 * Places and draws plot text, measuring each string with the font metrics of the painter's own
 * device, so pixel fonts and boxes agree on screen, on images and in print. AnchoredTextRect
 * builds on TextBox, and the drawing functions turn its top-left corner into a baseline point.
 */
#include "drawing/plot_text.h"

#include <QFontMetrics>
#include <QPainterPath>

namespace plexwarp {

namespace {

QFont ArialOfPixels(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixels);
  return font;
}

} // namespace

QFont TickValueFont() {
  return ArialOfPixels(11);
}

QFont AxisTitleFont() {
  return ArialOfPixels(12);
}

QSize TextBox(const QPainter& painter, const QString& text) {
  // Uses the metrics of the device, not the screen, so a box measured for an image or a page
  // matches what is drawn on it.
  const QFontMetrics metrics(painter.font(), painter.device());
  return QSize(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
}

QRect AnchoredTextRect(const QPainter& painter, QPoint anchor, TextAnchor where,
                       const QString& text) {
  const QSize box = TextBox(painter, text);
  QPoint topLeft = anchor;
  switch (where) {
  case TextAnchor::TopCentre:
    // Takes integer halves: a 31 x 13 box at anchor (100, 50) gets its top-left corner at (85,
    // 50).
    topLeft -= QPoint(box.width() / 2, 0);
    break;
  case TextAnchor::RightMiddle:
    topLeft -= QPoint(box.width(), box.height() / 2);
    break;
  case TextAnchor::Centre:
    topLeft -= QPoint(box.width() / 2, box.height() / 2);
    break;
  }
  return {topLeft, box};
}

void DrawAnchoredText(QPainter& painter, QPoint anchor, TextAnchor where, const QString& text) {
  const QPoint topLeft = AnchoredTextRect(painter, anchor, where, text).topLeft();
  const QFontMetrics metrics(painter.font(), painter.device());
  painter.setBackgroundMode(Qt::TransparentMode);
  // drawText takes the baseline, so the top of the box is moved down by the ascent.
  painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
}

void DrawUpwardText(QPainter& painter, QPoint centre, const QString& text) {
  painter.save();
  painter.translate(centre);
  // Turned after moving to centre, so the box is centred there and reads upwards; restore drops
  // the transform for later drawing.
  painter.rotate(-90);
  DrawAnchoredText(painter, QPoint(0, 0), TextAnchor::Centre, text);
  painter.restore();
}

void DrawHaloText(QPainter& painter, QPoint topLeft, const QString& text, TColor colour,
                  TColor halo) {
  const QFontMetrics metrics(painter.font(), painter.device());
  QPainterPath glyphs;
  glyphs.addText(topLeft + QPoint(0, metrics.ascent()), painter.font(), text);
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // Half of the 4-pixel pen lies outside each glyph outline, which makes the two-pixel halo; the
  // fill then covers the inner half.
  painter.strokePath(glyphs, QPen(ToQColor(halo), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(glyphs, ToQColor(colour));
  painter.restore();
}

void DrawPlotNotice(QPainter& painter, const QRect& rect, const QString& text, TColor colour) {
  painter.save();
  painter.setFont(AxisTitleFont());
  painter.setPen(ToQColor(colour));
  DrawAnchoredText(painter, rect.center(), TextAnchor::Centre, text);
  painter.restore();
}

QString NoShapeVariationNotice() {
  return QStringLiteral("The specimens have no shape variation.");
}

} // namespace plexwarp
