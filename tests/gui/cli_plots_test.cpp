// plexwarp-cli --plots for the gorilla sample, run as a separate process on the offscreen
// platform, against the plot windows' own drawing of the same plots at the same size: the same
// pixels. Also the plots it must skip and a folder it cannot create.
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "analysis/analysis_state.h"
#include "analysis/regression_shapes.h"
#include "analysis/relative_warp_sweep.h"
#include "cli/batch_run.h"
#include "cli/cli_options.h"
#include "cli/cli_runner.h"
#include "cli/plot_sweep.h"
#include "drawing/animation_files.h"
#include "drawing/deformation_plot.h"
#include "drawing/group_markers.h"
#include "drawing/plot_render.h"
#include "drawing/plot_surround.h"
#include "drawing/regression_plot.h"
#include "gif_reading.h"
#include "gui_test_support.h"
#include "options/consensus_plot_options.h"
#include "options/grid_plot_options.h"
#include "options/ordination_plot_options.h"
#include "options/regression_plot_options.h"
#include "options/var_be_plot_options.h"
#include "services/qt_ui_hooks.h"
#include "windows/consensus_plot_window.h"
#include "windows/deformation_window.h"
#include "windows/partial_warp_ordination_window.h"
#include "windows/relative_warp_deformation_window.h"
#include "windows/relative_warp_ordination_window.h"
#include "windows/var_be_window.h"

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
void Show(PlotWindow& window) {
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.plotArea()->setFixedSize(kSize);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
}

