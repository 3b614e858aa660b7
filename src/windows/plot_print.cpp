/*
 * Prints a plot on one page. PrintPlot returns at once when no printer is installed or the setup
 * dialog is cancelled; otherwise PrintPlotOn draws the plot into the top-left part of the page,
 * keeping a reserve d free on the right (when reserveRight) and at the bottom, and writes the
 * title into that bottom strip. The painter is ended on every path after begin succeeds, also when
 * the plot throws, so the job is finished and the outcome carries the error text.
 */
#include "windows/plot_print.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <exception>
#include <optional>

#include "core/ui_hooks.h"
#include "drawing/plot_surround.h"
#include "services/user_dialogs.h"

namespace plexwarp {

namespace {

QFont TitleFont(const PrintLayout& layout) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(layout.fontPointSize);
  return font;
}

} // namespace

QString NoPrinterMessage() {
  return QStringLiteral("No printer is installed. Save the plot as a PDF picture instead.");
}

// Worked example: 14 pt on a 1200 dpi printer gives lround(14 * 1200 / 72) = 233 pixels; with a 96
// dpi screen the reserve is 48 + 5 + 233 = 286.
int PrintReserve(const PrintLayout& layout, int printerDpi) {
  const int fontHeight =
      static_cast<int>(std::lround(layout.fontPointSize * static_cast<double>(printerDpi) / 72.0));
  return layout.screenDpi / 2 + 5 + std::abs(fontHeight);
}

PrintOutcome PrintPlot(QWidget* parent, PlotPainter& plot, const PrintLayout& layout) {
  if (!Dialogs().printerInstalled()) return {PrintStatus::NoPrinter, NoPrinterMessage()};
  QPrinter printer(QPrinter::HighResolution);
  if (!Dialogs().printSetup(parent, printer)) return {PrintStatus::Cancelled, {}};
  return PrintPlotOn(printer, plot, layout);
}

PrintOutcome PrintPlotOn(QPrinter& printer, PlotPainter& plot, const PrintLayout& layout) {
  std::optional<BusyCursor> busy;
  if (layout.busyCursor) busy.emplace();
  if (!layout.jobName.isEmpty()) printer.setDocName(layout.jobName);
  // Set before the plot is drawn, so the page's surround takes the window's background colour.
  SetPlotSurroundColor(layout.backgroundColor);
  QPainter painter;
  if (!painter.begin(&printer))
    return {PrintStatus::Failed, QStringLiteral("The print job could not be started.")};
  const QFont font = TitleFont(layout);
  painter.setFont(font);
  const int d = PrintReserve(layout, printer.logicalDpiY());
  const int pageWidth = printer.width();
  const int pageHeight = printer.height();
  PrintOutcome outcome{PrintStatus::Printed, {}};
  // save and restore stay paired on both paths, so the title below is drawn with the painter's
  // state from before the plot.
  try {
    painter.save();
    plot.PlotProc(painter, layout.reserveRight ? pageWidth - d : pageWidth, pageHeight - d, false);
    painter.restore();
  } catch (const std::exception& error) {
    painter.restore();
    outcome = {PrintStatus::Failed, QString::fromStdString(error.what())};
  }
  if (!layout.title.isEmpty()) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font, &printer);
    // Adding the ascent to pageHeight - d puts the top of the title's text at the upper edge of
    // the reserve strip.
    painter.drawText(QPoint(5, pageHeight - d + metrics.ascent()), layout.title);
  }
  painter.end();
  return outcome;
}

} // namespace plexwarp
