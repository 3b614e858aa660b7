// The whole path a user takes from the main window on the gorilla sample: the relative warp
// ordination opened by its display button, a point picked by a click, a drag and typing, and
// the deformation window that opens for it, whose estimated configuration must be the one the
// engine reconstructs from that point's scores and whose caption names the point; the point edit
// that follows what is shown; then a three-click sequence played and looped on the timer.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "analysis/shape_from_scores.h"
#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "drawing/deformation_frames.h"
#include "drawing/shape_captions.h"
#include "gif_reading.h"
#include "gui_test_support.h"
#include "options/ordination_plot_options.h"
#include "screenshot_support.h"
#include "scripted_user_dialogs.h"
#include "window_lookup.h"
#include "windows/relative_warp_deformation_window.h"
#include "windows/relative_warp_ordination_window.h"
#include "windows/vis_picking.h"

namespace plexwarp {
namespace {

class PickingToDeformationTest : public ::testing::Test {
protected:
  PickingToDeformationTest() : main_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    RegisterOrdinationWindows();
    script_->fileNames.push_back(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk"));
    for (const char* name :
         {"DataBtn", "ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn", "PlotRelativeWarpsBtn"})
      main_.findChild<QPushButton*>(QLatin1String(name))->click();
    ordination_ =
        qobject_cast<RelativeWarpOrdinationWindow*>(FindForm(QStringLiteral("RelativeWarpOrdF")));
    if (!ordination_) return;
    ordination_->resize(700, 560);
    ordination_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ordination_));
    QCoreApplication::processEvents();
  }
  ~PickingToDeformationTest() override {
    if (ordination_) ordination_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegisterPlotWindow(PlotWindowKind::PartialWarpOrdination, {});
    RegisterPlotWindow(PlotWindowKind::RelativeWarpOrdination, {});
  }

  RelativeWarpDeformationWindow* Deformation() const {
    return qobject_cast<RelativeWarpDeformationWindow*>(
        FindForm(QStringLiteral("RelativeWarpVisF")));
  }

  // The configuration of the point on relative warps x and y, straight from the engine.
  std::unique_ptr<TSpecimen> EngineShape(QPointF point, int x = 1, int y = 2) {
    const AnalysisState& s = main_.state();
    const Tmatrix& v = *s.RWRightVectors;
    TVect scores(v.nRows());
    for (int r = 1; r <= v.nRows(); ++r)
      scores.Puti(r, point.x() * v.Getij(r, x) + point.y() * v.Getij(r, y));
    std::unique_ptr<TSpecimen> shape;
    ShapeFromWarpScores(*s.Reference, scores, *s.PrincipalWarps, s.UniformMatrix.get(),
                        *s.BendingEnergies, s.options.Alpha, shape);
    return shape;
  }

  // Paints the deformation window now and compares the configuration it drew with the engine's.
  void ExpectDrawnShape(QPointF point, const char* what) {
    ExpectDrawnShapeOnAxes(point, 1, 2, what);
  }
  void ExpectDrawnShapeOnAxes(QPointF point, int x, int y, const char* what) {
    RelativeWarpDeformationWindow* window = Deformation();
    ASSERT_NE(window, nullptr) << what << ": the deformation window is open";
    EXPECT_TRUE(window->isVisible()) << what;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << what;
    QImage image(window->plotArea()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    window->PlotProc(painter, image.width(), image.height(), true);
    const Txy* drawn = window->plot().estimatedConfiguration();
    ASSERT_NE(drawn, nullptr) << what;
    const auto expected = EngineShape(point, x, y);
    ASSERT_EQ(drawn->n(), expected->nLM()) << what;
    for (int i = 1; i <= drawn->n(); ++i) {
      EXPECT_NEAR(drawn->GetXY(i).x, expected->GetXY(i).x, 1e-9) << what << ", landmark " << i;
      EXPECT_NEAR(drawn->GetXY(i).y, expected->GetXY(i).y, 1e-9) << what << ", landmark " << i;
    }
  }

  // Types text into the point edit and presses Enter.
  void TypePoint(const QString& text) {
    ordination_->visPointEdit()->setText(text);
    QTest::keyClick(ordination_->visPointEdit(), Qt::Key_Return);
  }

  QString ShownCaption() const {
    return Deformation() ? Deformation()->plot().caption : QStringLiteral("(no window)");
  }

  QPointF Under(QPoint pixel) const {
    const PlotScale& s = ordination_->plot().scale();
    // The plot sits in the middle of its window: the offsets of its corner come first.
    return {s.min_x + (pixel.x() - s.xOffset - s.xMargin) / s.FactX,
            s.max_y - (pixel.y() - s.yOffset - s.yMargin) / s.FactY};
  }

  QTemporaryDir dir_;
  testing::DialogScript script_;
  MainWindow main_;
  RelativeWarpOrdinationWindow* ordination_ = nullptr;
};

TEST_F(PickingToDeformationTest, EachWayOfPickingDrawsTheEngineConfigurationOfThePoint) {
  ASSERT_NE(ordination_, nullptr);
  ASSERT_EQ(Deformation(), nullptr);
  ordination_->pointsButton()->click();
  ExpectDrawnShape({0, 0}, "point mode at the origin");
  QWidget* area = ordination_->plotArea();

  // A click near the marker moves the point there.
  const QPoint near = ordination_->VisPointPixel() + QPoint(4, -3);
  QTest::mouseClick(area, Qt::LeftButton, {}, near);
  ExpectDrawnShape(Under(near), "click");

  // A drag from the marker.
  const QPoint from = ordination_->VisPointPixel(), to = from + QPoint(-70, 45);
  QTest::mousePress(area, Qt::LeftButton, {}, from);
  QTest::mouseMove(area, from + QPoint(-30, 20));
  QTest::mouseMove(area, to);
  QTest::mouseRelease(area, Qt::LeftButton, {}, to);
  ExpectDrawnShape(Under(to), "drag");

  // A typed point.
  ordination_->visPointEdit()->setFocus();
  ordination_->visPointEdit()->setText(QStringLiteral("0.02,-0.01"));
  QTest::keyClick(ordination_->visPointEdit(), Qt::Key_Return);
  ExpectDrawnShape({0.02, -0.01}, "typed point");

  // Exaggeration: three times "+" from (1, 1).
  ordination_->visPointEdit()->setText(QStringLiteral("1,1"));
  QTest::keyClick(ordination_->visPointEdit(), Qt::Key_Return);
  for (int i = 0; i < 3; ++i)
    ordination_->plusButton()->click();
  EXPECT_EQ(ordination_->visPointEdit()->text(), QStringLiteral("1.3310,1.3310"));
  ExpectDrawnShape({1.331, 1.331}, "three times +");

  // Releasing the point button closes the deformation window.
  ordination_->pointsButton()->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Deformation(), nullptr);
}

