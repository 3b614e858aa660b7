#pragma once
// How a line of a plot is drawn: colour, width and style, as the options keep it.
#include <QColor>
#include <Qt>

#include "options/int_range.h"

namespace plexwarp {

// The five pen styles of the option dialogs; anything else becomes solid.
Qt::PenStyle ValidPenStyle(Qt::PenStyle style);

// How a line is drawn. In the settings file the pen "Curve" is the three keys CurveColor,
// CurveWidth and CurveStyle.
struct Pen {
  QColor color;
  int width = 1;
  Qt::PenStyle style = Qt::SolidLine;
  bool operator==(const Pen&) const = default;
};

// The pen with its width in range and a style the dialogs offer.
Pen ValidPen(const Pen& pen, IntRange widthRange);

} // namespace plexwarp
