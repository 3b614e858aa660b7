/*
 * Copies a plot to the clipboard by rendering it afresh through its PlotPainter at the requested
 * size, either as a raster image or as two vector formats of the same plot.
 */
#include "windows/plot_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "drawing/plot_render.h"

namespace plexwarp {

void CopyPlotBitmap(PlotPainter& plot, int width, int height) {
  QGuiApplication::clipboard()->setImage(RenderPlotImage(plot, width, height, true));
}

std::unique_ptr<QMimeData> PlotMetafileMimeData(PlotPainter& plot, int width, int height) {
  auto data = std::make_unique<QMimeData>();
  // The EMF gets an empty QString where a creator text could go.
  data->setData(kEmfMimeType, RenderPlotEmf(plot, width, height, QString()));
  // The SVG is rendered from the same plot at the same width and height.
  data->setData(kSvgMimeType, RenderPlotSvg(plot, width, height));
  return data;
}

void CopyPlotMetafile(PlotPainter& plot, int width, int height) {
  // The clipboard takes ownership.
  QGuiApplication::clipboard()->setMimeData(PlotMetafileMimeData(plot, width, height).release());
}

} // namespace plexwarp
