// plexwarp-cli --plots for the gorilla sample, run as a separate process on the offscreen
// platform, against the plot windows' own drawing of the same plots at the same size: the same
// pixels. Also the plots it must skip and a folder it cannot create.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QTest>
#include <fstream>
#include <sstream>

#include "analysis/analysis_state.h"
#include "app/plot_options.h"
#include "cli/batch_run.h"
#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "gui_test_support.h"
#include "plots/consensus_window.h"
#include "plots/partial_warp_ord_window.h"
#include "plots/plot_render.h"
#include "plots/plot_surround.h"
#include "plots/relative_warp_ord_window.h"
#include "plots/var_be_window.h"

namespace plexwarp {
namespace {

using clitest::RunCli;
using clitest::TempDir;

const std::string kSamples = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";
const std::string kGorilla = kSamples + "gorilla.lmk --links " + kSamples + "gorilla-links.tbl";
constexpr QSize kSize(640, 480);

QImage Rgb(const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the region differ (0 for the same picture; -1 for different sizes).
int DifferentPixels(const QImage& a, const QImage& b, const QRect& region) {
  if (a.size() != b.size()) return -1;
  const QImage x = Rgb(a), y = Rgb(b);
  int count = 0;
  for (int row = region.top(); row <= region.bottom(); ++row)
    for (int col = region.left(); col <= region.right(); ++col)
      count += x.pixel(col, row) != y.pixel(col, row);
  return count;
}

int DifferentPixels(const QImage& a, const QImage& b) {
  return DifferentPixels(a, b, a.rect());
}

// The window shown with its plot area at the pictures' size.
void Show(TPlotWindow& window) {
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.plotArea()->setFixedSize(kSize);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
}

// The batch command's PNG of a plot against the window's "Save plot" rendering at the same size
// (every pixel) and against the window on screen. The screen is compared over `shown`: the
// partial warp plot paints only its plot extent, as the window's plot procedure does, so beyond
// it the screen keeps the paint area's background where the picture keeps its white.
void ExpectSamePixels(TPlotWindow& window, const std::string& png, QRect shown) {
  SCOPED_TRACE(png);
  ASSERT_EQ(window.plotArea()->size(), kSize);
  const QImage batch(QString::fromStdString(png));
  ASSERT_EQ(batch.size(), kSize);
  EXPECT_EQ(DifferentPixels(batch, RenderPlotImage(window, kSize.width(), kSize.height(), true)),
            0);
  const QImage screen = window.plotArea()->grab().toImage();
  ASSERT_TRUE(batch.rect().contains(shown));
  EXPECT_EQ(DifferentPixels(batch, screen, shown), 0);
  // Not a blank picture: the plot draws over much of it.
  int drawn = 0;
  for (int row = 0; row < kSize.height(); ++row)
    for (int col = 0; col < kSize.width(); ++col)
      drawn += batch.pixel(col, row) != batch.pixel(kSize.width() / 2, 1);
  EXPECT_GT(drawn, 1000);
}

void ExpectSamePixels(TPlotWindow& window, const std::string& png) {
  ExpectSamePixels(window, png, QRect(QPoint(0, 0), kSize));
}

TEST(CliPlots, GorillaPicturesAreTheWindowsPixels) {
  const TempDir scratch;
  const clitest::CliResult run =
      RunCli(kGorilla + " --plots " + (scratch / "plots") + " --plot-size 640x480", scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string dir = scratch / "plots";
  for (const char* name :
       {"consensus", "relative-warps-1-2", "partial-warp-1", "variance-bending-energy"}) {
    const std::string svg = clitest::ReadWholeFile(dir + "/" + name + ".svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << name;
    EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos) << name;
  }

  // The windows read the options a new window has: no settings of a user.
  const test::ScratchSettings settings;
  AnalysisState state{AddProc{}};
  ASSERT_TRUE(cli::RunAnalysis(
      cli::ParseArguments({kSamples + "gorilla.lmk", "--links", kSamples + "gorilla-links.tbl"}),
      state));

  TOptionsConsen consensusOptions(QStringLiteral("PlotConsensusOp"));
  TConsensusF consensus(state, consensusOptions, {});
  consensus.pointsItem()->setChecked(true);
  consensus.showLinksItem()->setChecked(true);
  // Outside the plot's extent a picture shows the plot's background, as a print does.
  const TColor surround = PlotSurroundColor();
  SetPlotSurroundColor(ToTColor(consensusOptions.BackgroundColor()));
  Show(consensus);
  ExpectSamePixels(consensus, dir + "/consensus.png");
  SetPlotSurroundColor(surround);

  TOptionsOrd relativeOptions(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  TRelativeWarpOrdF relative(state, relativeOptions, {});
  Show(relative);
  ASSERT_EQ(relative.AxisX(), 1);
  ASSERT_EQ(relative.AxisY(), 2);
  ExpectSamePixels(relative, dir + "/relative-warps-1-2.png");

  // The gorilla analysis has a uniform component, so the window opens at "Uni"; Up is warp 1.
  TOptionsOrd partialOptions(QStringLiteral("PlotPartialWarpOrdinationOp"));
  TPartialWarpOrdF partial(state, partialOptions, {});
  Show(partial);
  ASSERT_TRUE(partial.painted());
  if (partial.CurrentWarp() == 0) partial.WarpUp();
  ASSERT_EQ(partial.CurrentWarp(), 1);
  partial.plotArea()->repaint(); // the extent of warp 1
  const QRect extent(QPoint(0, 0), partial.plot().plotExtent());
  ASSERT_LT(extent.width() * extent.height(), kSize.width() * kSize.height());
  ExpectSamePixels(partial, dir + "/partial-warp-1.png", extent);
  const QImage screen = partial.plotArea()->grab().toImage();
  const QRgb beyond = screen.pixel(kSize.width() - 1, 0);
  EXPECT_NE(beyond, qRgb(255, 255, 255));
  EXPECT_EQ(screen.pixel(kSize.width() - 1, kSize.height() - 1), beyond);

  TOptionsBEVar varOptions(QStringLiteral("PlotBEVarOp"));
  TPlotVarBEF variance(state, varOptions, AddProc{}, {});
  Show(variance);
  ExpectSamePixels(variance, dir + "/variance-bending-energy.png");
}

// Plots without their results are skipped with a line each, and the run still succeeds; the
// default size is 800 x 600.
TEST(CliPlots, SkipsPlotsWhoseResultsDoNotExist) {
  const TempDir scratch;
  const clitest::CliResult run =
      RunCli(kGorilla + " --until consensus --plots " + (scratch / "plots"), scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(QImage(QString::fromStdString(scratch / "plots/consensus.png")).size(),
            QSize(800, 600));
  for (const char* name : {"relative-warps-1-2", "partial-warp-1", "variance-bending-energy"}) {
    EXPECT_FALSE(std::filesystem::exists(scratch / ("plots/" + std::string(name) + ".png")));
    EXPECT_NE(run.err.find(std::string("--plots: ") + name + " skipped: "), std::string::npos)
        << run.err;
  }
}

// A folder that cannot be made is an error of the run (exit status 1) with its reason, and
// a picture that cannot be written too; the analysis report was written all the same.
TEST(CliPlots, FolderOrFileThatCannotBeWritten) {
  const TempDir scratch;
  std::ofstream(scratch / "file") << "x";
  const clitest::CliResult run = RunCli(kGorilla + " --plots " + (scratch / "file/plots"), scratch);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "Cannot create the folder " + (scratch / "file/plots") + ": Not a directory\n");

  // consensus.png taken by a folder: the picture cannot replace it.
  std::filesystem::create_directories(scratch / "taken/consensus.png/inside");
  const clitest::CliResult taken = RunCli(kGorilla + " --plots " + (scratch / "taken"), scratch);
  EXPECT_EQ(taken.status, 1);
  EXPECT_NE(taken.err.find("Cannot write file " + (scratch / "taken/consensus.png")),
            std::string::npos)
      << taken.err;
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "taken/consensus.png/inside"));
}

} // namespace
} // namespace plexwarp
