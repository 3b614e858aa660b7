/*
 * Normalises a pen: the colour is kept, the width is clamped, and a style that does not survive
 * the integer round trip becomes solid.
 */
#include "options/pen.h"

#include "options/settings_store.h"

namespace plexwarp {

Qt::PenStyle ValidPenStyle(Qt::PenStyle style) {
  return PenStyleFromInt(PenStyleToInt(style)) == style ? style : Qt::SolidLine;
}

Pen ValidPen(const Pen& pen, IntRange widthRange) {
  return {pen.color, widthRange.Clamp(pen.width), ValidPenStyle(pen.style)};
}

} // namespace plexwarp
