// The ln variance against ln bending energy window: computed from hand-made results whose
// logarithms are known (lnBE = 1, 2, 3 and lnVarPW = -1, -3, -5), its report lines, the pixels
// of its plot, the faults it must survive, its option dialog and its two saves.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "drawing/plot_picture.h"
#include "drawing/plot_render.h"
#include "gui_test_support.h"
#include "options/var_be_plot_options.h"
#include "plot_window_fixture.h"
#include "scripted_user_dialogs.h"
#include "windows/var_be_options_dialog.h"
#include "windows/var_be_window.h"

namespace plexwarp {
namespace {

using test::Is;
using test::Near;

constexpr TColor kBackground = 0x00FFE0C0;
constexpr TColor kAxes = 0x00000080;
constexpr TColor kPoints = 0x00FF0000;
constexpr TColor kRegression = 0x00008000;
constexpr TColor kReference = 0x000000FF;

// Six landmarks (three partial warps) and two specimens: specimen 1 has the score sqrt(v) in
// the x column of each warp, specimen 2 zeros, so the variance (n - 1 = 1) is v itself.
class VarBETest : public ::testing::Test {
protected:
  VarBETest() : state(AddProc{}), options(QStringLiteral("PlotBEVarOp")) {
    options.setXMargin(25);
    options.setBExMargin(45);
    options.setYMargin(25);
    options.setRadius(3);
    options.setPointFill(true);
    options.setPointColor(ToQColor(kPoints));
    options.setBackgroundColor(ToQColor(kBackground));
    options.setAxes({ToQColor(kAxes), options.Axes().width, options.Axes().style});
    options.setRegrLine(
        {ToQColor(kRegression), options.RegrLine().width, options.RegrLine().style});
    options.setRefLine({ToQColor(kReference), options.RefLine().width, Qt::SolidLine});
    // The geometry of the bare plot; the values and titles have their own tests.
    options.setTickValues(false);
    options.setAxisTitles(false);
    SetResults({-1, -3, -5}, 0.5);
  }

  // lnVarPW[k] = logVariances[k]; uniformVariance < 0 for no uniform columns.
  void SetResults(const std::vector<double>& logVariances, double uniformVariance) {
    const int m = static_cast<int>(logVariances.size());
    state.Reference = test::Configuration(std::vector<Tcoords>(static_cast<size_t>(m + 3)));
    state.nLandmarks = m + 3;
    state.nSpecimens = 2;
    state.BendingEnergies = std::make_unique<TVect>(m);
    for (int k = 0; k < m; ++k)
      state.BendingEnergies->data()[k] = std::exp(k + 1.0);
    const int columns = uniformVariance < 0 ? 2 * m : 2 * m + 2;
    state.WeightMatrix = std::make_unique<Tmatrix>("", Tkind::Rectangular, 2, columns);
    for (int k = 1; k <= m; ++k)
      state.WeightMatrix->Putij(1, 2 * k - 1, std::sqrt(std::exp(logVariances[k - 1])));
    if (uniformVariance >= 0) state.WeightMatrix->Putij(1, 2 * m + 1, std::sqrt(uniformVariance));
    state.nWeightColumns = columns;
  }

