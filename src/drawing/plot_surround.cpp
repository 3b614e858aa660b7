/*
 * Keeps one optional colour for the whole program. Empty means the palette's window colour, which
 * is read again at each call, so palette changes show.
 */
#include "drawing/plot_surround.h"

#include <QGuiApplication>
#include <QPalette>

namespace plexwarp {

namespace {
// Empty: the palette's window face.
std::optional<TColor> fixedColor;
} // namespace

TColor PlotSurroundColor() {
  return fixedColor ? *fixedColor : ToTColor(QGuiApplication::palette().color(QPalette::Window));
}

void SetPlotSurroundColor(TColor color) {
  fixedColor = color;
}

void SetPlotSurroundToWindowFace() {
  fixedColor.reset();
}

// Saves the optional itself, so an empty setting comes back empty at the end of the scope.
PlotSurroundScope::PlotSurroundScope(TColor color) : saved_(fixedColor) {
  SetPlotSurroundColor(color);
}

PlotSurroundScope::~PlotSurroundScope() {
  fixedColor = saved_;
}

} // namespace plexwarp
