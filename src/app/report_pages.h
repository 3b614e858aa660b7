#pragma once
// Lays a text document out on pages and paints it: the report's PDF export and its printout.
// Margins (in points): left and right 20, top and bottom 50; the page number ("%d") sits in the
// bottom margin, 5 points from the page edge and 10 points in from the sides; text without a font
// of its own is set in Arial.
class QPagedPaintDevice;
class QTextDocument;

namespace plexwarp {

// Paints every page of document on device (a QPdfWriter or a QPrinter whose painting has not
// begun). Returns false when the device cannot be painted on.
bool PaintReportPages(const QTextDocument& document, QPagedPaintDevice& device);

} // namespace plexwarp
