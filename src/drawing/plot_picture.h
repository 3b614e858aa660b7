#pragma once
// "Save picture": a plot written to a picture file chosen by its extension. The file is put on
// disk through a temporary file and a rename, so a failed save leaves an existing file as it
// was.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "drawing/plot_painter.h"

namespace plexwarp {

enum class PictureType { Bmp, Emf, Png, Svg, Pdf };

// The save dialog's title.
QString SavePictureTitle();

// A type of picture file: its name in the dialog ("PNG files") and its extension ("png").
struct PictureFormat {
  PictureType type;
  const char* name;
  const char* extension;
};
// The types the picture dialog offers, in its order: BMP and EMF, then PNG, SVG and PDF.
const std::vector<PictureFormat>& PictureFormats();

// The metafile description of saved pictures: creator "Ornel", title "Scatter plot".
QString PictureEmfDescription();

// The type of a file name's extension, compared without regard to case. Raises ElmkException
// "Unsupported file type for pictures of screen" for any other extension or none.
PictureType PictureTypeOf(const std::string& fileName);

// Renders the plot at width x height (onScreen = false) and writes it to fileName. Nothing is
// written when the extension is refused or the plot fails; write errors raise ElmkException.
void SavePlotPicture(PlotPainter& plot, const std::string& fileName, int width, int height);

// Asks the user for the picture's file name among the PictureFormats(), under the title given.
// Returns an empty name for Cancel.
using ChoosePictureFile = std::function<std::string(const QString& title)>;

// The whole "Save picture" command of a plot window: the dialog, then the picture saved under
// the busy cursor. Returns the file written, empty when the user cancelled; errors pass on as
// ElmkException.
std::string SavePictureCommand(PlotPainter& plot, int width, int height,
                               const ChoosePictureFile& choose);

} // namespace plexwarp
