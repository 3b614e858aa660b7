// Pictures, clipboard and printing: each renders through the plot procedure.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>

#include "core/exception.h"
#include "core/ui_hooks.h"
#include "drawing/plot_color.h"
#include "drawing/plot_picture.h"
#include "drawing/plot_surround.h"
#include "windows/plot_clipboard.h"
#include "windows/plot_print.h"

namespace plexwarp {
namespace {

// The colour the plot fills with. Tests compare pixels away from the top-left corner against it.
constexpr TColor kFill = 0x00336699;

// Fills the area and marks the top-left pixel; remembers the size it was asked to fill.
class SizeRecordingPlot : public PlotPainter {
public:
  // Stores the requested size and the onScreen flag before drawing, so both are set even when the
  // call then throws. The top-left pixel is painted black and the rest in the fill colour.
  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override {
    asked = QSize(width, height);
    wasOnScreen = onScreen;
    painter.fillRect(0, 0, width, height, ToQColor(kFill));
    painter.fillRect(0, 0, 1, 1, Qt::black);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, 30), "Plot");
    // Thrown after drawing, so callers are tested with a plot that fails part way.
    if (fail) throw ElmkException("Invalid floating point operation");
  }
  // Stays an invalid QSize until PlotProc runs, so isValid() tells whether the plot was asked to
  // draw.
  QSize asked;
  // Starts true, so false proves the caller passed onScreen as false.
  bool wasOnScreen = true;
  bool fail = false;
};

// Returns an empty array when the file cannot be opened, so a missing file matches no expected
// content.
QByteArray ReadFile(const QString& name) {
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// A printer that writes a PDF file instead of a page, so no printer is needed.
void PrintToPdf(QPrinter& printer, const QString& fileName) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(fileName);
}

// The format follows the extension regardless of case, as PLOT2.EMF and plot.Png show. Each file
// is checked by the given bytes at the given offset.
TEST(PlotPictureTest, EachExtensionWritesItsFormat) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* name;
    QByteArray magic;
    qsizetype at;
  } cases[] = {
      {"plot.bmp", "BM", 0},    {"PLOT2.EMF", " EMF", 40}, {"plot.Png", "\x89PNG", 0},
      {"plot.svg", "<?xml", 0}, {"plot.pdf", "%PDF", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SizeRecordingPlot plot;
    const QString name = dir.filePath(c.name);
    SavePlotPicture(plot, name.toStdString(), 120, 80);
    EXPECT_EQ(plot.asked, QSize(120, 80));
    // Pictures are drawn with onScreen false.
    EXPECT_FALSE(plot.wasOnScreen);
    const QByteArray bytes = ReadFile(name);
    EXPECT_EQ(bytes.mid(c.at, c.magic.size()), c.magic);
  }
  // The bitmap holds exactly the plot's pixels.
  const QImage bmp(dir.filePath("plot.bmp"));
  ASSERT_EQ(bmp.size(), QSize(120, 80));
  EXPECT_EQ(bmp.pixel(0, 0), QColor(Qt::black).rgb());
  // The opposite corner shows the fill colour, and the top-left pixel shows the mark.
  EXPECT_EQ(bmp.pixel(119, 79), ToQColor(kFill).rgb());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 5); // no temporary files left
}

// gif, emf.txt, no extension, and a .bmp name on a folder rather than on the file are all refused
// before anything is drawn. A failing plot or a missing folder throws after drawing. In every case
// the existing file stays and no other file appears.
TEST(PlotPictureTest, RefusedOrFailedSavesKeepTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath("keep.bmp");
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old contents");
  }
  const std::string unsupported = "Unsupported file type for pictures of screen";
  const std::string missingFolder = dir.filePath("missing/plot.bmp").toStdString();
  const struct {
    std::string name;
    bool plotFails;
    bool draws; // false: refused before anything is drawn
    std::string message;
  } cases[] = {
      {dir.filePath("plot.gif").toStdString(), false, false, unsupported},
      {dir.filePath("plot.emf.txt").toStdString(), false, false, unsupported},
      {dir.filePath("plot").toStdString(), false, false, unsupported},
      {dir.filePath("dir.bmp/plot").toStdString(), false, false, unsupported},
      {existing.toStdString(), true, true, "Invalid floating point operation"},
      {missingFolder, false, true,
       "Cannot write file " + missingFolder + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SizeRecordingPlot plot;
    plot.fail = c.plotFails;
    try {
      SavePlotPicture(plot, c.name, 50, 50);
      ADD_FAILURE() << "saved";
    } catch (const ElmkException& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // A refused name must not reach PlotProc; the failing plot and the missing folder must.
    EXPECT_EQ(plot.asked.isValid(), c.draws);
  }
  // The failing plot was saving to keep.bmp itself, yet the old contents survive.
  EXPECT_EQ(ReadFile(existing), QByteArray("old contents"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.bmp"});
}

// Counts the busy cursor's calls while a test runs; restores the previous hooks.
class BusyCounter {
public:
  // Saves the installed hooks, then installs hooks that only count. The lambdas capture this, so
  // the destructor must put the saved hooks back before the counter goes away.
  BusyCounter() : previous_(CurrentUiHooks()) {
    UiHooks hooks;
    hooks.BeginBusy = [this] { ++begun; };
    hooks.EndBusy = [this] { ++ended; };
    InstallUiHooks(hooks);
  }
  ~BusyCounter() { InstallUiHooks(previous_); }
  int begun = 0;
  int ended = 0;

private:
  UiHooks previous_;
};

TEST(PlotPictureTest, SaveCommandWritesTheChosenFileUnderTheBusyCursor) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string target = dir.filePath("plot.emf").toStdString();
  std::string answer;
  QString askedTitle;
  const ChoosePictureFile choose = [&](const QString& title) {
    askedTitle = title;
    return answer;
  };
  BusyCounter busy;
  SizeRecordingPlot plot;

  // An empty answer means Cancel. The command returns an empty string, nothing is drawn and no
  // busy period starts.
  answer.clear(); // Cancel
  EXPECT_EQ(SavePictureCommand(plot, 30, 20, choose), "");
  EXPECT_EQ(askedTitle, "Save picture as");
  EXPECT_FALSE(plot.asked.isValid());

  answer = dir.filePath("plot.jpg").toStdString();
  // A jpg name is refused with an exception, but the busy cursor has already begun for it.
  EXPECT_THROW(SavePictureCommand(plot, 30, 20, choose), ElmkException);

  answer = target;
  EXPECT_EQ(SavePictureCommand(plot, 30, 20, choose), target);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(target)));
  EXPECT_EQ(busy.begun, busy.ended); // the cursor comes back, also after the error
  // Two busy periods, one for the refused jpg and one for the emf; the cancelled call starts none.
  EXPECT_EQ(busy.begun, 2);
}

