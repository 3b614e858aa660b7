/*
 * Saves a plot as a picture file. The type comes from the file name's extension, matched against
 * the PictureFormats table. The plot is then rendered to bytes in that format and written with
 * ReplaceFileContents. SavePictureCommand asks for the name first and does nothing when none is
 * chosen. An unknown extension and an encoding failure throw ElmkException.
 */
#include "drawing/plot_picture.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <cctype>

#include "core/exception.h"
#include "core/ui_hooks.h"
#include "drawing/emf_paint_device.h"
#include "drawing/plot_render.h"
#include "io/safe_file_writer.h"

namespace plexwarp {

namespace {

// The extension from the last dot of the last path component, upper-cased; empty for none.
std::string UpperExtension(const std::string& fileName) {
  const size_t slash = fileName.find_last_of("/\\");
  const size_t dot = fileName.find_last_of('.');
  // A dot before the last separator belongs to a directory, so "a.b/c" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  // The dot is kept, so "plot.Png" gives ".PNG"; PictureTypeOf builds its comparison value the
  // same way, from "." plus the table's extension.
  std::string ext = fileName.substr(dot);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext;
}

QByteArray EncodeImage(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  // The encoder's failure is reported as an exception instead of returning an empty array.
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
    // Unlike the bitmap, the PNG is rendered with the flag set to true.
    return EncodeImage(RenderPlotImage(plot, width, height, true), "PNG");
  case PictureType::Emf:
    return RenderPlotEmf(plot, width, height, PictureEmfDescription());
  case PictureType::Svg:
    return RenderPlotSvg(plot, width, height);
  case PictureType::Pdf:
    return RenderPlotPdf(plot, width, height);
  }
  return {};
}

} // namespace

QString SavePictureTitle() {
  return QStringLiteral("Save picture as");
}

const std::vector<PictureFormat>& PictureFormats() {
  static const std::vector<PictureFormat> formats = {{PictureType::Bmp, "BMP files", "bmp"},
                                                     {PictureType::Emf, "EMF files", "emf"},
                                                     {PictureType::Png, "PNG files", "png"},
                                                     {PictureType::Svg, "SVG files", "svg"},
                                                     {PictureType::Pdf, "PDF files", "pdf"}};
  return formats;
}

QString PictureEmfDescription() {
  return EmfDescription(QStringLiteral("Ornel"), QStringLiteral("Scatter plot"));
}

PictureType PictureTypeOf(const std::string& fileName) {
  const std::string ext = UpperExtension(fileName);
  for (const PictureFormat& format : PictureFormats())
    if (ext == UpperExtension(std::string(".") + format.extension)) return format.type;
  throw ElmkException("Unsupported file type for pictures of screen");
}

void SavePlotPicture(PlotPainter& plot, const std::string& fileName, int width, int height) {
  const PictureType type = PictureTypeOf(fileName);
  const QByteArray bytes = RenderPicture(type, plot, width, height);
  ReplaceFileContents(fileName,
                      std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::string SavePictureCommand(PlotPainter& plot, int width, int height,
                               const ChoosePictureFile& choose) {
  const std::string fileName = choose(SavePictureTitle());
  // An empty name returns at once, without rendering or writing anything.
  if (fileName.empty()) return {};
  // The busy cursor stays up while the picture is rendered and written, until the function returns
  // or throws.
  BusyCursor busy;
  SavePlotPicture(plot, fileName, width, height);
  return fileName;
}

} // namespace plexwarp