  std::unique_ptr<VarBEWindow> Open() {
    auto window = std::make_unique<VarBEWindow>(
        state, options, [this](const std::string& line) { report.push_back(line); },
        PlotWindowLinks{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
  }

  const test::ScratchSettings scratch;
  AnalysisState state;
  VarBEPlotOptions options;
  std::vector<std::string> report;
};

TEST_F(VarBETest, OpeningWritesTheTableTheUniformVarianceAndTheSlope) {
  const auto window = Open();
  const std::vector<std::string> expected{"@H..... Information for lnVarPW vs. lnBE plot .....",
                                          "   i   lnVarPW      lnBE",
                                          "   1   -5.0000    3.0000",
                                          "   2   -3.0000    2.0000",
                                          "   3   -1.0000    1.0000",
                                          "Uniform: Variance   0.50000 and ln(Variance)  -0.69315",
                                          " ",
                                          "b =   -2.0000"};
  EXPECT_EQ(report, expected);
  EXPECT_DOUBLE_EQ(window->plot().values.RegressionIntercept, 1);
  EXPECT_FALSE(options.ShowUniform());
}

TEST_F(VarBETest, PlotPlacesThePointsOnFrameAxesWithTheRegressionLine) {
  const auto window = Open();
  options.setRegrLineShow(true);
  // The points span 1 .. 3 x -5 .. -1; the axes run 4 % of the larger range (0.16) beyond them
  // on every side, so that no point sits on an axis. 300 x 300 with margins 45 and 25 spans 210
  // and 250 over ranges 2.32 and 4.32: both factors are 250 / 4.32. The plot sits in the middle.
  const QImage image = RenderPlotImage(*window, 300, 300, false);
  const PlotScale& scale = window->plot().scale();
  EXPECT_DOUBLE_EQ(scale.FactX, 250 / 4.32);
  EXPECT_DOUBLE_EQ(scale.min_x, 0.84);
  EXPECT_DOUBLE_EQ(scale.max_y, -0.84);
  const QPoint first = *DataToPixel(scale, 1, -1), last = *DataToPixel(scale, 3, -5);
  EXPECT_EQ(first.y(), 25 + 9); // 0.16 * 57.87 = 9.3
  for (const QPoint centre : {first, *DataToPixel(scale, 2, -3), last})
    EXPECT_TRUE(Is(image, centre, kPoints) || Is(image, centre, kRegression));
  const QPoint corner = *DataToPixel(scale, scale.min_x, -5.16);
  EXPECT_TRUE(Is(image, {corner.x(), 200}, kAxes)); // the vertical axis along x = min
  EXPECT_TRUE(Is(image, {182, corner.y()}, kAxes)); // the horizontal axis along y = min
  EXPECT_GE(first.x() - corner.x(), options.radius() + 2);
  EXPECT_GE(corner.y() - last.y(), options.radius() + 2);
  EXPECT_TRUE(Is(image, {250, 100}, kBackground));
  EXPECT_TRUE(Is(image, {10, 150}, kBackground));
  EXPECT_TRUE(Is(image, {295, 150}, kBackground));
  EXPECT_TRUE(window->plot().drewRegression());
  // The regression line ln Var = 1 - 2 ln BE passes (1.5, -2) at about (76, 88).
  EXPECT_TRUE(Near(image, *DataToPixel(scale, 1.5, -2), kRegression));
}

TEST_F(VarBETest, EveryLineAndTheUniformPointRenderToAMetafile) {
  const auto window = Open();
  options.setShowUniform(true);
  options.setRegrLineShow(true);
  options.setRefLineShow(true);
  options.setLabelPoints(true);
  const QByteArray emf = RenderPlotEmf(*window, 300, 300, PictureEmfDescription());
  ASSERT_GT(emf.size(), 108);
  EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
  EXPECT_TRUE(window->plot().drewUniform());
  EXPECT_TRUE(window->plot().drewRegression());
}

TEST_F(VarBETest, ReferenceLineRunsWithSlopeMinusOneFromTheTopLeftCorner) {
  const auto window = Open();
  options.setRefLineShow(true);
  const QImage image = RenderPlotImage(*window, 300, 300, false);
  // max y - range x = -3 is above min y = -5: the line ends at (3, -3) on the right edge.
  const PlotScale& scale = window->plot().scale();
  EXPECT_TRUE(Near(image, *DataToPixel(scale, 2, -2), kReference));
  EXPECT_TRUE(Near(image, *DataToPixel(scale, 2.9, -2.9), kReference));
}

TEST_F(VarBETest, UniformPointStartsTheAxisAtMinusOne) {
  const auto window = Open();
  options.setShowUniform(true);
  const QImage image = RenderPlotImage(*window, 300, 300, false);
  EXPECT_TRUE(window->plot().drewUniform());
  // The axis starts 4 % of the larger range (4.0) left of -1.
  EXPECT_DOUBLE_EQ(window->plot().scale().min_x, -1.16);
  const QPoint uniform = *DataToPixel(window->plot().scale(), -1, std::log(0.5));
  // One pixel larger than the warp markers, filled white.
  EXPECT_TRUE(Is(image, uniform, 0xFFFFFF));
  EXPECT_TRUE(Near(image, uniform + QPoint(4, 0), kPoints));
}

// What the plot must survive: no uniform component, a slope of 0, a single warp, no warps.
TEST_F(VarBETest, WhatCannotBeDrawnIsLeftOutAndTheRestIsDrawn) {
  SetResults({-1, -3, -5}, -1); // no uniform columns
  auto window = Open();
  options.setShowUniform(true);
  options.setRegrLineShow(true);
  RenderPlotImage(*window, 300, 300, false);
  EXPECT_FALSE(window->plot().drewUniform());
  EXPECT_DOUBLE_EQ(window->plot().scale().min_x, 1 - 0.04 * 4);
  EXPECT_TRUE(window->plot().drewRegression());

  SetResults({-2, -2, -2}, 0.5); // slope 0: a horizontal line at ln Var = -2
  window = Open();
  options.setRegrLineShow(true);
  QImage image = RenderPlotImage(*window, 300, 300, false);
  EXPECT_DOUBLE_EQ(window->plot().values.RegressionSlope, 0);
  EXPECT_TRUE(window->plot().drewRegression());
  const PlotScale& scale = window->plot().scale();
  EXPECT_TRUE(Near(image, *DataToPixel(scale, 2.5, -2), kRegression));

  SetResults({-2}, 0.5); // one warp: ranges of 0 become 10, no regression
  window = Open();
  image = RenderPlotImage(*window, 300, 300, false);
  EXPECT_FALSE(window->plot().drewRegression());
  EXPECT_DOUBLE_EQ(window->plot().scale().range_x, 10);
  EXPECT_TRUE(Is(image, *DataToPixel(window->plot().scale(), 1, -2), kPoints));
}

TEST_F(VarBETest, NewResultsAreComputedOnShowAndFreedResultsEmptyTheWindow) {
  const auto window = Open();
  report.clear();
  state.WeightMatrix.reset();
  const QImage empty = RenderPlotImage(*window, 100, 100, false);
  EXPECT_TRUE(Is(empty, {50, 50}, 0xFFFFFF)); // nothing drawn over the white image
  testing::DialogScript dialogs;
  window->SaveLnBE();
  EXPECT_TRUE(dialogs->saveRequests.empty());

  SetResults({-1, -2, -4}, -1);
  window->show();
  EXPECT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "b =   -1.5000");
  window->hide();
}

TEST_F(VarBETest, AnOpenWindowComputesNewResultsAfterItsNextPaint) {
  const auto window = Open();
  window->resize(300, 300);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  report.clear();
  SetResults({-1, -2, -4}, -1);
  window->plotArea()->repaint();
  EXPECT_TRUE(report.empty()); // not from inside the paint
  QCoreApplication::processEvents();
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.back(), "b =   -1.5000");
  EXPECT_DOUBLE_EQ(window->plot().LnVarPW->data()[2], -4);
  window->hide();
}

TEST_F(VarBETest, VectorSavesWriteTheChosenFiles) {
  testing::DialogScript dialogs;
  QTemporaryDir dir;
  const auto window = Open();
  dialogs->fileNames.push_back(dir.path() + QStringLiteral("/lnbe.tbl"));
  window->SaveLnBE();
  dialogs->fileNames.push_back(dir.path() + QStringLiteral("/lnvar.tbl"));
  window->SaveLnVarPW();
  ASSERT_EQ(dialogs->saveRequests.size(), 2u);
  EXPECT_EQ(dialogs->saveRequests[0].title, QStringLiteral("Save log bending energy vector"));
  EXPECT_EQ(dialogs->saveRequests[1].title,
            QStringLiteral("Save log variance of partial warps vector"));
  EXPECT_EQ(dialogs->saveRequests[0].defaultSuffix(), QStringLiteral("tbl"));
  const QByteArray lnBE = test::ReadBytes(dir.path() + QStringLiteral("/lnbe.tbl"));
  EXPECT_TRUE(lnBE.contains("1.00000")) << lnBE.toStdString();
  EXPECT_TRUE(lnBE.contains("3.00000"));
  EXPECT_TRUE(test::ReadBytes(dir.path() + QStringLiteral("/lnvar.tbl")).contains("-5.00000"));
  EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(VarBETest, OptionDialogWidthsForceSolidAndApplyWritesTheOptions) {
  const auto window = Open();
  window->ShowOptions();
  VarBEOptionsDialog* dialog = window->optionsDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ln(Var) vs. ln(BE) plot options"));
  auto* radius = dialog->findChild<QSpinBox*>(QStringLiteral("RadiusSpin"));
  EXPECT_EQ(radius->minimum(), 1);
  for (const char* group : {"Axes", "RefLine", "RegrLine"}) {
    auto* width = dialog->findChild<QSpinBox*>(
        QString::fromLatin1(group) +
        (QLatin1String(group) == QLatin1String("Axes") ? "WidthSpin" : "Spin"));
    auto* style = dialog->findChild<QComboBox*>(QString::fromLatin1(group) + "StyleCombo");
    ASSERT_TRUE(width && style) << group;
    style->setCurrentText(QStringLiteral("Dash"));
    width->setValue(3);
    EXPECT_EQ(style->currentText(), QStringLiteral("Solid")) << group;
  }
  // The fixture has switched the tick values and titles off: the checks show it, and take
  // them back on.
  auto* titles = dialog->findChild<QCheckBox*>(QStringLiteral("AxisTitlesCheck"));
  ASSERT_NE(titles, nullptr);
  EXPECT_FALSE(titles->isChecked());
  titles->setChecked(true);
  dialog->findChild<QCheckBox*>(QStringLiteral("RegrLineShowCB"))->setChecked(true);
  dialog->findChild<QSpinBox*>(QStringLiteral("XMargSpin"))->setValue(60);
  EXPECT_FALSE(options.RegrLineShow());
  dialog->applyButton()->click();
  EXPECT_TRUE(options.RegrLineShow());
  EXPECT_EQ(options.RegrLine().width, 3);
  EXPECT_EQ(options.BExMargin(), 60);
  EXPECT_TRUE(options.AxisTitles());
  EXPECT_FALSE(options.TickValues());
  EXPECT_TRUE(scratch.bytes().contains("BExMargin=60"));

  window->Defaults();
  EXPECT_EQ(options.BExMargin(), 45);
  EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("XMargSpin"))->value(), 45);
}

// The values of the ticks beside the frame, "ln(BE)" below them and "ln(Var)" reading upwards
// left of them, the margin below widened for them; the plot still in the middle of the area.
TEST_F(VarBETest, TickValuesAndTitlesStandBesideTheFrameAndLnVarLeftOfTheTicks) {
  options.setTickValues(true);
  options.setAxisTitles(true);
  const auto window = Open();
  const QImage image = RenderPlotImage(*window, 400, 300, false);
  const PlotScale& scale = window->plot().scale();
  EXPECT_GT(scale.yMargin, 25) << "widened for the values and the title below";
  const QPoint topLeft = *DataToPixel(scale, 1, -1), bottomRight = *DataToPixel(scale, 3, -5);
  EXPECT_LE(std::abs(topLeft.x() - scale.xMargin - (400 - bottomRight.x() - scale.xMargin)), 1)
      << "as much free on the left as on the right";
  // Step 1: the values 1, 2, 3 below the horizontal axis, -1 .. -5 left of the vertical one.
  for (double x : {1.0, 2.0, 3.0}) {
    const QPoint tick = *DataToPixel(scale, x, -5);
    EXPECT_GT(test::Ink(image, QRect(tick.x() - 6, tick.y() + 8, 13, 14), kBackground), 3) << x;
  }
  for (double y : {-1.0, -2.0, -3.0, -4.0, -5.0}) {
    const QPoint tick = *DataToPixel(scale, 1, y);
    EXPECT_GT(test::Ink(image, QRect(tick.x() - 35, tick.y() - 6, 27, 13), kBackground), 3) << y;
  }
  // "ln(BE)" centred below the values.
  const int middleX = (topLeft.x() + bottomRight.x()) / 2;
  EXPECT_GT(test::Ink(image, QRect(middleX - 20, bottomRight.y() + 22, 40, 16), kBackground), 10);
  // Across the middle of the range, left of the ticks: first "ln(Var)", then a gap, then the
  // value -3 -- the title stands left of the values.
  const int middleY = (topLeft.y() + bottomRight.y()) / 2;
  std::vector<int> inked;
  for (int x = 0; x < topLeft.x() - 2 * 3 - 1; ++x)
    if (test::Ink(image, QRect(x, middleY - 25, 1, 50), kBackground) > 0) inked.push_back(x);
  std::vector<std::pair<int, int>> runs;
  for (int x : inked)
    if (runs.empty() || x > runs.back().second + 1)
      runs.emplace_back(x, x);
    else
      runs.back().second = x;
  ASSERT_GE(runs.size(), 2u);
  // The title's run: the upward text is as wide as a line is high.
  EXPECT_GE(runs.front().second - runs.front().first, 8);
  EXPECT_GT(test::Ink(image, QRect(runs.front().first, middleY - 25, 20, 50), kBackground), 20);
  const QPoint minusThree = *DataToPixel(scale, 1, -3);
  EXPECT_GT(test::Ink(image, QRect(runs.back().first, minusThree.y() - 6, 30, 13), kBackground), 3);
}

// A new dialog's reference line is dashed grey and its regression line solid red: the two
// never look alike. The widths keep what the settings store, and stored keys win.
TEST(VarBEDefaults, ReferenceAndRegressionLinesDiffer) {
  {
    const test::ScratchSettings scratch("[PlotBEVarOp]\r\nRefLineWidth=1\r\n");
    const VarBEPlotOptions options(QStringLiteral("PlotBEVarOp"));
    EXPECT_EQ(options.RefLine().style, Qt::DashLine);
    EXPECT_EQ(options.RefLine().color, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(options.RegrLine().style, Qt::SolidLine);
    EXPECT_EQ(options.RegrLine().color, QColor(Qt::red));
    EXPECT_EQ(options.RefLine().width, 1);
    EXPECT_EQ(options.RegrLine().width, 1);
    EXPECT_TRUE(options.TickValues());
    EXPECT_TRUE(options.AxisTitles());
  }
  const test::ScratchSettings stored("[PlotBEVarOp]\r\nTickValues=False\r\nRefLineStyle=0\r\n");
  const VarBEPlotOptions old(QStringLiteral("PlotBEVarOp"));
  EXPECT_FALSE(old.TickValues());
  EXPECT_TRUE(old.AxisTitles());
  EXPECT_EQ(old.RefLine().style, Qt::SolidLine);
}

} // namespace
} // namespace plexwarp
