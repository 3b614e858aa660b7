#pragma once
// Text in the plots beyond the point labels: the fonts of tick values and axis titles, text
// placed by one of its edges or turned to read upwards, text with a light halo that stays
// readable over whatever lies below it, and a notice in the middle of a plot that has nothing
// to show.
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include "drawing/plot_color.h"

namespace plexwarp {

// Arial at 11 and 12 pixels (the pixels of the device painted on).
QFont TickValueFont();
QFont AxisTitleFont();

// The box the text of the painter's font takes on the painter's device, with its top-left
// corner at (0, 0): the advance across, ascent plus descent down.
QSize TextBox(const QPainter& painter, const QString& text);

// Where a text box goes relative to an anchor point.
enum class TextAnchor { TopCentre, RightMiddle, Centre };

// The box of the text in the painter's font placed at the anchor as named.
QRect AnchoredTextRect(const QPainter& painter, QPoint anchor, TextAnchor where,
                       const QString& text);

// Writes text in the painter's font and colour, its box placed at the anchor as named, with a
// transparent background.
void DrawAnchoredText(QPainter& painter, QPoint anchor, TextAnchor where, const QString& text);

// Writes text turned a quarter left (reading upwards), its box centred on centre.
void DrawUpwardText(QPainter& painter, QPoint centre, const QString& text);

// Writes text with its top-left corner at topLeft in the painter's font, in colour, on a halo of
// halo colour two pixels wide around each glyph.
void DrawHaloText(QPainter& painter, QPoint topLeft, const QString& text, TColor colour,
                  TColor halo);

// A message in the middle of rect in the axis title font and colour.
void DrawPlotNotice(QPainter& painter, const QRect& rect, const QString& text, TColor colour);

// The notice of the plots of scores and variances when the specimens have no shape variation.
QString NoShapeVariationNotice();

} // namespace plexwarp
