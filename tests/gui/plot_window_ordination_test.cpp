// The partial and relative warp ordination windows on hand-made results: the scores each draws,
// the pixels of its plot, the warp spin with and without the uniform columns, the axis spins,
// the size direction of form space, the matrix saves, print titles, option dialogs and closing.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <utility>

#include "core/number_format.h"
#include "gui_test_support.h"
#include "options/ordination_plot_options.h"
#include "plot_window_fixture.h"
#include "screenshot_support.h"
#include "scripted_user_dialogs.h"
#include "services/qt_ui_hooks.h"
#include "windows/partial_warp_ordination_window.h"
#include "windows/relative_warp_options_dialog.h"
#include "windows/relative_warp_ordination_window.h"

namespace plexwarp {
namespace {

using test::Is;
using test::Near;

// Each render starts from an image filled with this colour, so any pixel that still holds it
// afterwards was left unpainted by the plot; the loop over column 0 in the axes test relies on
// this.
constexpr TColor kUntouched = 0x00FF00FF; // what the image holds before the plot paints
constexpr TColor kBackground = 0x00FFE0C0;
constexpr TColor kAxes = 0x00000080;
constexpr TColor kPoints = 0x00FF0000;
constexpr TColor kSize = 0x00008000;

// Builds a Tmatrix whose entries are set through the 1-based Putij. The column count comes from
// the first row, so at least one row is needed and every row should be as long as the first.
std::unique_ptr<Tmatrix> Matrix(const std::vector<std::vector<double>>& rows) {
  auto m = std::make_unique<Tmatrix>("", Tkind::Rectangular, static_cast<int>(rows.size()),
                                     static_cast<int>(rows.front().size()));
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < rows[i].size(); ++j)
      m->Putij(static_cast<int>(i) + 1, static_cast<int>(j) + 1, rows[i][j]);
  return m;
}

// Both fixtures get margins of 25, radius 3 and filled points in colours the pixel checks look
// for. Labels start off, so the label test can show that black ink next to a point appears only
// once labels are switched on.
void SetLook(OrdinationPlotOptions& options) {
  options.setXMargin(25);
  options.setYMargin(25);
  options.setRadius(3);
  options.setPointFill(true);
  options.setLabelPoints(false);
  options.setPointColor(ToQColor(kPoints));
  options.setBackgroundColor(ToQColor(kBackground));
  options.setAxes({ToQColor(kAxes), 1, Qt::SolidLine});
  options.setSize({ToQColor(kSize), 1, Qt::SolidLine});
}

// Paints the plot into an image that holds kUntouched, so that what the plot leaves shows.
QImage Render(PlotPainter& plot, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(ToQColor(kUntouched));
  QPainter painter(&image);
  plot.PlotProc(painter, width, height, false);
  return image;
}

// The screen paint that sets the painted flag.
void PaintOnScreen(QWidget& window) {
  // Shows the window at 800 x 400 and runs pending events, so a real paint event reaches it. The
  // warp and axis spins ignore input until that first paint.
  window.resize(800, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
}

// Maps each (x[i], y[i]) through the scale and checks that its centre pixel has the point colour;
// y must hold at least as many values as x. An unplaceable point stops the helper at the ASSERT.
void ExpectPointsAt(const QImage& image, const PlotScale& scale, const std::vector<double>& x,
                    const std::vector<double>& y) {
  for (size_t i = 0; i < x.size(); ++i) {
    const auto pixel = DataToPixel(scale, x[i], y[i]);
    ASSERT_TRUE(pixel);
    EXPECT_TRUE(Is(image, *pixel, kPoints)) << "specimen " << i + 1;
  }
}

// Six landmarks (three partial warps) and three specimens. Column pair j of the weight matrix
// holds the scores of warp 4 - j; with uniform columns the pair 4 holds the uniform scores.
class PartialWarpOrdTest : public ::testing::Test {
protected:
  // SetResults(true) makes the default results include the uniform columns, so a freshly opened
  // window starts at warp 0, shown as "Uni".
  PartialWarpOrdTest() : state(AddProc{}), options(QStringLiteral("PlotPartialWarpOrdinationOp")) {
    SetLook(options);
    SetResults(true);
  }

  // Called again by single tests to switch between eight weight columns (with uniform) and six
  // (without). It rebuilds the whole state, so it must run before Open().
  void SetResults(bool uniform) {
    state.nLandmarks = 6;
    state.nSpecimens = 3;
    state.Reference = test::Configuration(std::vector<Tcoords>(6));
    // As the engine keeps them: p values in descending order, the affine three zero.
    state.BendingEnergies = std::make_unique<TVect>(6);
    // For k = 1..3 this stores 30.12345, 20.12345 and 10.12345 at indices 0..2. For example, k = 1
    // gives 10 * (4 - 1) + 0.12345.
    for (int k = 1; k <= 3; ++k)
      state.BendingEnergies->data()[k - 1] = 10.0 * (4 - k) + 0.12345;
    // Three specimens by eight columns. Warp 1 uses pair (5, 6), so x = -1, 1, 0 and y = -0.5,
    // 0.5, 0, the values the axes test relies on; the last pair (7, 8) holds the uniform scores.
    std::vector<std::vector<double>> rows{{1, 2, 3, 4, -1, -0.5, 0.2, 0.1},
                                          {5, 6, 7, 8, 1, 0.5, -0.2, 0.3},
                                          {9, 10, 11, 12, 0, 0, 0, -0.4}};
    // Dropping columns 7 and 8 leaves six columns, so the window offers no "Uni" and its spin
    // starts at warp 1.
    if (!uniform)
      for (auto& row : rows)
        row.resize(6);
    state.WeightMatrix = Matrix(rows);
    // Kept equal to the matrix's own column count: 8 with uniform columns, 6 without.
    state.nWeightColumns = state.WeightMatrix->nCols();
    // Used only by the save test, whose expected 1.25000000000000E-001 text is this 0.125 entry.
    state.PrincipalWarps = Matrix({{0.5, 0.25}, {0.125, 1}});
  }

  // Clearing WA_DeleteOnClose stops close() from deleting an object the unique_ptr still owns,
  // whatever the window set in its constructor.
  std::unique_ptr<PartialWarpOrdinationWindow> Open() {
    auto window = std::make_unique<PartialWarpOrdinationWindow>(state, options, PlotWindowLinks{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
  }

  // Returns column j (1-based) in row order, so it can be compared exactly with the plot's x and y
  // vectors.
  static std::vector<double> Column(const Tmatrix& m, int j) {
    std::vector<double> values;
    for (int i = 1; i <= m.nRows(); ++i)
      values.push_back(m.Getij(i, j));
    return values;
  }

  const test::ScratchSettings scratch;
  AnalysisState state;
  OrdinationPlotOptions options;
};

TEST_F(PartialWarpOrdTest, WarpSpinFollowsTheColumnsOfTheWeightMatrix) {
  struct Case {
    bool uniform;
    UniformOption method; // the uniform method chosen since; the columns decide
    int first;
  };
  // The first case keeps the uniform columns but names no uniform method; the second drops them
  // but names Complement. This shows that the start warp follows the matrix.
  for (const Case c :
       {Case{true, UniformOption::None, 0}, Case{false, UniformOption::Complement, 1}}) {
    SetResults(c.uniform);
    state.options.UniformMethod = c.method;
    const auto window = Open();
    EXPECT_EQ(window->OffersUniform(), c.uniform);
    EXPECT_EQ(window->CurrentWarp(), c.first);
    EXPECT_EQ(window->warpText(), c.uniform ? QStringLiteral("Uni") : QStringLiteral("1"));
    EXPECT_EQ(window->lambdaText(), c.uniform
                                        ? QStringLiteral(" 0")
                                        : QString::fromStdString(Format("%6.4f", {10.12345})));
    // Before the first paint the spin does nothing.
    window->WarpUp();
    EXPECT_EQ(window->CurrentWarp(), c.first);
    PaintOnScreen(*window);
    ASSERT_TRUE(window->painted());
    // Five steps up from either start overshoot the top. With six landmarks the spin stops at 3 =
    // p - 3, whose scores sit in column pair 1 and whose lambda is BendingEnergies[0], 30.12345.
    for (int k = 0; k < 5; ++k)
      window->warpSpin()->stepBy(1);
    EXPECT_EQ(window->CurrentWarp(), 3) << "Up stops at p - 3";
    EXPECT_EQ(window->CurrentWarpIndex(), 1);
    EXPECT_EQ(window->warpText(), QStringLiteral("3"));
    EXPECT_EQ(window->lambdaText(), QString::fromStdString(Format("%6.4f", {30.12345})));
    for (int k = 0; k < 5; ++k)
      window->warpSpin()->stepBy(-1);
    EXPECT_EQ(window->CurrentWarp(), c.first) << "Down stops at Uni or at 1";
    // Closing clears the painted flag, so the spin is inert again until the next paint.
    window->close();
    EXPECT_FALSE(window->painted());
  }
}

TEST_F(PartialWarpOrdTest, EachWarpPlotsItsColumnPairAndUniPlotsTheUniformScores) {
  const auto window = Open();
  PaintOnScreen(*window);
  const Tmatrix& w = *state.WeightMatrix;
  struct Step {
    int steps;
    int xColumn;
    QString title;
  };
  // Steps are relative to the previous row: the first renders the starting Uni (columns 7, 8).
  // Each further step moves up one warp, and warp k reads columns 7 - 2k and 8 - 2k, e.g. warp 2
  // reads 3 and 4.
  for (const Step& s : {Step{0, 7, QStringLiteral("Partial warp: Uniform")},
                        Step{1, 5, QStringLiteral("Partial warp: 1")},
                        Step{1, 3, QStringLiteral("Partial warp: 2")},
                        Step{1, 1, QStringLiteral("Partial warp: 3")}}) {
    if (s.steps) window->warpSpin()->stepBy(s.steps);
    const QImage image = Render(*window, 300, 300);
    EXPECT_EQ(window->plot().x, Column(w, s.xColumn)) << s.title.toStdString();
    EXPECT_EQ(window->plot().y, Column(w, s.xColumn + 1)) << s.title.toStdString();
    ExpectPointsAt(image, window->plot().scale(), window->plot().x, window->plot().y);
    EXPECT_EQ(window->PrintTitle(), s.title);
  }
}

TEST_F(PartialWarpOrdTest, PlotDrawsAxesThroughTheOriginInTheMiddleOfItsBackground) {
  // At 300 x 300 with margins 25 the data span 2 by 1, so both factors are 250 / 2 = 125 and the
  // extent is 300 x 175. That leaves 125 spare rows, split about 62 above and 63 below.
  SetResults(false); // warp 1: x = -1, 1, 0; y = -0.5, 0.5, 0
  const auto window = Open();
  const QImage image = Render(*window, 300, 300);
  const PlotScale& s = window->plot().scale();
  EXPECT_DOUBLE_EQ(s.min_x, -1);
  EXPECT_DOUBLE_EQ(s.max_y, 0.5);
  ExpectPointsAt(image, s, {-1, 1}, {-0.5, 0.5});
  const QPoint origin = *window->plot().originPixel();
  EXPECT_EQ(origin, *DataToPixel(s, 0, 0));
  // Axes through the origin, the background around them.
  EXPECT_TRUE(Is(image, origin + QPoint(0, -20), kAxes));
  EXPECT_TRUE(Is(image, origin + QPoint(60, 0), kAxes));
  EXPECT_TRUE(Is(image, origin + QPoint(60, -20), kBackground));
  // The data are twice as wide as high: the plot's extent sits in the middle, as much
  // background above it as below, and nothing of the image is left as it was.
  const QSize extent = window->plot().plotExtent();
  EXPECT_EQ(extent, PlotExtent(s));
  // Guards the checks that follow: without spare height there would be no background band above or
  // below the extent to test.
  ASSERT_LT(extent.height(), 290);
  const QRect drawn = PlotRect(s);
  EXPECT_EQ(drawn.size(), extent);
  // Spare rows above (drawn.top) and below (299 - drawn.bottom) differ by at most one.
  EXPECT_LE(std::abs(drawn.top() - (299 - drawn.bottom())), 1);
  EXPECT_GT(drawn.top(), 5);
  EXPECT_TRUE(Is(image, QPoint(150, drawn.bottom() + 5), kBackground));
  EXPECT_TRUE(Is(image, QPoint(150, drawn.top() - 5), kBackground));
  for (int y = 0; y < 300; ++y)
    EXPECT_FALSE(Is(image, QPoint(0, y), kUntouched)) << y;
  // PictureSize is the size saved pictures get, so it must match the drawn extent rather than the
  // render area.
  EXPECT_EQ(window->PictureSize(), extent);
}

// The plot numbers its warps from the smallest bending energy, the engine's list from the
// largest: the title of warp k carries the energy of column pair p - 3 - k + 1, the one the
// spin's lambda shows.
TEST_F(PartialWarpOrdTest, AxisTitlesNameTheWarpWithItsBendingEnergy) {
  const auto window = Open();
  PaintOnScreen(*window);
  ASSERT_EQ(window->CurrentWarp(), 0);
  // Titles are set while rendering, so one render is needed before they can be read.
  Render(*window, 300, 300);
  EXPECT_EQ(window->plot().xTitle, QStringLiteral("Uniform x"));
  EXPECT_EQ(window->plot().yTitle, QStringLiteral("Uniform y"));
  for (const auto& [warp, energy] :
       {std::pair{1, 10.12345}, std::pair{2, 20.12345}, std::pair{3, 30.12345}}) {
    window->warpSpin()->stepBy(1);
    ASSERT_EQ(window->CurrentWarp(), warp);
    const QImage image = Render(*window, 300, 300);
    // A width of 0 gives no padding, while lambdaText is padded to six places. That is why the
    // lambda is trimmed before the comparison.
    const QString be = QString::fromStdString(Format("%*.*f", {0, 4, energy}));
    EXPECT_EQ(window->plot().xTitle, QStringLiteral("PW %1 x (BE %2)").arg(warp).arg(be));
    EXPECT_EQ(window->plot().yTitle, QStringLiteral("PW %1 y").arg(warp));
    EXPECT_EQ(window->lambdaText().trimmed(), be);
    // The title is drawn below the range.
    const PlotScale& s = window->plot().scale();
    const QPoint bottomLeft = *DataToPixel(s, s.min_x, s.min_y);
    const QPoint bottomRight = *DataToPixel(s, s.max_x, s.min_y);
    // A band 5 to 20 pixels below the range's bottom edge and as wide as the range; more than 20
    // inked pixels there means the x title was drawn.
    const QRect below(bottomLeft + QPoint(0, 5), bottomRight + QPoint(0, 20));
    EXPECT_GT(test::Ink(image, below, kBackground), 20) << warp;
  }
}

TEST_F(PartialWarpOrdTest, LabelsCarryTheSpecimenNumberRightAboveThePoint) {
  SetResults(false);
  const auto window = Open();
  QImage image = Render(*window, 300, 300);
  // Specimen 2 at (1, 0.5) is the top-right point, so its label box lies inside the plot.
  const QPoint second = *DataToPixel(window->plot().scale(), 1, 0.5);
  // The label's box starts at (px + r, py - 2r); the label is drawn in black.
  const QRect box(second + QPoint(3, -6), QSize(14, 16));
  // Looks for pure black (colour 0) only. Axes, points and background all have other colours, so
  // any hit comes from label text.
  const auto inkIn = [](const QImage& picture, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (picture.rect().contains(x, y) && Is(picture, QPoint(x, y), 0)) return true;
    return false;
  };
  // With labels off the box holds no black, so the black found after switching them on belongs to
  // the label.
  EXPECT_FALSE(inkIn(image, box));
  options.setLabelPoints(true);
  image = Render(*window, 300, 300);
  EXPECT_TRUE(inkIn(image, box));
}

TEST_F(PartialWarpOrdTest, OneValueOnAnAxisWidensItByATenth) {
  // Both x scores are 0.5 and the y scores 1 and 2. The x range widens to 0.4..0.6, while y keeps
  // its own spread.
  state.WeightMatrix = Matrix({{0, 0, 0, 0, 0.5, 1}, {0, 0, 0, 0, 0.5, 2}});
  state.nSpecimens = 2;
  const auto window = Open();
  const QImage image = Render(*window, 300, 300);
  const PlotScale& s = window->plot().scale();
  EXPECT_DOUBLE_EQ(s.min_x, 0.4);
  EXPECT_DOUBLE_EQ(s.max_x, 0.6);
  ExpectPointsAt(image, s, {0.5, 0.5}, {1, 2});
}

TEST_F(PartialWarpOrdTest, MatrixSavesWriteTheChosenFilesAndCancelWritesNothing) {
  testing::DialogScript dialogs;
  QTemporaryDir dir;
  const auto window = Open();
  window->SavePrincipalWarps(); // cancelled
  dialogs->fileNames.push_back(dir.path() + QStringLiteral("/pw.tbl"));
  window->SavePrincipalWarps();
  dialogs->fileNames.push_back(dir.path() + QStringLiteral("/w.tbl"));
  window->SaveWeightMatrix();
  // Three dialogs were opened but the first was cancelled, so only two files exist.
  ASSERT_EQ(dialogs->saveRequests.size(), 3u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
  EXPECT_EQ(dialogs->saveRequests[1].title, QStringLiteral("Save principal warps matrix"));
  EXPECT_EQ(dialogs->saveRequests[2].title, QStringLiteral("Save weight matrix"));
  for (const FileDialogRequest& request : dialogs->saveRequests) {
    EXPECT_EQ(request.defaultSuffix(), QStringLiteral("tbl"));
    EXPECT_EQ(request.fileName, QStringLiteral("*.TBL"));
    EXPECT_EQ(request.filters(), (QStringList{QStringLiteral("Data files (*.tbl)"),
                                              QStringLiteral("Matlab files (*.m)")}));
  }
  const QByteArray pw = test::ReadBytes(dir.path() + QStringLiteral("/pw.tbl"));
  // The 0.125 of the principal warps matrix, in the 14-decimal exponent format.
  EXPECT_TRUE(pw.contains("1.25000000000000E-001")) << pw.toStdString();
  const QByteArray w = test::ReadBytes(dir.path() + QStringLiteral("/w.tbl"));
  EXPECT_TRUE(w.contains("-4.00000000000000E-001")) << w.toStdString();
  EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(PartialWarpOrdTest, OptionDialogAppliesTheSequenceColourAndClosesWithTheWindow) {
  const auto window = Open();
  window->ShowOptions();
  // QPointer turns null if closing the window deletes the dialog, so the last check never reads a
  // dangling pointer.
  QPointer<PlotOptionsDialog> dialog = window->optionsDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->objectName(), QStringLiteral("PartialWarpOpF"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Partial warp ordination plot options"));
  EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("XMargSpin"))->toolTip(),
            QStringLiteral("X margin around plot"));
  auto* width = dialog->findChild<QSpinBox*>(QStringLiteral("AxesWidthSpin"));
  width->setValue(4);
  auto* sequence = dialog->findChild<ColorButton*>(QStringLiteral("SequenceColorBtn"));
  ASSERT_NE(sequence, nullptr);
  // Sets only the button's colour; the options keep the old sequence colour until Apply, as the
  // next check shows.
  sequence->setColor(QColor(1, 2, 3));
  EXPECT_NE(options.VisPointColor(), QColor(1, 2, 3));
  auto* values = dialog->findChild<QCheckBox*>(QStringLiteral("TickValuesCheck"));
  auto* titles = dialog->findChild<QCheckBox*>(QStringLiteral("AxisTitlesCheck"));
  ASSERT_TRUE(values && titles);
  EXPECT_TRUE(values->isChecked());
  EXPECT_TRUE(titles->isChecked());
  values->setChecked(false);
  dialog->applyButton()->click();
  EXPECT_EQ(options.VisPointColor(), QColor(1, 2, 3));
  EXPECT_EQ(options.Axes().width, 4);
  EXPECT_FALSE(options.TickValues());
  EXPECT_TRUE(options.AxisTitles());
  // Apply also writes the options to settings, where the boolean is stored as False.
  EXPECT_TRUE(scratch.bytes().contains("TickValues=False"));
  // Apply leaves the dialog open; only closing the window hides or deletes it.
  EXPECT_TRUE(dialog->isVisible());
  window->close();
  EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST_F(PartialWarpOrdTest, AtMostOneSpeedButtonIsDownAndThePointEditShowsWithEither) {
  const auto window = Open();
  PaintOnScreen(*window);
  QToolButton* points = window->pointsButton();
  QToolButton* sequence = window->sequenceButton();
  EXPECT_FALSE(window->visPointEdit()->isVisible());
  EXPECT_EQ(window->visPointEdit()->text(), QStringLiteral("0,0"));
  // The events run before each visibility check, so shows and hides triggered by the click have
  // taken effect.
  points->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(points->isChecked());
  EXPECT_TRUE(window->visPointEdit()->isVisible());
  sequence->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(sequence->isChecked());
  EXPECT_FALSE(points->isChecked());
  // Clicking the button that is down releases it, so no button can be down; the point edit hides
  // again.
  sequence->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(sequence->isChecked());
  EXPECT_FALSE(window->visPointEdit()->isVisible());
}

// Three specimens, three relative warps; the last row of the right vectors is log size.
class RelativeWarpOrdTest : public ::testing::Test {
protected:
  RelativeWarpOrdTest()
      : state(AddProc{}), options(QStringLiteral("PlotRelativeWarpOrdinationOp")) {
    SetLook(options);
    state.nSpecimens = 3;
    // The column sums of squares are 9, 2 and 0.75. Column 3 holds 0.5 for every specimen, which
    // the zero-range test uses.
    state.RWScores = Matrix({{2, -1, 0.5}, {-1, 1, 0.5}, {2, 0, 0.5}});
    state.nRelativeWarps = 3;
    state.RWRightVectors = Matrix({{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}, {0.5, 0.25, 1}});
    // Only the save test reads this; it looks for the 7.25 entry in the written file.
    state.RDoublePrimeT = Matrix({{7.25, 1}, {2, 3}});
  }

  std::unique_ptr<RelativeWarpOrdinationWindow> Open() {
    auto window = std::make_unique<RelativeWarpOrdinationWindow>(state, options, PlotWindowLinks{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
  }

  const test::ScratchSettings scratch;
  AnalysisState state;
  OrdinationPlotOptions options;
};

TEST_F(RelativeWarpOrdTest, AxisSpinsChooseTheColumnsAfterTheFirstPaint) {
  const auto window = Open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Relative warp ordination plot"));
  // Both axis spins range up to nRelativeWarps, here 3.
  EXPECT_EQ(window->xSpin()->maximum(), 3);
  EXPECT_EQ(window->ySpin()->maximum(), 3);
  EXPECT_DOUBLE_EQ(window->FirstRWMean(), 0);
  // A value set before the first paint is thrown back to 1.
  window->xSpin()->setValue(3); // before the first paint: kept
  EXPECT_EQ(window->AxisX(), 1);
  EXPECT_EQ(window->xSpin()->value(), 1);
  PaintOnScreen(*window);
  Render(*window, 300, 300);
  // By default x reads score column 1 and y column 2.
  EXPECT_EQ(window->plot().x, (std::vector<double>{2, -1, 2}));
  EXPECT_EQ(window->plot().y, (std::vector<double>{-1, 1, 0}));
  window->ySpin()->setValue(1);
  EXPECT_EQ(window->AxisY(), 1);
  const QImage image = Render(*window, 300, 300);
  EXPECT_EQ(window->plot().x, window->plot().y) << "the same warp on both axes: the diagonal";
  // Specimens 1 and 3 both land on (2, 2), so the two distinct points (2, 2) and (-1, -1) cover
  // all three.
  ExpectPointsAt(image, window->plot().scale(), {2, -1}, {2, -1});
  EXPECT_EQ(window->PrintTitle(), QStringLiteral("Relative warps: 1, 1"));
  window->close();
  EXPECT_FALSE(window->painted());
}

TEST_F(RelativeWarpOrdTest, PlotFillsItsBackgroundAroundItsExtentAndKeepsAZeroRangeOnTheMargin) {
  const auto window = Open();
  PaintOnScreen(*window);
  // x now reads column 3, which is 0.5 for all three specimens: a zero range, with min_x equal to
  // max_x.
  window->xSpin()->setValue(3); // every x score 0.5
  const QImage image = Render(*window, 300, 300);
  const PlotScale& s = window->plot().scale();
  EXPECT_DOUBLE_EQ(s.min_x, 0.5);
  EXPECT_DOUBLE_EQ(s.max_x, 0.5);
  for (double y : {-1.0, 1.0, 0.0}) {
    const auto pixel = DataToPixel(s, 0.5, y);
    ASSERT_TRUE(pixel);
    // A zero x range puts every point on the left margin, at pixel x = 25.
    EXPECT_EQ(pixel->x(), options.xMargin());
    EXPECT_TRUE(Is(image, *pixel, kPoints));
  }
  EXPECT_TRUE(Is(image, QPoint(299, 299), kBackground));
  EXPECT_TRUE(Is(image, QPoint(299, 5), kBackground));
}

// The axes carry the relative warps and their shares of the whole (the squared singular values
// are the column sums of squares of the scores: 9, 2 and 0.75 of 11.75), in the program's
// number format; a wide window has as much background left of the plot as right of it.
TEST_F(RelativeWarpOrdTest, AxisTitlesGiveTheSharesAndThePlotSitsInTheMiddle) {
  const auto window = Open();
  PaintOnScreen(*window);
  options.setAxisTitles(false); // the y title would cross the axis row below
  QImage image = Render(*window, 500, 300);
  // 9 / 11.75 = 76.6 % and 2 / 11.75 = 17.0 % to one decimal.
  EXPECT_EQ(window->plot().xTitle, QStringLiteral("RW1 (76.6 %)"));
  EXPECT_EQ(window->plot().yTitle, QStringLiteral("RW2 (17.0 %)"));
  // The horizontal axis runs from x = -1 to 2; nothing of the axes lies left of it.
  const PlotScale& scale = window->plot().scale();
  const QPoint start = *DataToPixel(scale, -1, 0), end = *DataToPixel(scale, 2, 0);
  EXPECT_TRUE(Is(image, start, kAxes));
  EXPECT_TRUE(Is(image, end - QPoint(4, 0), kAxes)); // the point (2, 0) covers the end
  for (int x = 0; x < start.x(); ++x)
    EXPECT_TRUE(Is(image, QPoint(x, start.y()), kBackground)) << x;
  // At 500 x 300 the data span 3 by 2, so both factors are 250 / 2 = 125 and the extent is 425
  // wide. That leaves 75 spare columns, split 37 left and 38 right.
  const int left = start.x() - scale.xMargin, right = 499 - end.x() - scale.xMargin;
  EXPECT_GT(left, 30);
  EXPECT_LE(std::abs(left - right), 1) << left << " " << right;
  EXPECT_TRUE(Is(image, QPoint(10, 10), kBackground));
  EXPECT_TRUE(Is(image, QPoint(490, 290), kBackground));
  // The titles: below the range, and reading upwards left of it.
  options.setAxisTitles(true);
  image = Render(*window, 500, 300);
  const QRect drawn = PlotRect(window->plot().scale());
  const int bottom = DataToPixel(window->plot().scale(), 0, -1)->y();
  const auto ink = [&](const QRect& area) { return test::Ink(image, area, kBackground); };
  // A 70 x 16 box centred under the drawn area, starting 5 pixels below the lowest data row.
  const QRect xTitle(drawn.center().x() - 35, bottom + 5, 70, 16);
  // Above the axis row, where the value -1 below it cannot reach.
  const QRect yTitle(drawn.left() + 3, drawn.center().y() - 35, 13, 40);
  EXPECT_GT(ink(xTitle), 20);
  EXPECT_GT(ink(yTitle), 20);
  options.setAxisTitles(false);
  image = Render(*window, 500, 300);
  // With titles off both boxes are empty, so the ink found before came from the titles and not
  // from tick values.
  EXPECT_EQ(ink(xTitle), 0);
  EXPECT_EQ(ink(yTitle), 0);

  // The title is formed during the render, so the decimal char is restored right after it and the
  // title still keeps the comma.
  const char saved = DecimalChar();
  SetDecimalChar(',');
  Render(*window, 500, 300);
  SetDecimalChar(saved);
  EXPECT_EQ(window->plot().xTitle, QStringLiteral("RW1 (76,6 %)"));
}

TEST_F(RelativeWarpOrdTest, FormSpaceDrawsTheSizeDirectionFromTheOrigin) {
  state.options.FormSpace = true;
  const auto window = Open();
  EXPECT_TRUE(window->FormSpaceMode());
  EXPECT_EQ(window->windowTitle(),
            QStringLiteral("Relative warp ordination plot - Procrustes form space"));
  // In form space the first warp's mean is 1 here, against 0 outside it.
  EXPECT_DOUBLE_EQ(window->FirstRWMean(), 1);
  for (const bool show : {false, true}) {
    options.setShowSize(show);
    const QImage image = Render(*window, 300, 300);
    // K = 0.25 / 0.5: the line ends at (max_x, max_x / 2) = (2, 1).
    const QPoint from = *window->plot().originPixel();
    const QPoint to = *DataToPixel(window->plot().scale(), 2, 1);
    const QPoint middle = (from + to) / 2;
    // Within one pixel, both the middle and the end of the size line carry its colour only when
    // ShowSize is on.
    EXPECT_EQ(Near(image, middle, kSize), show) << show;
    EXPECT_EQ(Near(image, to, kSize), show) << show;
  }
}

TEST_F(RelativeWarpOrdTest, OptionDialogOffersTheSizeGroupOnlyInFormSpace) {
  // Opens a new window for each mode, because the mode is read from the state when the window is
  // built.
  for (const bool formSpace : {false, true}) {
    state.options.FormSpace = formSpace;
    const auto window = Open();
    window->ShowOptions();
    auto* dialog = qobject_cast<RelativeWarpOptionsDialog*>(window->optionsDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("RelativeWarpOpF"));
    EXPECT_EQ(dialog->sizeGroup()->isEnabled(), formSpace);
    // Unlike the partial warp dialog, this one has no sequence colour button.
    EXPECT_EQ(dialog->findChild<ColorButton*>(QStringLiteral("SequenceColorBtn")), nullptr);
    if (formSpace) {
      dialog->findChild<QCheckBox*>(QStringLiteral("ShowSizeCB"))->setChecked(true);
      // OK applies the checked box to the options, as Apply does.
      dialog->okButton()->click();
      EXPECT_TRUE(options.ShowSize());
    }
    window->close();
  }
}

TEST_F(RelativeWarpOrdTest, PlusAndMinusShowOnlyInPointMode) {
  const auto window = Open();
  PaintOnScreen(*window);
  EXPECT_FALSE(window->plusButton()->isVisible());
  // Points mode shows plus and minus; sequence mode hides them again but keeps the point edit.
  window->pointsButton()->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->plusButton()->isVisible());
  EXPECT_TRUE(window->minusButton()->isVisible());
  window->sequenceButton()->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->plusButton()->isVisible());
  EXPECT_FALSE(window->minusButton()->isVisible());
  EXPECT_TRUE(window->visPointEdit()->isVisible());
}

TEST_F(RelativeWarpOrdTest, MatrixSavesWriteScoresAndRDoublePrimeT) {
  testing::DialogScript dialogs;
  QTemporaryDir dir;
  const auto window = Open();
  dialogs->fileNames.push_back(dir.path() + QStringLiteral("/scores.tbl"));
  window->SaveScores();
  dialogs->fileNames.push_back(dir.path() + QStringLiteral("/r.m"));
  // The .m name takes the Matlab filter; the written text still contains 7.25.
  window->SaveRDoublePrimeT();
  ASSERT_EQ(dialogs->saveRequests.size(), 2u);
  EXPECT_EQ(dialogs->saveRequests[0].title, QStringLiteral("Save relative warp scores matrix"));
  EXPECT_EQ(dialogs->saveRequests[1].title, QStringLiteral("Save R't matrix"));
  // Unlike the partial warp saves, no file name is proposed here.
  EXPECT_TRUE(dialogs->saveRequests[0].fileName.isEmpty());
  EXPECT_TRUE(test::ReadBytes(dir.path() + QStringLiteral("/scores.tbl")).contains("-1"));
  EXPECT_TRUE(test::ReadBytes(dir.path() + QStringLiteral("/r.m")).contains("7.25"));
  EXPECT_TRUE(dialogs->errors.empty());
}

void SaveScreenshot(QWidget& window, const QString& name) {
  // Every screenshot gets the same 640 x 560 window.
  window.resize(640, 560);
  EXPECT_TRUE(test::SaveScreenshot(window, name));
}

// Runs only when PLEXWARP_SCREENSHOT_DIR names the folder to write to (under Xvfb).
TEST(PlotWindowScreenshot, GorillaOrdinationPlots) {
  // Skipped unless a screenshot folder is configured, so normal runs never write images.
  if (test::ScreenshotFolder().isEmpty()) GTEST_SKIP();
  const test::ScratchSettings scratch;
  AnalysisState state{AddProc{}};
  state.LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
  // Each analysis step is asserted, so no window opens on results a failed step left missing.
  ASSERT_TRUE(state.Consensus(DesktopPump()));
  ASSERT_TRUE(state.PartialWarps(DesktopPump()));
  ASSERT_TRUE(state.RelativeWarps(DesktopPump()));

  OrdinationPlotOptions pwOptions(QStringLiteral("PlotPartialWarpOrdinationOp"));
  // Labels are switched on for the screenshots, while the option tests keep them off.
  pwOptions.setLabelPoints(true);
  PartialWarpOrdinationWindow partial(state, pwOptions, {});
  partial.setAttribute(Qt::WA_DeleteOnClose, false);
  SaveScreenshot(partial, QStringLiteral("partial-warp-ordination.png"));
  partial.close();

  OrdinationPlotOptions rwOptions(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  rwOptions.setLabelPoints(true);
  RelativeWarpOrdinationWindow relative(state, rwOptions, {});
  relative.setAttribute(Qt::WA_DeleteOnClose, false);
  SaveScreenshot(relative, QStringLiteral("relative-warp-ordination.png"));
  relative.close();
}

} // namespace
} // namespace plexwarp