// The deformation window's caption names the point on the axes shown, and the point edit shows
// the point shown, or nothing when no point is: each step of a user's way through the modes.
TEST_F(PickingToDeformationTest, TheCaptionAndThePointEditFollowWhatIsShown) {
  ASSERT_NE(ordination_, nullptr);
  QLineEdit* edit = ordination_->visPointEdit();
  ordination_->pointsButton()->click();
  EXPECT_EQ(edit->text(), FormatVisPoint({0, 0}));
  EXPECT_EQ(ShownCaption(), QStringLiteral("RW1 = 0, RW2 = 0"));
  TypePoint(QStringLiteral("0.02,-0.0105"));
  EXPECT_EQ(ShownCaption(), QStringLiteral("RW1 = 0.02, RW2 = -0.0105"));

  // A part that is no number is reported and changes nothing.
  const Txy shown = *ordination_->source().VisCoefficients;
  TypePoint(QStringLiteral("0.02,abc"));
  ASSERT_EQ(script_->errors.size(), 1u);
  EXPECT_EQ(script_->errors[0], QStringLiteral("'abc' is not a valid floating point value"));
  EXPECT_EQ(ShownCaption(), QStringLiteral("RW1 = 0.02, RW2 = -0.0105"));
  EXPECT_EQ(ordination_->source().VisCoefficients->GetXY(3).x, shown.GetXY(3).x);

  // Other axes: the point starts again on the changed axis, and the caption names the new one.
  ordination_->xSpin()->setValue(3);
  EXPECT_EQ(edit->text(), FormatVisPoint({0, -0.0105}));
  EXPECT_EQ(ShownCaption(), QStringLiteral("RW3 = 0, RW2 = -0.0105"));
  ExpectDrawnShapeOnAxes({0, -0.0105}, 3, 2, "the point on relative warps 3 and 2");

  // A new sequence shows no point until its first frame; then the last frame's.
  ordination_->sequenceButton()->click();
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), QString());
  EXPECT_EQ(ShownCaption(), QString());
  const QPoint origin = ordination_->VisPointPixel();
  std::vector<QPointF> frames;
  for (const QPoint& click : {origin + QPoint(-40, 20), origin + QPoint(30, -25)}) {
    QTest::mouseClick(ordination_->plotArea(), Qt::LeftButton, {}, click);
    frames.push_back(Under(click));
  }
  EXPECT_EQ(edit->text(), FormatVisPoint(frames.back()));
  EXPECT_EQ(ShownCaption(),
            FrameCaption(PointCaption(QStringLiteral("RW3"), QStringLiteral("RW2"), frames.back()),
                         2, 2));
  // The animation shows each frame with its own caption.
  RelativeWarpDeformationWindow* window = Deformation();
  ASSERT_NE(window, nullptr);
  window->playButton()->click();
  window->SeqTimerTick();
  EXPECT_EQ(ShownCaption(),
            FrameCaption(PointCaption(QStringLiteral("RW3"), QStringLiteral("RW2"), frames.front()),
                         1, 2));
  window->StopAnimation();

  // Other axes discard the sequence: the mode ends, and the edit shows nothing.
  ordination_->ySpin()->setValue(1);
  EXPECT_FALSE(ordination_->VisSeq());
  EXPECT_EQ(edit->text(), QString());
  EXPECT_EQ(script_->errors.size(), 1u);
}

