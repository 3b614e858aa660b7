/*
 * Paints a plot procedure off screen onto an RGB image, an enhanced metafile, an SVG generator or
 * a PDF writer, and returns the image or the bytes. Each renderer clamps the size, sets up its
 * device, then goes through Paint, which ends the painter so the output is complete before it is
 * read.
 */
#include "drawing/plot_render.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>

#include "drawing/emf_paint_device.h"

namespace plexwarp {

namespace {

// Dots per metre for kPictureDpi, rounded: 96 / 0.0254 is about 3779.5, which gives 3780.
constexpr int kDotsPerMeter = static_cast<int>(kPictureDpi / 0.0254 + 0.5);

// A zero or negative side becomes 1, so no device is asked for an empty size: 0 x 300 gives 1 x
// 300.
QSize PictureSize(int width, int height) {
  return QSize(std::max(width, 1), std::max(height, 1));
}

// Runs the plot and always ends the painter, so the device is complete even when the plot
// raised an error, which then passes on to the caller.
void Paint(QPainter& painter, PlotPainter& plot, QSize size) {
  try {
    plot.PlotProc(painter, size.width(), size.height(), false);
  } catch (...) {
    painter.end();
    throw;
  }
  painter.end();
}

} // namespace

QImage RenderPlotImage(PlotPainter& plot, int width, int height, bool antialiased) {
  const QSize size = PictureSize(width, height);
  QImage image(size, QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  // Filled before painting, so the picture is white wherever the plot draws nothing.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
  painter.setRenderHint(QPainter::TextAntialiasing, antialiased);
  Paint(painter, plot, size);
  return image;
}

QByteArray RenderPlotEmf(PlotPainter& plot, int width, int height, const QString& description) {
  const QSize size = PictureSize(width, height);
  EmfPaintDevice device(size, description);
  QPainter painter(&device);
  Paint(painter, plot, size);
  return device.data();
}

QByteArray RenderPlotSvg(PlotPainter& plot, int width, int height) {
  const QSize size = PictureSize(width, height);
  QBuffer buffer;
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  generator.setResolution(kPictureDpi);
  generator.setTitle(QStringLiteral("Scatter plot"));
  generator.setDescription(QStringLiteral("Plexwarp"));
  QPainter painter(&generator);
  painter.setRenderHint(QPainter::Antialiasing);
  Paint(painter, plot, size);
  return buffer.data();
}

QByteArray RenderPlotPdf(PlotPainter& plot, int width, int height) {
  const QSize size = PictureSize(width, height);
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kPictureDpi);
  // The page is the picture's size in points (72 per inch), so one pixel at kPictureDpi is one
  // dot. For example, 960 x 480 pixels make a 720 x 360 point page with no margins.
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / kPictureDpi, QPageSize::Point,
                                             QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF()));
  QPainter painter(&writer);
  painter.setRenderHint(QPainter::Antialiasing);
  Paint(painter, plot, size);
  // Closed only after Paint has ended the painter and so finished the document.
  buffer.close();
  return buffer.data();
}

} // namespace plexwarp
