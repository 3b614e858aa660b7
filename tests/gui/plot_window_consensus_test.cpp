// The consensus window: its plot procedure rendered for a hand-made consensus of three
// landmarks and two aligned specimens, its option dialog and its saves.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "drawing/plot_render.h"
#include "drawing/plot_surround.h"
#include "gui_test_support.h"
#include "options/consensus_plot_options.h"
#include "plot_window_fixture.h"
#include "scripted_user_dialogs.h"
#include "windows/consensus_options_dialog.h"
#include "windows/consensus_plot_window.h"
#include "windows/plot_print.h"

namespace plexwarp {
namespace {

using test::Is;
using test::Near;

constexpr TColor kSurround = 0x0000FFFF;   // yellow
constexpr TColor kBackground = 0x00FFE0C0; // light blue
constexpr TColor kPoints = 0x00FF0000;     // blue
constexpr TColor kArrow = 0x00008000;      // green
constexpr TColor kLinks = 0x000000FF;      // red
constexpr TColor kUnslid = 0x00800080;     // purple

// Consensus (0,0), (2,0), (0,1) in a 200 x 160 area with margins 20: the whole area's aspect
// 0.8 is above the range's 0.5, so both factors are (200 - 40) / 2 = 80; the extent is
// (200, 120), which sits in the middle of the area, 20 pixels below its top: the landmarks lie
// at (20,120), (180,120), (20,40).
class ConsensusPlotTest : public ::testing::Test {
protected:
  ConsensusPlotTest() : state(AddProc{}), options(QStringLiteral("PlotConsensusOp")) {
    state.Reference = test::Configuration({{0, 0}, {2, 0}, {0, 1}});
    state.AlignedData = test::Specimens({{{0, 0}, {2, 0}, {0.5, 0.5}}, {{0, 0}, {2, 0}, {0, 1}}});
    state.nSpecimens = 2;
    state.nLandmarks = 3;
    options.setXMargin(20);
    options.setYMargin(20);
    options.setRadius(3);
    options.setPointFill(true);
    options.setPointColor(ToQColor(kPoints));
    options.setBackgroundColor(ToQColor(kBackground));
    options.setArrow({ToQColor(kArrow), 1, Qt::SolidLine});
    options.setLinks({ToQColor(kLinks), options.Links().width, Qt::SolidLine});
    options.setUnslidRefColor(ToQColor(kUnslid));
    SetPlotSurroundColor(kSurround);
  }

  QImage Render(ConsensusPlot& plot) { return RenderPlotImage(plot, 200, 160, false); }

