#pragma once
// "Print plot": the print dialog, then one page with the plot in the top-left area and the
// title line below it. The job is always ended, also when the plot fails; the outcome says
// what happened so that the window can show it.
#include <QString>

#include "drawing/plot_color.h"
#include "drawing/plot_painter.h"

class QPrinter;
class QWidget;

namespace plexwarp {

struct PrintLayout {
  QString title;                     // the line below the plot; empty for none
  QString jobName;                   // the print job's title; empty for the default
  int fontPointSize = 14;            // the "Arial" font of the title and the reserve
  bool reserveRight = true;          // the plot is page width - d wide (else the whole page width)
  TColor backgroundColor = 0xFFFFFF; // the printing window's background: the surround colour
  int screenDpi = 96;                // pixels per inch of the window's screen
  bool busyCursor = false;           // show the busy cursor while the job runs
};

enum class PrintStatus { Printed, Cancelled, NoPrinter, Failed };

struct PrintOutcome {
  PrintStatus status;
  QString message; // for NoPrinter and Failed
};

// The text of a print without any printer installed.
QString NoPrinterMessage();

// The space d kept free on the right and at the bottom of the page: screen dpi div 2 + 5 +
// the height of the title font in printer pixels.
int PrintReserve(const PrintLayout& layout, int printerDpi);

// Shows the print dialog of the installed user dialogs (unless no printer is installed) and prints
// on the chosen printer.
PrintOutcome PrintPlot(QWidget* parent, PlotPainter& plot, const PrintLayout& layout);

// Prints one page on a printer that is already set up (no dialog).
PrintOutcome PrintPlotOn(QPrinter& printer, PlotPainter& plot, const PrintLayout& layout);

} // namespace plexwarp
