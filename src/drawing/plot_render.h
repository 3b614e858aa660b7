#pragma once
// Runs a plot procedure on an off-screen device: a bitmap or an enhanced metafile. Never grabs
// the screen, so windows covering the plot cannot spoil the result.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "drawing/plot_painter.h"

namespace plexwarp {

// The pixel density of pictures: the standard screen that fonts are sized for.
inline constexpr int kPictureDpi = 96;

// A white image of width x height (at least 1 x 1) painted by the plot with onScreen = false.
// Antialiased drawing for pictures meant for people; exact pixels otherwise.
QImage RenderPlotImage(PlotPainter& plot, int width, int height, bool antialiased);

// The plot recorded as an Enhanced Metafile. description is the metafile's description
// string (application and title, each followed by a NUL; empty for none).
QByteArray RenderPlotEmf(PlotPainter& plot, int width, int height, const QString& description);

// The plot as an SVG document of width x height pixels.
QByteArray RenderPlotSvg(PlotPainter& plot, int width, int height);

// The plot as a one-page PDF document of the picture's size at kPictureDpi.
QByteArray RenderPlotPdf(PlotPainter& plot, int width, int height);

} // namespace plexwarp