TEST(PlotClipboardTest, BitmapAndMetafileComeFromThePlotProcedure) {
  SizeRecordingPlot plot;
  CopyPlotBitmap(plot, 64, 48);
  const QImage image = QGuiApplication::clipboard()->image();
  ASSERT_EQ(image.size(), QSize(64, 48));
  EXPECT_EQ(image.pixel(63, 47), ToQColor(kFill).rgb());
  // Clipboard copies are drawn with onScreen false, as pictures are.
  EXPECT_FALSE(plot.wasOnScreen);

  CopyPlotMetafile(plot, 64, 48);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  const QByteArray emf = data->data(kEmfMimeType);
  ASSERT_GE(emf.size(), 108);
  EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
  EXPECT_EQ(emf.mid(60, 4), QByteArray(4, '\0')); // no creator text
  // The metafile copy also puts an SVG form of the plot on the clipboard.
  EXPECT_TRUE(data->data(kSvgMimeType).contains("<svg"));
}

TEST(PlotPrintTest, PageLayoutReservesRoomForTheTitle) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  PrintToPdf(printer, dir.filePath("page.pdf"));
  PrintLayout layout;
  layout.title = "Consensus configuration";
  layout.backgroundColor = 0x00ABCDEF;
  const int dpi = printer.logicalDpiY();
  // The reserve is half of 96, plus 5, plus 14 points in device pixels. At 1200 dpi that is 48 + 5
  // + 233 (14 * 1200 / 72 = 233.3, rounded) = 286.
  const int d = 96 / 2 + 5 + static_cast<int>(std::lround(14.0 * dpi / 72));
  EXPECT_EQ(PrintReserve(layout, dpi), d);

  SizeRecordingPlot plot;
  const PrintOutcome outcome = PrintPlotOn(printer, plot, layout);
  EXPECT_EQ(outcome.status, PrintStatus::Printed);
  // The reserve is taken from both the width and the height of the page.
  EXPECT_EQ(plot.asked, QSize(printer.width() - d, printer.height() - d));
  EXPECT_FALSE(plot.wasOnScreen);
  // Printing sets the surround colour to the layout's background.
  EXPECT_EQ(PlotSurroundColor(), 0x00ABCDEF);
  EXPECT_TRUE(ReadFile(dir.filePath("page.pdf")).startsWith("%PDF"));

  // The grid windows keep the whole page width.
  layout.reserveRight = false;
  // A new file name, so the second job does not write over the first.
  printer.setOutputFileName(dir.filePath("wide.pdf"));
  PrintPlotOn(printer, plot, layout);
  // With reserveRight false the plot gets the whole page width.
  EXPECT_EQ(plot.asked.width(), printer.width());
}

TEST(PlotPrintTest, FailuresAreReportedAndTheJobEnds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  PrintToPdf(printer, dir.filePath("failed.pdf"));
  SizeRecordingPlot plot;
  plot.fail = true;
  // A default layout with a plot that throws.
  const PrintOutcome outcome = PrintPlotOn(printer, plot, PrintLayout{});
  EXPECT_EQ(outcome.status, PrintStatus::Failed);
  EXPECT_EQ(outcome.message, "Invalid floating point operation");
  const QByteArray pdf = ReadFile(dir.filePath("failed.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // The job is ended even after the failure, so the PDF is complete rather than cut off.
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF")); // a complete document

  // A job that cannot start is reported, and the plot is not asked to draw.
  PrintToPdf(printer, dir.filePath("no such folder/page.pdf"));
  SizeRecordingPlot unused;
  // The folder does not exist, so the printer cannot begin and the plot is never asked to draw.
  const PrintOutcome refused = PrintPlotOn(printer, unused, PrintLayout{});
  EXPECT_EQ(refused.status, PrintStatus::Failed);
  EXPECT_EQ(refused.message, "The print job could not be started.");
  EXPECT_FALSE(unused.asked.isValid());
}

TEST(PlotPrintTest, WithoutAPrinterTheOutcomeSaysSo) {
  if (!QPrinterInfo::availablePrinters().isEmpty())
    GTEST_SKIP() << "a printer is installed: the dialog would wait for the user";
  SizeRecordingPlot plot;
  // With no parent widget and no printer installed, PrintPlot returns NoPrinter with its fixed
  // message and draws nothing.
  const PrintOutcome outcome = PrintPlot(nullptr, plot, PrintLayout{});
  EXPECT_EQ(outcome.status, PrintStatus::NoPrinter);
  EXPECT_EQ(outcome.message, NoPrinterMessage());
  EXPECT_FALSE(plot.asked.isValid());
}

} // namespace
} // namespace plexwarp