TEST_F(PickingToDeformationTest, AThreeClickSequencePlaysAndLoopsOnTheTimer) {
  ASSERT_NE(ordination_, nullptr);
  main_.RWVisualizationOptions().setSeqDelay(10);
  ordination_->sequenceButton()->click();
  QWidget* area = ordination_->plotArea();
  const QPoint origin = ordination_->VisPointPixel();
  const std::vector<QPoint> clicks = {origin + QPoint(-60, 30), origin + QPoint(20, -40),
                                      origin + QPoint(80, 25)};
  for (const QPoint& click : clicks)
    QTest::mouseClick(area, Qt::LeftButton, {}, click);
  RelativeWarpDeformationWindow* window = Deformation();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(ordination_->source().VisSequence, nullptr);
  ASSERT_EQ(ordination_->source().VisSequence->Count(), 3);
  EXPECT_TRUE(window->playButton()->isVisible());
  EXPECT_FALSE(window->stopButton()->isEnabled());

  // Loop: the frames come in order and start again after the third.
  std::vector<QString> shown;
  QObject::connect(&window->seqTimer(), &QTimer::timeout, window,
                   [&] { shown.push_back(window->seqLabel()->text()); });
  window->loopButton()->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 5; }, 5000));
  window->stopButton()->click();
  ASSERT_GE(shown.size(), 5u);
  const QStringList labels(shown.begin(), shown.begin() + 5);
  EXPECT_EQ(labels.join(u'|'), QStringLiteral("Seq. #1|Seq. #2|Seq. #3|Seq. #1|Seq. #2"));

  // Play: frames 1, 2, 3 once; each frame draws the configuration of its click.
  shown.clear();
  window->playButton()->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->playButton()->isChecked(); }, 5000));
  EXPECT_EQ(window->seqLabel()->text(), QStringLiteral("Seq. #3"));
  ExpectDrawnShape(Under(clicks[2]), "the last frame");
}

TEST_F(PickingToDeformationTest, TheSavedSweepFollowsTheOrdinationsXAxis) {
  ASSERT_NE(ordination_, nullptr);
  ordination_->pointsButton()->click();
  RelativeWarpDeformationWindow* window = Deformation();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->saveAnimationItem()->isEnabled());
  QTemporaryDir dir;
  std::vector<test::GifFile> sweeps;
  for (const int axis : {1, 2}) {
    ordination_->xSpin()->setValue(axis);
    ASSERT_EQ(ordination_->AxisX(), axis);
    const QString file = dir.filePath(QStringLiteral("x%1.gif").arg(axis));
    script_->fileNames.push_back(file);
    window->SaveAnimation();
    sweeps.push_back(test::SlurpGif(file.toStdString()));
    ASSERT_TRUE(sweeps.back());
    EXPECT_EQ(sweeps.back()->ImageCount, kRelativeWarpSweepFrames);
  }
  EXPECT_TRUE(script_->errors.empty());
  const auto firstFrame = [](GifFileType* gif) {
    const GifImageDesc& d = gif->SavedImages[0].ImageDesc;
    return QByteArray(reinterpret_cast<const char*>(gif->SavedImages[0].RasterBits),
                      d.Width * d.Height);
  };
  EXPECT_NE(firstFrame(sweeps[0].get()), firstFrame(sweeps[1].get()));
}

} // namespace
} // namespace plexwarp

namespace plexwarp {
namespace {

// Runs only when PLEXWARP_SCREENSHOT_DIR names the folder to write to (under Xvfb): the
// deformation window of a three-click sequence, with its Play, Loop and Stop buttons.
TEST_F(PickingToDeformationTest, SequenceScreenshot) {
  if (test::ScreenshotFolder().isEmpty()) GTEST_SKIP();
  ASSERT_NE(ordination_, nullptr);
  ordination_->sequenceButton()->click();
  const QPoint origin = ordination_->VisPointPixel();
  for (const QPoint& step : {QPoint(-90, 40), QPoint(0, 0), QPoint(90, -40)})
    QTest::mouseClick(ordination_->plotArea(), Qt::LeftButton, {}, origin + step);
  RelativeWarpDeformationWindow* window = Deformation();
  ASSERT_NE(window, nullptr);
  window->resize(420, 680); // the gorilla skull is tall and narrow
  EXPECT_TRUE(
      test::SaveScreenshot(*window, QStringLiteral("relative-warp-deformation-sequence.png")));
}

} // namespace
} // namespace plexwarp