  const test::ScratchSettings scratch;
  AnalysisState state;
  ConsensusPlotOptions options;
};

TEST_F(ConsensusPlotTest, ConsensusAloneSitsInTheMiddleOnItsBackgroundAndMarksEachLandmark) {
  ConsensusPlot plot(state, options);
  const QImage image = Render(plot);
  EXPECT_EQ(plot.extent(), QSize(200, 120));
  EXPECT_EQ(*DataToPixel(plot.scale(), 2, 0), QPoint(180, 120));
  // What the aspect leaves over, above and below, is the plot's background: no surround band.
  EXPECT_TRUE(Is(image, {100, 150}, kBackground));
  EXPECT_TRUE(Is(image, {100, 10}, kBackground));
  EXPECT_TRUE(Is(image, {150, 60}, kBackground));
  for (int y = 0; y < 160; y += 5)
    EXPECT_FALSE(Is(image, {5, y}, kSurround)) << y;
  for (const QPoint centre : {QPoint(20, 120), QPoint(180, 120), QPoint(20, 40)}) {
    EXPECT_TRUE(Is(image, centre, kPoints)) << centre.x() << "," << centre.y();
    EXPECT_FALSE(Is(image, centre + QPoint(5, 0), kPoints));
  }
  // The specimens' own point (0.5, 0.5) is not drawn without "Points".
  EXPECT_TRUE(Is(image, {60, 80}, kBackground));
}

TEST_F(ConsensusPlotTest, PointsAndVectorsRescaleToTheSpecimensAndDrawThem) {
  state.AlignedData = test::Specimens({{{0, 0}, {2, 0}, {0.5, 0.5}}, {{0, -1}, {2, 0}, {0, 1}}});
  ConsensusPlot plot(state, options);
  plot.show.Points = true;
  plot.show.Vectors = true;
  const QImage image = Render(plot);
  // y now runs from -1 to 1: by the whole-area rule 160/200 = 0.8 < 2/2, so
  // FactX = FactY = (160 - 40) / 2 = 60, and the extent 160 x 160 sits 20 pixels from the left.
  EXPECT_DOUBLE_EQ(plot.scale().FactX, 60);
  EXPECT_DOUBLE_EQ(state.DataRange.yMin, -1);
  const QPoint specimen = *DataToPixel(plot.scale(), 0.5, 0.5);
  EXPECT_EQ(specimen, QPoint(70, 50));
  // Specimen points are filled when the consensus markers are (PointFill) unfilled, and the
  // other way round: here the consensus markers are filled, so the specimen's is a ring.
  EXPECT_FALSE(Is(image, specimen, kPoints));
  EXPECT_TRUE(Near(image, specimen + QPoint(3, 0), kPoints));
  EXPECT_TRUE(Is(image, specimen + QPoint(-1, 1), kBackground));
  // The vector from the consensus landmark (0, 1) at (40, 20) to (70, 50).
  EXPECT_TRUE(Near(image, {55, 35}, kArrow, 0));
}

TEST_F(ConsensusPlotTest, VectorsOfWidthZeroAreLeftOutButUnslidArrowsAreNot) {
  options.setArrow({options.Arrow().color, 0, options.Arrow().style});
  state.UnslidReference = test::Configuration({{0, 0}, {2, 0}, {0, 0.5}});
  state.UnslidAlignedData = test::Specimens({{{0, 0}, {2, 0}, {1, 0.5}}, {{0, 0}, {2, 0}, {0, 1}}});
  ConsensusPlot plot(state, options);
  plot.show.Vectors = true;
  plot.show.ShowUnslid = true;
  const QImage image = Render(plot);
  // No consensus-to-specimen vector from (20, 40) to (60, 80).
  EXPECT_FALSE(Near(image, {40, 60}, kArrow, 1));
  // The unslid arrow of specimen 1 runs from (1, 0.5) at (100, 80) to (0.5, 0.5) at (60, 80).
  EXPECT_TRUE(Near(image, {80, 80}, kUnslid, 0));
  // The unslid consensus landmark (0, 0.5) at (20, 80) has a marker of radius 1.
  EXPECT_TRUE(Is(image, {20, 80}, kUnslid));
}

TEST_F(ConsensusPlotTest, LinksAreDrawnAndWithoutLinksTheOutlineIsClosed) {
  state.Links = test::LinkTable({{1, 2}});
  state.nLinks = 1;
  ConsensusPlot plot(state, options);
  plot.show.ShowLinks = true;
  QImage image = Render(plot);
  EXPECT_TRUE(Is(image, {100, 120}, kLinks));
  EXPECT_TRUE(Is(image, {20, 80}, kBackground)); // no outline 3 -> 1

  state.Links.reset();
  state.nLinks = 0;
  image = Render(plot);
  EXPECT_TRUE(Is(image, {100, 120}, kPoints)); // 1 -> 2 in the point colour
  EXPECT_TRUE(Is(image, {20, 80}, kPoints));   // closing line 3 -> 1
}

TEST_F(ConsensusPlotTest, ALinkToAMissingLandmarkIsANoticeInThePlotNotAnErrorBox) {
  state.Links = test::LinkTable({{1, 7}, {1, 2}});
  state.nLinks = 2;
  testing::DialogScript dialogs;
  test::ErrorBoxes().clear();
  ConsensusPlot plot(state, options);
  plot.show.ShowLinks = true;
  for (int paint = 0; paint < 3; ++paint) {
    const QImage image = Render(plot);
    EXPECT_TRUE(Is(image, {100, 120}, kLinks)); // the good link is drawn all the same
  }
  EXPECT_EQ(plot.notice(), QStringLiteral("Link 1 names a landmark outside 1..3"));
  EXPECT_TRUE(dialogs->errors.empty());
  EXPECT_TRUE(test::ErrorBoxes().isEmpty());
}

TEST_F(ConsensusPlotTest, RadiusZeroDrawsNoMarkers) {
  options.setRadius(0);
  ConsensusPlot plot(state, options);
  plot.show.Points = true;
  const QImage image = Render(plot);
  EXPECT_TRUE(Is(image, {180, 120}, kBackground));
}

TEST_F(ConsensusPlotTest, WindowMenusStartUncheckedAndFollowTheResults) {
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(window.objectName(), QStringLiteral("ConsensusF"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Consensus"));
  for (QAction* item :
       {window.pointsItem(), window.vectorsItem(), window.showLinksItem(), window.showUnslidItem()})
    EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(window.showLinksItem()->isEnabled());
  EXPECT_FALSE(window.showUnslidItem()->isEnabled());
  window.pointsItem()->trigger();
  EXPECT_TRUE(window.plot().show.Points);
  window.resize(200, 160);
  EXPECT_TRUE(window.plot_consen());
}

TEST_F(ConsensusPlotTest, OptionDialogAppliesOnlyOnApplyAndCancelKeepsTheOptions) {
  testing::DialogScript dialogs;
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.ShowOptions();
  ConsensusOptionsDialog* dialog = window.optionsDialog();
  ASSERT_NE(dialog, nullptr);
  auto* radius = dialog->findChild<QSpinBox*>(QStringLiteral("RadiusSpin"));
  auto* width = dialog->findChild<QSpinBox*>(QStringLiteral("WidthSpin"));
  auto* style = dialog->findChild<QComboBox*>(QStringLiteral("ArrowStyleCombo"));
  auto* maxArrow = dialog->findChild<QLineEdit*>(QStringLiteral("MaxArrowEdit"));
  auto* colour = dialog->findChild<ColorButton*>(QStringLiteral("ArrowColorBtn"));
  ASSERT_TRUE(radius && width && style && maxArrow && colour);
  EXPECT_EQ(radius->minimum(), 0);
  EXPECT_EQ(radius->maximum(), 99);
  EXPECT_EQ(maxArrow->text(), QStringLiteral("30.00"));
  EXPECT_FALSE(dialog->findChild<QSpinBox*>(QStringLiteral("LinksWidthSpin"))->isEnabled());

  // A width other than 1 sets the style to "Solid".
  style->setCurrentText(QStringLiteral("Dot"));
  width->setValue(2);
  EXPECT_EQ(style->currentText(), QStringLiteral("Solid"));

  // The colour dialog edits a working copy: nothing reaches the options before Apply.
  dialogs->colours.push_back(QColor(Qt::magenta));
  colour->button()->click();
  radius->setValue(7);
  EXPECT_EQ(options.radius(), 3);
  EXPECT_EQ(options.Arrow().color, ToQColor(kArrow));
  dialog->applyButton()->click();
  EXPECT_EQ(options.radius(), 7);
  EXPECT_EQ(options.Arrow().width, 2);
  EXPECT_EQ(options.Arrow().style, Qt::SolidLine);
  EXPECT_EQ(options.Arrow().color, QColor(Qt::magenta));
  EXPECT_TRUE(scratch.bytes().contains("[PlotConsensusOp]"));
  EXPECT_TRUE(scratch.bytes().contains("Radius=7"));

  radius->setValue(9);
  dialog->cancelButton()->click();
  EXPECT_EQ(options.radius(), 7);
}

TEST_F(ConsensusPlotTest, MaxArrowTextThatIsNoNumberSavesNothing) {
  testing::DialogScript dialogs;
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.ShowOptions();
  ConsensusOptionsDialog* dialog = window.optionsDialog();
  const QByteArray before = scratch.bytes();
  dialog->findChild<QSpinBox*>(QStringLiteral("RadiusSpin"))->setValue(5);
  dialog->findChild<QLineEdit*>(QStringLiteral("MaxArrowEdit"))->setText(QStringLiteral("abc"));
  dialog->okButton()->click();
  EXPECT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(scratch.bytes(), before);
  EXPECT_EQ(options.radius(), 5); // taken over before the failed conversion
  EXPECT_DOUBLE_EQ(options.MaxArrowProp(), 30);
}

TEST_F(ConsensusPlotTest, DefaultsRestoreTheOptionsAndCloseTheDialog) {
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.ShowOptions();
  window.Defaults();
  EXPECT_EQ(options.xMargin(), 25);
  EXPECT_EQ(options.radius(), 3);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.optionsDialog() == nullptr || !window.optionsDialog()->isVisible());
}

TEST_F(ConsensusPlotTest, SaveConsensusWritesTheChosenFile) {
  testing::DialogScript dialogs;
  QTemporaryDir dir;
  const QString fileName = dir.path() + QStringLiteral("/consensus.tbl");
  dialogs->fileNames.push_back(fileName);
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.SaveConsensus();
  ASSERT_EQ(dialogs->saveRequests.size(), 1u);
  EXPECT_EQ(dialogs->saveRequests[0].title, QStringLiteral("Save consensus configuration"));
  // What the main window's Save > "Consensus ..." proposes.
  EXPECT_EQ(dialogs->saveRequests[0].fileName, QStringLiteral("consensus.lmk"));
  EXPECT_EQ(dialogs->saveRequests[0].filters(),
            QStringList({QStringLiteral("Data files (*.lmk *.tbl)"),
                         QStringLiteral("Matlab files (*.m)")}));
  EXPECT_TRUE(QFile::exists(fileName));
  EXPECT_TRUE(dialogs->errors.empty());
}

// The commands every plot window shares, run on the consensus window.
TEST_F(ConsensusPlotTest, SavePictureRemembersTheFolderOnlyAfterASuccessfulSave) {
  testing::DialogScript dialogs;
  QTemporaryDir dir;
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.resize(200, 160);
  window.plotArea()->resize(200, 160);

  dialogs->fileNames.push_back(dir.path() + QStringLiteral("/plot.xyz"));
  window.SavePicture();
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors[0], QStringLiteral("Unsupported file type for pictures of screen"));
  EXPECT_FALSE(scratch.bytes().contains("Directory="));

  const QString fileName = dir.path() + QStringLiteral("/plot.bmp");
  dialogs->fileNames.push_back(fileName);
  window.SavePicture();
  EXPECT_EQ(dialogs->saveRequests.back().title, QStringLiteral("Save picture as"));
  const QImage saved(fileName);
  // The picture has the plot's extent at the paint box's size.
  EXPECT_EQ(saved.size(), QSize(200, 120));
  EXPECT_TRUE(scratch.bytes().contains("Directory=" + dir.path().toUtf8()));
}

TEST_F(ConsensusPlotTest, CopyBitmapRendersTheExtentAndARightClickOpensTheOptions) {
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.plotArea()->resize(200, 160);
  window.CopyBitmap();
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), QSize(200, 120));
  EXPECT_EQ(copied.pixel(180, 100), ToQColor(kPoints).rgb());

  EXPECT_EQ(window.optionsDialog(), nullptr);
  QTest::mouseClick(window.plotArea(), Qt::RightButton);
  ASSERT_NE(window.optionsDialog(), nullptr);
  EXPECT_EQ(window.optionsDialog()->objectName(), QStringLiteral("ConsensusOpF"));
}

TEST_F(ConsensusPlotTest, PrintingWithoutAPrinterSaysSo) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  testing::DialogScript dialogs;
  ConsensusPlotWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.PrintPicture();
  ASSERT_EQ(dialogs->errors.size(), 1u);
  EXPECT_EQ(dialogs->errors[0], NoPrinterMessage());
}

} // namespace
} // namespace plexwarp