// The batch command's PNG of a plot against the window's "Save plot" rendering at the same size
// (every pixel) and against the window on screen over `shown` (the deformation windows paint
// the window face beyond their plot's extent on screen, the plot's background in a picture).
void ExpectSamePixels(PlotWindow& window, const std::string& png, QRect shown) {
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

void ExpectSamePixels(PlotWindow& window, const std::string& png) {
  ExpectSamePixels(window, png, QRect(QPoint(0, 0), kSize));
}

// The batch command's pictures of the gorilla sample at kSize, and the same analysis in this
// process for the windows, which read the options a new window has: no settings of a user.
class CliPlotsGorilla : public ::testing::Test {
protected:
  void SetUp() override {
    const clitest::CliResult run =
        RunCli(kGorilla + " --plots " + (scratch / "plots") + " --plot-size 640x480", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(cli::RunAnalysis(
        cli::ParseArguments({kSamples + "gorilla.lmk", "--links", kSamples + "gorilla-links.tbl"}),
        state, DesktopPump()));
  }
  std::string Picture(const std::string& name) const { return scratch / ("plots/" + name); }

  const TempDir scratch;
  const test::ScratchSettings settings;
  AnalysisState state{AddProc{}};
};

TEST_F(CliPlotsGorilla, PicturesAreTheWindowsPixels) {
  for (const char* name :
       {"consensus", "relative-warps-1-2", "partial-warp-1", "variance-bending-energy"}) {
    const std::string svg = clitest::ReadWholeFile(Picture(name + std::string(".svg")));
    EXPECT_NE(svg.find("<svg"), std::string::npos) << name;
    EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos) << name;
  }

  ConsensusPlotOptions consensusOptions(QStringLiteral("PlotConsensusOp"));
  ConsensusPlotWindow consensus(state, consensusOptions, {});
  consensus.pointsItem()->setChecked(true);
  consensus.showLinksItem()->setChecked(true);
  // Outside the plot's extent a picture shows the plot's background, as a print does.
  const TColor surround = PlotSurroundColor();
  SetPlotSurroundColor(ToTColor(consensusOptions.BackgroundColor()));
  Show(consensus);
  ExpectSamePixels(consensus, Picture("consensus.png"));
  SetPlotSurroundColor(surround);

  OrdinationPlotOptions relativeOptions(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  RelativeWarpOrdinationWindow relative(state, relativeOptions, {});
  Show(relative);
  ASSERT_EQ(relative.AxisX(), 1);
  ASSERT_EQ(relative.AxisY(), 2);
  ExpectSamePixels(relative, Picture("relative-warps-1-2.png"));

  // The gorilla analysis has a uniform component, so the window opens at "Uni"; Up is warp 1.
  OrdinationPlotOptions partialOptions(QStringLiteral("PlotPartialWarpOrdinationOp"));
  PartialWarpOrdinationWindow partial(state, partialOptions, {});
  Show(partial);
  ASSERT_TRUE(partial.painted());
  if (partial.CurrentWarp() == 0) partial.WarpUp();
  ASSERT_EQ(partial.CurrentWarp(), 1);
  partial.plotArea()->repaint(); // the extent of warp 1
  ExpectSamePixels(partial, Picture("partial-warp-1.png"));
  // The plot sits in the middle: around its extent the plot's background, on screen as in the
  // picture, not a band of the window face.
  const QRect drawn = PlotRect(partial.plot().scale());
  ASSERT_LT(drawn.width() * drawn.height(), kSize.width() * kSize.height());
  const QImage screen = partial.plotArea()->grab().toImage();
  const QRgb background = partialOptions.BackgroundColor().rgb();
  for (const QPoint corner : {QPoint(0, 0), QPoint(kSize.width() - 1, kSize.height() - 1)})
    EXPECT_EQ(screen.pixel(corner), background);

  VarBEPlotOptions varOptions(QStringLiteral("PlotBEVarOp"));
  VarBEWindow variance(state, varOptions, AddProc{}, {});
  Show(variance);
  ExpectSamePixels(variance, Picture("variance-bending-energy.png"));
}

// With --groups the pictures draw the groups (colours, shapes, legend, ellipses and means of a
// new window's options) as the windows draw them from the analysis state's groups.
TEST_F(CliPlotsGorilla, GroupsAreDrawnAsTheWindowsDrawThem) {
  const clitest::CliResult run = RunCli(
      kGorilla + " --groups id --plots " + (scratch / "grouped") + " --plot-size 640x480", scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  state.GroupsFromIdentifiers({});
  const auto picture = [&](const char* name) { return scratch / ("grouped/" + std::string(name)); };

  ConsensusPlotOptions consensusOptions(QStringLiteral("PlotConsensusOp"));
  ConsensusPlotWindow consensus(state, consensusOptions, {});
  consensus.pointsItem()->setChecked(true);
  consensus.showLinksItem()->setChecked(true);
  const PlotSurroundScope surround(ToTColor(consensusOptions.BackgroundColor()));
  Show(consensus);
  ExpectSamePixels(consensus, picture("consensus.png"));

  OrdinationPlotOptions relativeOptions(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  RelativeWarpOrdinationWindow relative(state, relativeOptions, {});
  Show(relative);
  ExpectSamePixels(relative, picture("relative-warps-1-2.png"));
  EXPECT_FALSE(relative.plot().legendRect().isEmpty());
  for (const char* name : {"consensus.png", "relative-warps-1-2.png", "partial-warp-1.png"})
    EXPECT_GT(DifferentPixels(QImage(QString::fromStdString(picture(name))),
                              QImage(QString::fromStdString(Picture(name)))),
              1000)
        << name;
}

// The deformation grids of relative warp 1 at its smallest and largest score against the
// deformation window that opens when those points are typed into the relative warp ordination
// window: every pixel of its "Save plot" rendering, and on screen the plot's extent (beyond it
// the screen shows the window face).
TEST_F(CliPlotsGorilla, GridsAtTheEndsAreTheDeformationWindowsPixels) {
  OrdinationPlotOptions ordinationOptions(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  GridPlotOptions gridOptions(QStringLiteral("PlotRelativeWarpVisualizationOp"));
  RelativeWarpOrdinationWindow ordination(state, ordinationOptions, {});
  ordination.setAttribute(Qt::WA_DeleteOnClose, false);
  ordination.SetDeformationOpener(
      MakeDeformationOpener(DeformationKind::RelativeWarp, state, gridOptions, AddProc{}, {}));
  ordination.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ordination));
  QCoreApplication::processEvents();
  ordination.pointsButton()->click();
  QCoreApplication::processEvents();

  const TScoreRange range = RelativeWarpScoreRange(state, 1);
  for (const auto& [end, score] : {std::pair{"min", range.min}, std::pair{"max", range.max}}) {
    ordination.visPointEdit()->setText(QString::number(score, 'g', 17) + QStringLiteral(",0"));
    QTest::keyClick(ordination.visPointEdit(), Qt::Key_Return);
    ordination.plotArea()->repaint(); // hands the point over
    auto* window = ordination.findChild<RelativeWarpDeformationWindow*>();
    ASSERT_NE(window, nullptr);
    if (!window->isVisible() || window->plotArea()->size() != kSize) Show(*window);
    // The batch pictures have no caption: the window's grid is compared without its own.
    window->plot().caption.clear();
    window->plotArea()->repaint();
    const QRect extent(QPoint(0, 0), window->plot().plotExtent());
    ASSERT_GT(extent.width() * extent.height(), 320 * 240);
    const PlotSurroundScope surround(ToTColor(gridOptions.BackgroundColor()));
    ExpectSamePixels(*window, Picture("relative-warp-1-" + std::string(end) + ".png"), extent);
  }
  ordination.close();
}

// The first relative warp from its smallest to its largest score: a looping GIF of its frames
// and the same frames as numbered PNGs, the grids at the two ends being the first and the last
// frame.
TEST_F(CliPlotsGorilla, SweepOfTheFirstRelativeWarp) {
  const std::string dir = Picture("");
  for (const std::string& name : cli::SweepFileNames())
    EXPECT_TRUE(std::filesystem::is_regular_file(dir + name)) << name;
  EXPECT_EQ(cli::SweepFileNames().back(), "relative-warp-1-sweep-021.png");

  const auto png = [&](const std::string& name) {
    return Rgb(QImage(QString::fromStdString(dir + name + ".png")));
  };
  const QImage first = png("relative-warp-1-sweep-001"), last = png("relative-warp-1-sweep-021");
  ASSERT_EQ(first.size(), kSize);
  EXPECT_EQ(DifferentPixels(png("relative-warp-1-min"), first), 0);
  EXPECT_EQ(DifferentPixels(png("relative-warp-1-max"), last), 0);
  EXPECT_GT(DifferentPixels(first, last), 500);
  EXPECT_GT(DifferentPixels(first, png("relative-warp-1-sweep-011")), 100);

  const test::GifFile gif = test::SlurpGif(dir + "relative-warp-1-sweep.gif");
  ASSERT_TRUE(gif);
  ASSERT_EQ(gif->ImageCount, cli::kSweepFrames);
  EXPECT_EQ(gif->SWidth, kSize.width());
  EXPECT_EQ(gif->SHeight, kSize.height());
  EXPECT_TRUE(test::GifLoopsForever(gif.get()));
  for (int k = 0; k < gif->ImageCount; ++k)
    EXPECT_EQ(test::GifFrameDelay(gif.get(), k), cli::kSweepDelayMs / 10);
  // Each GIF frame is its PNG frame in the palette's nearest colours.
  for (const auto& [k, frame] : {std::pair{0, first}, std::pair{cli::kSweepFrames - 1, last}}) {
    int wrong = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x)
        wrong += test::GifPixel(gif.get(), k, x, y) !=
                 GifPaletteColor(GifPaletteIndex(frame.pixel(x, y)));
    EXPECT_EQ(wrong, 0) << k;
  }
}

// With --regress: the regression plot coloured by group, drawn as the plot procedure draws the
// regression of this process; the grids of the predicted shape at the smallest and the largest
// value, as the deformation plot draws the spline onto those shapes; and the sweep between them.
// Without --regress there are none of these files.
TEST_F(CliPlotsGorilla, RegressionPlotGridsAndSweep) {
  for (const std::string& name : cli::SweepFileNames(cli::kRegressionSweepName))
    EXPECT_FALSE(std::filesystem::exists(Picture(name))) << name;
  EXPECT_FALSE(std::filesystem::exists(Picture("regression.png")));

  const clitest::CliResult run = RunCli(kGorilla + " --groups id --regress logcs --plots " +
                                            (scratch / "regression") + " --plot-size 640x480",
                                        scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto picture = [&](const std::string& name) {
    return QImage(QString::fromStdString(scratch / ("regression/" + name + ".png")));
  };
  state.GroupsFromIdentifiers({});
  state.Regress(RegressionVariable{}, false, GroupTestOptions{}, DesktopPump());
  const ShapeRegression& r = *state.Regression;

  RegressionPlotOptions options;
  RegressionPlot plot(options);
  plot.SetRegression(r);
  EXPECT_EQ(plot.xTitle, QStringLiteral("log centroid size"));
  EXPECT_EQ(plot.slope, r.Slope());
  plot.groups = state.Groups;
  const QImage regression = picture("regression");
  ASSERT_EQ(regression.size(), kSize);
  EXPECT_EQ(DifferentPixels(regression, RenderPlotImage(plot, kSize.width(), kSize.height(), true)),
            0);
  for (const int group : {0, 1}) {
    int count = 0;
    for (int y = 0; y < regression.height(); ++y)
      for (int x = 0; x < regression.width(); ++x)
        count += regression.pixel(x, y) == ToQColor(GroupStyleOf(group).color).rgb();
    EXPECT_GT(count, 50) << group;
  }
  const std::string svg = clitest::ReadWholeFile(scratch / "regression/regression.svg");
  EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);

  GridPlotOptions gridOptions(QStringLiteral("PlotRelativeWarpVisualizationOp"));
  DeformationPlot grid(DeformationKind::RelativeWarp, gridOptions);
  grid.reference = state.Reference.get();
  grid.links = state.Links.get();
  grid.nLinks = state.nLinks;
  grid.showLinks = true;
  const PlotSurroundScope surround(ToTColor(gridOptions.BackgroundColor()));
  for (const auto& [end, value] : {std::pair{"min", r.smallest}, std::pair{"max", r.largest}}) {
    std::unique_ptr<Txy> coefficients;
    RegressionCoefficients(state, value, coefficients);
    grid.coefficients = coefficients.get();
    EXPECT_EQ(DifferentPixels(picture("regression-" + std::string(end)),
                              RenderPlotImage(grid, kSize.width(), kSize.height(), true)),
              0)
        << end;
  }

  for (const std::string& name : cli::SweepFileNames(cli::kRegressionSweepName))
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch / ("regression/" + name))) << name;
  const QImage first = Rgb(picture("regression-sweep-001"));
  const QImage last = Rgb(picture("regression-sweep-021"));
  EXPECT_EQ(DifferentPixels(Rgb(picture("regression-min")), first), 0);
  EXPECT_EQ(DifferentPixels(Rgb(picture("regression-max")), last), 0);
  EXPECT_GT(DifferentPixels(first, last), 500);
  const test::GifFile gif = test::SlurpGif(scratch / "regression/regression-sweep.gif");
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->ImageCount, cli::kSweepFrames);
  // The other pictures are those of a run without the regression, byte for byte.
  ASSERT_EQ(RunCli(kGorilla + " --groups id --plots " + (scratch / "grouped-ref") +
                       " --plot-size 640x480",
                   scratch)
                .status,
            0);
  for (const char* name : {"relative-warps-1-2.png", "relative-warp-1-max.png", "consensus.png"})
    EXPECT_EQ(clitest::ReadWholeFile(scratch / ("regression/" + std::string(name))),
              clitest::ReadWholeFile(scratch / ("grouped-ref/" + std::string(name))))
        << name;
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
  EXPECT_NE(run.err.find("--plots: relative-warp-1 grids and sweep skipped: there are no "
                         "relative warps\n"),
            std::string::npos)
      << run.err;
  for (const std::string& name : cli::SweepFileNames())
    EXPECT_FALSE(std::filesystem::exists(scratch / ("plots/" + name))) << name;
}

// Scores of rounding noise make no pictures: each such plot is skipped with the reason.
TEST(CliPlots, SpecimensWithoutShapeVariationGetNoPicturesOfNoise) {
  const TempDir scratch;
  const clitest::CliResult run =
      RunCli(std::string(PLEXWARP_FIXTURE_DIR) + "/degenerate/four-identical.lmk --plots " +
                 (scratch / "plots"),
             scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(scratch / "plots/consensus.png"));
  for (const char* name : {"relative-warps-1-2", "partial-warp-1", "variance-bending-energy"}) {
    EXPECT_FALSE(std::filesystem::exists(scratch / ("plots/" + std::string(name) + ".png")));
    EXPECT_NE(run.err.find(std::string("--plots: ") + name +
                           " skipped: the specimens have no shape variation\n"),
              std::string::npos)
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
