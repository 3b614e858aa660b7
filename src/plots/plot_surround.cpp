/*
 * Keeps one file-level surround colour, 0xF0F0F0 until it is set, read and written through these
 * functions.
 */
#include "plots/plot_surround.h"

#include <QGuiApplication>
#include <QPalette>

namespace plexwarp {

namespace {
TColor surroundColor = 0xF0F0F0;
}

TColor PlotSurroundColor() {
  return surroundColor;
}

void SetPlotSurroundColor(TColor color) {
  surroundColor = color;
}

void SetPlotSurroundToWindowFace() {
  SetPlotSurroundColor(ToTColor(QGuiApplication::palette().color(QPalette::Window)));
}

} // namespace plexwarp
