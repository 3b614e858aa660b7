#pragma once
// "Copy bitmap" and "Copy metafile" of the plot windows. Both render through the plot
// procedure (onScreen = false), never from the screen, so covering windows cannot spoil them.
#include <QMimeData>
#include <memory>

#include "drawing/plot_painter.h"

namespace plexwarp {

// The MIME types of the metafile copy: the EMF bytes, and the same plot as SVG for the
// applications of this platform.
inline constexpr const char* kEmfMimeType = "image/x-emf";
inline constexpr const char* kSvgMimeType = "image/svg+xml";

// Puts the plot as an image of width x height on the clipboard.
void CopyPlotBitmap(PlotPainter& plot, int width, int height);

// The clipboard contents of "Copy metafile": a metafile without creator text, and SVG.
std::unique_ptr<QMimeData> PlotMetafileMimeData(PlotPainter& plot, int width, int height);
void CopyPlotMetafile(PlotPainter& plot, int width, int height);

} // namespace plexwarp
