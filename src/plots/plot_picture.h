#pragma once
// "Save picture": a plot written to a picture file chosen by its extension. The file is put on
// disk through a temporary file and a rename, so a failed save leaves an existing file as it
// was.
#include <QString>
#include <functional>
#include <string>

#include "plots/plot_painter.h"

namespace plexwarp {

enum class PictureType { Bmp, Emf, Png, Svg, Pdf };

// The save dialog's title and filter (BMP and EMF first, then PNG, SVG and PDF).
QString SavePictureTitle();
QString SavePictureFilter();

// The metafile description of saved pictures: creator "Ornel", title "Scatter plot".
QString PictureEmfDescription();

// The type of a file name's extension, compared without regard to case. Raises ElmkException
// "Unsupported file type for pictures of screen" for any other extension or none.
PictureType PictureTypeOf(const std::string& fileName);

// Renders the plot at width x height (onScreen = false) and writes it to fileName. Nothing is
// written when the extension is refused or the plot fails; write errors raise ElmkException.
void SavePlotPicture(PlotPainter& plot, const std::string& fileName, int width, int height);

// Asks the user for the picture's file name: title, filter, initial folder (may be empty).
// Returns an empty name for Cancel.
using ChoosePictureFile = std::function<std::string(const QString& title, const QString& filter,
                                                    const std::string& folder)>;

// The whole "Save picture" command of a plot window: the dialog starts in `folder` (the
// remembered picture folder), the picture is saved under the busy cursor, and after a
// successful save `folder` becomes the file's folder. Errors pass on as ElmkException with
// `folder` unchanged. Returns false when the user cancelled.
bool SavePictureCommand(PlotPainter& plot, int width, int height, const ChoosePictureFile& choose,
                        std::string& folder);

} // namespace plexwarp
