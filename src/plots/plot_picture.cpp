/*
 * Saves a plot as a picture file. PictureTypeOf picks the format from the upper-cased extension,
 * RenderPicture draws the plot into in-memory bytes of that format, and SavePlotPicture hands
 * those bytes to ReplaceFileContents. SavePictureCommand adds the file dialog and the busy cursor,
 * and updates the remembered folder.
 */
#include "plots/plot_picture.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cctype>

#include "core/exception.h"
#include "core/ui_hooks.h"
#include "io/safe_file_writer.h"
#include "plots/emf_paint_device.h"
#include "plots/plot_render.h"

namespace plexwarp {

namespace {

// The extension from the last dot of the last path component, upper-cased; empty for none.
size_t LastSeparator(const std::string& fileName) {
  // Both slash kinds count, so names written with backslashes split as well.
  return fileName.find_last_of("/\\");
}

std::string UpperExtension(const std::string& fileName) {
  const size_t slash = LastSeparator(fileName);
  const size_t dot = fileName.find_last_of('.');
  // A dot that appears only in a folder name means no extension. For example, 'plots.v2/scatter'
  // gives empty text, while 'a.tar.Pdf' gives '.PDF'.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = fileName.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext;
}

QByteArray EncodeImage(const QImage& image, const char* format) {
  // The image is encoded into memory, so an encoding failure throws before any file is touched.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format))
    throw ElmkException(std::string("The picture could not be encoded as ") + format);
  return buffer.data();
}

QByteArray RenderPicture(PictureType type, PlotPainter& plot, int width, int height) {
  switch (type) {
  case PictureType::Bmp:
    // A bitmap shows exactly the pixels the plot sets, as the screen does.
    return EncodeImage(RenderPlotImage(plot, width, height, false), "BMP");
  case PictureType::Png:
    return EncodeImage(RenderPlotImage(plot, width, height, true), "PNG");
  case PictureType::Emf:
    return RenderPlotEmf(plot, width, height, PictureEmfDescription());
  case PictureType::Svg:
    return RenderPlotSvg(plot, width, height);
  case PictureType::Pdf:
    return RenderPlotPdf(plot, width, height);
  }
  // This is reached only for a value outside the five enum cases.
  return {};
}

} // namespace

QString SavePictureTitle() {
  return QStringLiteral("Save picture as");
}

QString SavePictureFilter() {
  return QStringLiteral(
      "BMP,EMF files (*.BMP *.EMF *.bmp *.emf);;"
      "PNG files (*.PNG *.png);;SVG files (*.SVG *.svg);;PDF files (*.PDF *.pdf)");
}

QString PictureEmfDescription() {
  return EmfDescription(QStringLiteral("Ornel"), QStringLiteral("Scatter plot"));
}

PictureType PictureTypeOf(const std::string& fileName) {
  const std::string ext = UpperExtension(fileName);
  if (ext == ".BMP") return PictureType::Bmp;
  if (ext == ".EMF") return PictureType::Emf;
  if (ext == ".PNG") return PictureType::Png;
  if (ext == ".SVG") return PictureType::Svg;
  if (ext == ".PDF") return PictureType::Pdf;
  throw ElmkException("Unsupported file type for pictures of screen");
}

void SavePlotPicture(PlotPainter& plot, const std::string& fileName, int width, int height) {
  // The extension is checked before rendering, so a refused name costs no drawing.
  const PictureType type = PictureTypeOf(fileName);
  const QByteArray bytes = RenderPicture(type, plot, width, height);
  ReplaceFileContents(fileName,
                      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

bool SavePictureCommand(PlotPainter& plot, int width, int height, const ChoosePictureFile& choose,
                        std::string& folder) {
  const std::string fileName = choose(SavePictureTitle(), SavePictureFilter(), folder);
  if (fileName.empty()) return false;
  {
    BusyCursor busy;
    SavePlotPicture(plot, fileName, width, height);
  }
  const size_t slash = LastSeparator(fileName);
  // '/data/plots/a.png' leaves '/data/plots', while a bare 'a.png' leaves an empty folder.
  folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash);
  return true;
}

} // namespace plexwarp
