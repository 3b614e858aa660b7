// Point picking in the ordination windows on the gorilla sample: the point and sequence modes,
// clicks, drags and typed points, exaggeration, the decimal comma, the coefficient sets handed
// to the deformation window (checked against the engine), and who stops and closes what.
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "core/number_format.h"
#include "gui_test_support.h"
#include "options/ordination_plot_options.h"
#include "plot_window_fixture.h"
#include "screenshot_support.h"
#include "scripted_user_dialogs.h"
#include "services/qt_ui_hooks.h"
#include "windows/marker_overlay.h"
#include "windows/partial_warp_ordination_window.h"
#include "windows/plot_options_dialog.h"
#include "windows/relative_warp_ordination_window.h"
#include "windows/vis_picking.h"

namespace plexwarp {
namespace {

constexpr TColor kVisPoint = 0x0000A000;

// Records what the ordination window asks of its deformation window.
class FakeView : public DeformationView {
public:
  FakeView(DeformationSource& source, std::function<void()> onClosed, std::vector<std::string>& log)
      : source_(source), onClosed_(std::move(onClosed)), log_(log) {}

  void ShowConfiguration() override { log_.push_back("ShowConfiguration"); }
  void ShowSequence() override { log_.push_back("ShowSequence"); }
  // Each override only appends its own entry to the shared log, and the tests compare whole logs,
  // so both the order and the number of calls matter. A label text is appended after one space:
  // "Seq. #2" logs "SetSeqLabel Seq. #2".
  void SetSeqLabel(const QString& text) override {
    log_.push_back("SetSeqLabel " + text.toStdString());
  }
  void RepaintPlot() override { log_.push_back("RepaintPlot"); }
  void StopAnimation() override {
    // The frames must still be there while the animation stops: a tick may be reading them.
    // ("without frames" is right only where the window had no sequence to begin with.)
    log_.push_back(source_.VisSequence ? "StopAnimation" : "StopAnimation without frames");
  }
  // The entry uses the same frames check as StopAnimation. Closed() then runs the window's
  // callback, so a close that the window asks for reaches the window through the same path as a
  // close by the user.
  void CloseView() override {
    log_.push_back(source_.VisSequence ? "CloseView" : "CloseView without frames");
    Closed();
  }
  QWidget* widget() override { return &widget_; }

  // The user closes the deformation window.
  void Closed() {
    // The callback runs at most once, so the window is told of a close only once even if the view
    // is closed twice.
    if (closed_) return;
    closed_ = true;
    onClosed_();
  }

private:
  DeformationSource& source_;
  std::function<void()> onClosed_;
  std::vector<std::string>& log_;
  QWidget widget_;
  bool closed_ = false;
};

// The gorilla sample through relative warps, computed once.
AnalysisState& Gorilla() {
  // This is a function-local static, so the sample is loaded and analysed once per test process
  // and every fixture test shares it. An EXPECT failure inside the lambda is reported in whichever
  // test calls Gorilla() first.
  static const std::unique_ptr<AnalysisState> state = [] {
    auto s = std::make_unique<AnalysisState>(AddProc{});
    s->LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
    EXPECT_TRUE(s->Consensus(DesktopPump()));
    EXPECT_TRUE(s->PartialWarps(DesktopPump()));
    EXPECT_TRUE(s->RelativeWarps(DesktopPump()));
    return s;
  }();
  return *state;
}

// The coefficients of the configuration of the scores, straight from the engine.
std::unique_ptr<Txy> EngineCoefficients(const AnalysisState& s, const TVect& scores) {
  // This path is independent of the window. ShapeFromWarpScores builds the shape from the
  // reference, principal warps, uniform matrix, bending energies and Alpha, and SplineCoefficients
  // turns its landmarks, through LInverse, into the set the window should hand over.
  std::unique_ptr<TSpecimen> shape;
  ShapeFromWarpScores(*s.Reference, scores, *s.PrincipalWarps, s.UniformMatrix.get(),
                      *s.BendingEnergies, s.options.Alpha, shape);
  std::unique_ptr<Txy> coefficients;
  SplineCoefficients(*shape->xy(), *s.LInverse, coefficients);
  return coefficients;
}

// The relative warp scores of a point on axes 1 and 2.
std::unique_ptr<Txy> RelativeCoefficients(const AnalysisState& s, QPointF point, int ax = 1,
                                          int ay = 2) {
  // Row r of the scores is x times column ax plus y times column ay. For example, (0.5, -0.25) on
  // axes 1 and 2 gives 0.5·v(r,1) − 0.25·v(r,2). Rows and columns count from 1.
  const Tmatrix& v = *s.RWRightVectors;
  TVect scores(v.nRows());
  for (int r = 1; r <= v.nRows(); ++r)
    scores.Puti(r, point.x() * v.Getij(r, ax) + point.y() * v.Getij(r, ay));
  return EngineCoefficients(s, scores);
}

void ExpectSameSet(const Txy* actual, const Txy& expected, double tolerance,
                   const std::string& what) {
  // An ASSERT here returns only from this helper, so after a null or a count mismatch the calling
  // test goes on. A tolerance of 0 demands exact equality.
  ASSERT_NE(actual, nullptr) << what;
  ASSERT_EQ(actual->n(), expected.n()) << what;
  for (int i = 1; i <= expected.n(); ++i)
    for (int c = 1; c <= 2; ++c)
      EXPECT_NEAR(actual->Getij(i, c), expected.Getij(i, c), tolerance)
          << what << ": point " << i << ", coordinate " << c;
}

class PointPickingTest : public ::testing::Test {
protected:
  PointPickingTest()
      : state(Gorilla()), rwOptions(QStringLiteral("PlotRelativeWarpOrdinationOp")),
        pwOptions(QStringLiteral("PlotPartialWarpOrdinationOp")) {
    // Both windows draw their marks in kVisPoint, so the image checks can find them in either
    // window.
    rwOptions.setVisPointColor(ToQColor(kVisPoint));
    pwOptions.setVisPointColor(ToQColor(kVisPoint));
  }
  // Any test that switches to the decimal comma gets '.' back when the fixture is destroyed, even
  // if it fails partway.
  ~PointPickingTest() override { SetDecimalChar('.'); }

  template <class Window>
  std::unique_ptr<Window> Open(OrdinationPlotOptions& options, bool withOpener) {
    // Close must not delete the window, because the unique_ptr owns it and tests call close() and
    // then keep reading the window.
    auto window = std::make_unique<Window>(state, options, PlotWindowLinks{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // With an opener, every hand-over that needs a view logs "open" and adds a FakeView to views.
    // The returned raw pointer stays valid because views holds unique_ptrs.
    if (withOpener)
      window->SetDeformationOpener(
          [this](QWidget*, DeformationSource& source, std::function<void()> onClosed) {
            log.push_back("open");
            views.push_back(std::make_unique<FakeView>(source, std::move(onClosed), log));
            return views.back().get();
          });
    window->resize(700, 560);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    // painted() is checked only after the events are processed, so the first paint has happened
    // before any picking.
    EXPECT_TRUE(window->painted());
    return window;
  }
  std::unique_ptr<RelativeWarpOrdinationWindow> OpenRelative(bool withOpener = true) {
    return Open<RelativeWarpOrdinationWindow>(rwOptions, withOpener);
  }
  std::unique_ptr<PartialWarpOrdinationWindow> OpenPartial(bool withOpener = true) {
    return Open<PartialWarpOrdinationWindow>(pwOptions, withOpener);
  }

  static void Type(OrdinationWindow& window, const QString& text) {
    // Focus comes first so that the Return key reaches the edit; this is the Enter path, which
    // takes the text whether or not it changed.
    window.visPointEdit()->setFocus();
    window.visPointEdit()->setText(text);
    QTest::keyClick(window.visPointEdit(), Qt::Key_Return);
  }
  static QPoint Pixel(const OrdinationWindow& window, QPointF point) {
    return *DataToPixel(window.plot().scale(), point.x(), point.y());
  }
  // The plot point under a pixel, by the rule of the plot's scale.
  static QPointF Under(const OrdinationWindow& window, QPoint pixel) {
    // This inverts the scale: x grows rightward from min_x and y grows downward from max_y. For
    // example, with min_x = -1, xOffset + xMargin = 40 and FactX = 100, pixel x 140 gives -1 +
    // 100/100 = 0.
    const PlotScale& s = window.plot().scale();
    // The plot sits in the middle of its window: the offsets of its corner come first.
    return {s.min_x + (pixel.x() - s.xOffset - s.xMargin) / s.FactX,
            s.max_y - (pixel.y() - s.yOffset - s.yMargin) / s.FactY};
  }
  // The log is returned and emptied, so each later check sees only the calls made since the last
  // take.
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

  // Declared before the windows, so the views outlive them.
  std::vector<std::string> log;
  std::vector<std::unique_ptr<FakeView>> views;
  const test::ScratchSettings scratch;
  AnalysisState& state;
  OrdinationPlotOptions rwOptions, pwOptions;
};

TEST_F(PointPickingTest, OriginGivesTheIdentityMap) {
  // The test refuses to run unless Alpha is 0, and only then expects the origin to give exactly
  // the identity set for the reference's landmark count.
  ASSERT_EQ(state.options.Alpha, 0);
  const auto window = OpenRelative();
  window->pointsButton()->click();
  EXPECT_EQ(window->VisPointXY(), QPointF(0, 0));
  // Point mode starts at the origin and writes it with four decimals.
  EXPECT_EQ(window->visPointEdit()->text(), QStringLiteral("0.0000,0.0000"));
  std::unique_ptr<Txy> identity;
  IdentityCoefficients(state.Reference->nLM(), identity);
  ExpectSameSet(window->source().VisCoefficients.get(), *identity, 1e-9, "origin");
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"open", "ShowConfiguration"}));
}

TEST_F(PointPickingTest, ClickDragAndTypedPointEachGiveTheEngineCoefficientsOfThatPoint) {
  const auto window = OpenRelative();
  window->pointsButton()->click();
  QWidget* area = window->plotArea();
  const QPoint origin = window->VisPointPixel();
  // The marker must start on the pixel of (0, 0) before the cases move it.
  ASSERT_EQ(origin, Pixel(*window, {0, 0}));
  struct Case {
    const char* what;
    std::function<QPointF()> act; // returns the point it should pick
  };
  // The cases run in order on one window, so each starts where the previous one left the point.
  // The click offset sums to 7, inside the relative marker's city-block pick distance of 8.
  const std::vector<Case> cases{
      {"click on the marker, 3 + 4 pixels off",
       [&] {
         const QPoint at = window->VisPointPixel() + QPoint(3, 4);
         QTest::mouseClick(area, Qt::LeftButton, {}, at);
         return Under(*window, at);
       }},
      {"drag",
       [&] {
         const QPoint from = window->VisPointPixel();
         const QPoint to = from + QPoint(60, -35);
         QTest::mousePress(area, Qt::LeftButton, {}, from);
         // The press on the marker starts a drag, and the edit must follow the pointer while the
         // button is still down, before the release.
         EXPECT_TRUE(window->VisDragging());
         QTest::mouseMove(area, from + QPoint(20, -10));
         QTest::mouseMove(area, to);
         EXPECT_EQ(window->visPointEdit()->text(), FormatVisPoint(Under(*window, to)));
         QTest::mouseRelease(area, Qt::LeftButton, {}, to);
         EXPECT_FALSE(window->VisDragging());
         return Under(*window, to);
       }},
      {"typed point",
       [&] {
         Type(*window, QStringLiteral(" 0.5, -0.25 "));
         return QPointF(0.5, -0.25);
       }},
  };
  for (const Case& c : cases) {
    // Emptying the log first means the hand-over check below sees only this case's calls.
    TakeLog();
    const QPointF expected = c.act();
    EXPECT_EQ(window->VisPointXY(), expected) << c.what;
    EXPECT_EQ(window->visPointEdit()->text(), FormatVisPoint(expected)) << c.what;
    ExpectSameSet(window->source().VisCoefficients.get(), *RelativeCoefficients(state, expected),
                  1e-12, c.what);
    // A mouse release clears the frame label; after a typed point the relative warp window
    // also repaints the deformation.
    const std::vector<std::string> handOver =
        std::string(c.what) == "typed point"
            ? std::vector<std::string>{"ShowConfiguration", "RepaintPlot"}
            : std::vector<std::string>{"SetSeqLabel  ", "ShowConfiguration"};
    // A cleared label is a single space: "SetSeqLabel " plus " " gives the entry with two spaces.
    EXPECT_EQ(log, handOver) << c.what;
  }
  // A click away from the marker leaves the point where it is.
  const QPointF before = window->VisPointXY();
  // An offset of 9 pixels is beyond the pick distance of 8, so the click is neither a pick nor a
  // move.
  QTest::mouseClick(area, Qt::LeftButton, {}, window->VisPointPixel() + QPoint(9, 0));
  EXPECT_EQ(window->VisPointXY(), before);
}

TEST_F(PointPickingTest, DraggingRepaintsOnlyTheMarkerOverlay) {
  const auto window = OpenRelative();
  window->pointsButton()->click();
  QCoreApplication::processEvents();
  QWidget* area = window->plotArea();
  // The filter counts paint events on the plot area; returning false lets each event through to
  // the plot.
  int plotPaints = 0;
  struct Counter : QObject {
    int& count;
    explicit Counter(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count;
      return false;
    }
  } counter(plotPaints);
  area->installEventFilter(&counter);
  const QPoint from = window->VisPointPixel();
  QTest::mousePress(area, Qt::LeftButton, {}, from);
  MarkerOverlay* overlay = window->markerOverlay();
  // The press brings up an overlay over the whole plot area, which takes over the marker drawing
  // for the drag.
  EXPECT_TRUE(overlay->active());
  EXPECT_EQ(overlay->geometry(), area->rect());
  QCoreApplication::processEvents();
  // The count starts after the press has been processed, so paints from the press and the
  // overlay's appearance are not counted.
  plotPaints = 0;
  for (int k = 1; k <= 5; ++k) {
    QTest::mouseMove(area, from + QPoint(10 * k, 4 * k));
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay->marker(), from + QPoint(10 * k, 4 * k));
    // Each step moves 10 pixels in x, so the dirty width may be at most 10 + 2·11 + 1 = 33.
    const int reach = 7 + 2 + 2;
    EXPECT_LE(overlay->lastDirty().width(), 10 + 2 * reach + 1);
  }
  EXPECT_EQ(plotPaints, 0) << "a move must not run the plot procedure";
  QTest::mouseRelease(area, Qt::LeftButton, {}, from + QPoint(50, 20));
  EXPECT_FALSE(overlay->active());
  area->removeEventFilter(&counter);
}

TEST_F(PointPickingTest, EachWindowPicksItsMarkerWithinItsCityBlockDistance) {
  // Neither window has an opener, so no view is created and nothing is logged.
  const auto relative = OpenRelative(false);
  const auto partial = OpenPartial(false);
  struct Case {
    OrdinationWindow* window;
    QPoint offset;
    bool picked;
  };
  // The partial warp marker: radius 5, pick distance 6; the relative warp marker: 7 and 8.
  for (const Case& c : {Case{partial.get(), {3, 3}, true}, Case{partial.get(), {4, 3}, false},
                        Case{relative.get(), {4, 4}, true}, Case{relative.get(), {5, 4}, false},
                        Case{relative.get(), {0, -8}, true}}) {
    // Point mode goes on for each press and off after it. The rule is city-block distance: (3,3)
    // sums to 6 and is picked by the partial marker, (4,3) sums to 7 and is not, while (5,4) sums
    // to 9 and misses the relative marker's 8.
    c.window->pointsButton()->click();
    QCoreApplication::processEvents();
    const QPoint marker = c.window->VisPointPixel();
    ASSERT_EQ(marker, Pixel(*c.window, c.window->VisPointXY()));
    QTest::mousePress(c.window->plotArea(), Qt::LeftButton, {}, marker + c.offset);
    EXPECT_EQ(c.window->VisDragging(), c.picked) << c.offset.x() << ", " << c.offset.y();
    QTest::mouseRelease(c.window->plotArea(), Qt::LeftButton, {}, marker + c.offset);
    c.window->pointsButton()->click(); // off again
  }
  // The markers on the screen: a circle of radius 5 or 7 around the point.
  for (OrdinationWindow* window : {static_cast<OrdinationWindow*>(partial.get()),
                                   static_cast<OrdinationWindow*>(relative.get())}) {
    window->pointsButton()->click();
    // The point is typed just off the origin, and the plot is then drawn into an image with the
    // on-screen flag set, so that picking marks are included.
    Type(*window, QStringLiteral("0.01,0.01"));
    QImage image(window->plotArea()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      window->PlotProc(painter, image.width(), image.height(), true);
    }
    const int r = window->VisLook().radius;
    EXPECT_EQ(r, window == partial.get() ? 5 : 7);
    const QPoint centre = window->VisPointPixel();
    // The pixels straight above and below the centre at distance r must carry the mark colour.
    EXPECT_TRUE(test::Near(image, centre + QPoint(0, r), kVisPoint)) << r;
    EXPECT_TRUE(test::Near(image, centre + QPoint(0, -r), kVisPoint)) << r;
  }
}

TEST(PointPickingFormSpace, PointModeStartsAtTheMeanFirstRelativeWarpScore) {
  const test::ScratchSettings scratch;
  // This test builds its own state, because FormSpace has to be set before Consensus and the
  // shared sample is computed without it.
  AnalysisState state{AddProc{}};
  state.LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
  state.options.FormSpace = true;
  ASSERT_TRUE(state.Consensus(DesktopPump()));
  ASSERT_TRUE(state.PartialWarps(DesktopPump()));
  ASSERT_TRUE(state.RelativeWarps(DesktopPump()));
  OrdinationPlotOptions options(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  RelativeWarpOrdinationWindow window(state, options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  const double mean = window.FirstRWMean();
  // A non-zero mean makes the start point distinguishable from the origin.
  ASSERT_NE(mean, 0);
  window.pointsButton()->click();
  EXPECT_EQ(window.VisPointXY(), QPointF(mean, 0));
  ExpectSameSet(window.source().VisCoefficients.get(), *RelativeCoefficients(state, {mean, 0}),
                1e-12, "form space start");
  struct Step {
    QSpinBox* spin;
    int axis;
    QPointF point;
  };
  // The mean follows whichever coordinate shows axis 1. Moving x to axis 2 makes x 0, moving y to
  // axis 1 makes y the mean, and moving x back to axis 1 gives the mean on both.
  for (const Step& s : {Step{window.xSpin(), 2, {0, 0}}, Step{window.ySpin(), 1, {0, mean}},
                        Step{window.xSpin(), 1, {mean, mean}}}) {
    s.spin->setValue(s.axis);
    EXPECT_EQ(window.VisPointXY(), s.point) << s.axis;
  }
  window.close();
}

TEST_F(PointPickingTest, PlusThreeTimesFromOneOneAndMinus) {
  const auto window = OpenRelative();
  window->pointsButton()->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->plusButton()->isVisible());
  Type(*window, QStringLiteral("1,1"));
  // Each plus multiplies the point by 1.1, so from (1, 1) three presses give 1.331. Minus divides
  // once: 1.331 / 1.1 = 1.21.
  for (int k = 0; k < 3; ++k)
    window->plusButton()->click();
  EXPECT_EQ(window->visPointEdit()->text(), QStringLiteral("1.3310,1.3310"));
  EXPECT_NEAR(window->VisPointXY().x(), 1.331, 1e-12);
  ExpectSameSet(window->source().VisCoefficients.get(),
                *RelativeCoefficients(state, window->VisPointXY()), 1e-12, "after +");
  window->minusButton()->click();
  EXPECT_EQ(window->visPointEdit()->text(), QStringLiteral("1.2100,1.2100"));
}

TEST_F(PointPickingTest, DecimalCommaSeparatesThePointWithASemicolon) {
  // The decimal character is set before the window opens. The fixture destructor restores '.'.
  SetDecimalChar(',');
  const auto window = OpenRelative();
  window->pointsButton()->click();
  // With the decimal comma, the coordinates are separated by ';'.
  Type(*window, QStringLiteral("1;1"));
  EXPECT_EQ(window->VisPointXY(), QPointF(1, 1));
  for (int k = 0; k < 3; ++k)
    window->plusButton()->click();
  EXPECT_EQ(window->visPointEdit()->text(), QStringLiteral("1,3310;1,3310"));
  Type(*window, QStringLiteral("0,5;-0,25"));
  EXPECT_EQ(window->VisPointXY(), QPointF(0.5, -0.25));
  Type(*window, QStringLiteral("1,3310;1,3310"));
  EXPECT_EQ(window->VisPointXY(), QPointF(1.331, 1.331));
  // The comma is the decimal character now, not the separator.
  Type(*window, QStringLiteral("2,5"));
  EXPECT_EQ(window->VisPointXY(), QPointF(1.331, 1.331));
}

TEST_F(PointPickingTest, TypedTextThatIsNoPointChangesNothing) {
  // The script collects the error messages the window reports, so they can be compared here.
  testing::DialogScript dialogs;
  const auto window = OpenRelative();
  window->pointsButton()->click();
  Type(*window, QStringLiteral("0.5,0.25"));
  // This is a copy of the set before any bad input, compared below with tolerance 0, so not even a
  // recomputation is allowed.
  const auto before = std::make_unique<Txy>(*window->source().VisCoefficients);
  struct Case {
    QString text;
    QString error; // empty: ignored without a message
  };
  // A single number or empty text is ignored silently. Non-numeric text gives a message quoting
  // the bad part, and an empty y after the comma is quoted as ''.
  for (const Case& c :
       {Case{QStringLiteral("0.5"), QString()}, Case{QStringLiteral(""), QString()},
        Case{QStringLiteral("abc,1"), QStringLiteral("'abc' is not a valid floating point value")},
        Case{QStringLiteral("1,2x"), QStringLiteral("'2x' is not a valid floating point value")},
        Case{QStringLiteral("1,"), QStringLiteral("'' is not a valid floating point value")}}) {
    dialogs->errors.clear();
    TakeLog();
    Type(*window, c.text);
    EXPECT_EQ(window->VisPointXY(), QPointF(0.5, 0.25)) << c.text.toStdString();
    ExpectSameSet(window->source().VisCoefficients.get(), *before, 0, c.text.toStdString());
    // An empty log means nothing was handed to the view for any rejected text.
    EXPECT_TRUE(log.empty()) << c.text.toStdString();
    EXPECT_EQ(dialogs->errors,
              c.error.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.error})
        << c.text.toStdString();
  }
}

TEST_F(PointPickingTest, LeavingTheEditTakesTheTypedPointOnlyWhenChanged) {
  const auto window = OpenRelative();
  // In sequence mode every point taken adds a frame, so the frame count shows how many times the
  // text was taken.
  window->sequenceButton()->click();
  const auto leave = [&] {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(window->visPointEdit(), &out);
  };
  window->visPointEdit()->setText(QStringLiteral("0.1,0.2"));
  // Focus-out takes the text only when it changed since the last take; Enter takes it every time,
  // which gives the counts 1, 1 and 2.
  leave();
  ASSERT_NE(window->source().VisSequence, nullptr);
  EXPECT_EQ(window->source().VisSequence->Count(), 1);
  leave(); // unchanged since: no second frame
  EXPECT_EQ(window->source().VisSequence->Count(), 1);
  Type(*window, QStringLiteral("0.1,0.2")); // Enter always takes the point
  EXPECT_EQ(window->source().VisSequence->Count(), 2);
}

TEST_F(PointPickingTest, ThreeClicksMakeThreeFramesWithTheirCoefficientsAtOnce) {
  const auto window = OpenRelative();
  window->sequenceButton()->click();
  ASSERT_NE(window->source().VisSequence, nullptr);
  // Sequence mode starts with no frames and hands over the identity set exactly.
  EXPECT_EQ(window->source().VisSequence->Count(), 0);
  std::unique_ptr<Txy> identity;
  IdentityCoefficients(state.Reference->nLM(), identity);
  ExpectSameSet(window->source().VisCoefficients.get(), *identity, 0, "no frame yet");
  // Sequence mode asks for ShowSequence rather than ShowConfiguration.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"open", "ShowSequence"}));

  const QPoint origin = *window->plot().originPixel();
  // Above the abscissa, so that the arrows lie apart from the axis.
  const std::vector<QPoint> clicks{origin + QPoint(-120, -40), origin + QPoint(0, -40),
                                   origin + QPoint(120, -40)};
  for (size_t k = 0; k < clicks.size(); ++k) {
    QTest::mouseClick(window->plotArea(), Qt::LeftButton, {}, clicks[k]);
    // No paint in between: the frame has its coefficients as soon as it exists.
    const TVisSeqList& frames = *window->source().VisSequence;
    // Each click appends exactly one frame at once, holding the clicked plot point and its
    // coefficients. The shown set equals the new frame's set exactly.
    ASSERT_EQ(frames.Count(), static_cast<int>(k + 1));
    const QPointF point = Under(*window, clicks[k]);
    EXPECT_EQ(frames[static_cast<int>(k)].XY.x, point.x());
    EXPECT_EQ(frames[static_cast<int>(k)].XY.y, point.y());
    const auto expected = RelativeCoefficients(state, point);
    ExpectSameSet(frames[static_cast<int>(k)].Coeff.get(), *expected, 1e-12, "frame");
    ExpectSameSet(window->source().VisCoefficients.get(), *expected, 0, "shown set");
    // For each frame, any running animation is stopped first, then the sequence is shown and the
    // label becomes "Seq. #" with the frame number.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"StopAnimation", "ShowSequence",
                                                   "SetSeqLabel Seq. #" + std::to_string(k + 1)}));
  }
  // The screen shows arrows from frame to frame, none from the last back to the first.
  QImage image(window->plotArea()->size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    window->PlotProc(painter, image.width(), image.height(), true);
  }
  // Arrows join consecutive frames, so the midpoints of clicks 1–2 and 2–3 must carry the mark
  // colour.
  const auto midpoint = [&](QPoint a, QPoint b) { return (a + b) / 2; };
  EXPECT_TRUE(test::Near(image, midpoint(clicks[0], clicks[1]), kVisPoint));
  EXPECT_TRUE(test::Near(image, midpoint(clicks[1], clicks[2]), kVisPoint));
  for (const QPoint& click : clicks)
    EXPECT_TRUE(test::Near(image, click + QPoint(0, 7), kVisPoint)); // below: the label is right
  // Off screen (pictures, prints) there are no picking marks.
  QImage picture(window->plotArea()->size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    window->PlotProc(painter, picture.width(), picture.height(), false);
  }
  // With the on-screen flag false, the arrow between frames 2 and 3 is not drawn.
  EXPECT_FALSE(test::Near(picture, midpoint(clicks[1], clicks[2]), kVisPoint));

  // A typed point adds a frame too.
  Type(*window, QStringLiteral("0.01,0.02"));
  // The typed point becomes the fourth frame, at index 3.
  ASSERT_EQ(window->source().VisSequence->Count(), 4);
  ExpectSameSet(window->source().VisSequence->operator[](3).Coeff.get(),
                *RelativeCoefficients(state, {0.01, 0.02}), 1e-12, "typed frame");
}

TEST_F(PointPickingTest, PartialWarpWindowAtUniformWithPointOneZeroGivesReferencePlusUColumnOne) {
  const auto window = OpenPartial();
  // Warp 0 is the uniform pair; the gorilla weight matrix must have the uniform columns for this
  // test to run.
  ASSERT_EQ(window->CurrentWarp(), 0) << "the gorilla weight matrix has the uniform columns";
  window->pointsButton()->click();
  Type(*window, QStringLiteral("1,0"));
  const TSpecimen& ref = *state.Reference;
  const Tmatrix& u = *state.UniformMatrix;
  const int p = ref.nLM();
  Txy target(p);
  // The point (1, 0) adds the first uniform column: landmark i moves by u(i,1) in x and u(p+i,1)
  // in y, with the x rows first and the y rows after them.
  for (int i = 1; i <= p; ++i)
    target.PutXY(i, {ref.GetXY(i).x + u.Getij(i, 1), ref.GetXY(i).y + u.Getij(p + i, 1)});
  std::unique_ptr<Txy> expected;
  SplineCoefficients(target, *state.LInverse, expected);
  ExpectSameSet(window->source().VisCoefficients.get(), *expected, 1e-12, "Uni (1, 0)");
  // At a warp the same point moves along that warp: the scores hold (1, 0) in its pair.
  window->warpSpin()->stepBy(1);
  // Changing the warp puts the point back at the origin before the next point is typed.
  EXPECT_EQ(window->VisPointXY(), QPointF(0, 0)) << "a warp change returns to the origin";
  Type(*window, QStringLiteral("1,0"));
  TVect scores(state.nWeightColumns);
  // The x score of warp pair k sits at index 2k − 1; for example, a warp index of 3 puts the 1 at
  // score 5.
  scores.Puti(2 * window->CurrentWarpIndex() - 1, 1);
  ExpectSameSet(window->source().VisCoefficients.get(), *EngineCoefficients(state, scores), 1e-12,
                "warp 1 (1, 0)");
}

// In sequence mode each change stops the animation while the frames still exist, closes the view,
// frees the sequence and releases the button.
TEST_F(PointPickingTest, WarpAndAxisChangesDiscardTheSequenceAfterClosingTheView) {
  const auto relative = OpenRelative();
  const auto partial = OpenPartial();
  struct Case {
    const char* what;
    OrdinationWindow* window;
    std::function<void()> change;
  };
  for (const Case& c : {Case{"X axis", relative.get(), [&] { relative->xSpin()->setValue(3); }},
                        Case{"Y axis", relative.get(), [&] { relative->ySpin()->setValue(3); }},
                        Case{"warp up", partial.get(), [&] { partial->warpSpin()->stepBy(1); }}}) {
    c.window->sequenceButton()->click();
    Type(*c.window, QStringLiteral("0.01,0.01"));
    Type(*c.window, QStringLiteral("0.02,0.01"));
    ASSERT_EQ(c.window->source().VisSequence->Count(), 2) << c.what;
    TakeLog();
    c.change();
    // Stopping comes before closing, and the frames are still there for both calls.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"StopAnimation", "CloseView"})) << c.what;
    EXPECT_FALSE(c.window->VisSeq()) << c.what;
    EXPECT_EQ(c.window->source().VisSequence, nullptr) << c.what;
    EXPECT_FALSE(c.window->sequenceButton()->isChecked()) << c.what;
    EXPECT_EQ(c.window->deformationView(), nullptr) << c.what;
  }
  // In point mode an axis change keeps the mode; the coordinate on that axis starts again.
  relative->pointsButton()->click();
  Type(*relative, QStringLiteral("0.03,0.04"));
  // Moving x to axis 2 starts x again at 0 and keeps y at 0.04. The expected set uses the window's
  // current axes.
  relative->xSpin()->setValue(2);
  EXPECT_TRUE(relative->VisPoint());
  EXPECT_EQ(relative->VisPointXY(), QPointF(0, 0.04));
  ExpectSameSet(relative->source().VisCoefficients.get(),
                *RelativeCoefficients(state, {0, 0.04}, relative->AxisX(), relative->AxisY()),
                1e-12, "new axes");
}

TEST_F(PointPickingTest, ClosingTheDeformationWindowEndsTheMode) {
  const auto window = OpenRelative();
  // For each mode, a close by the user must end both modes, hide the edit and the plus button, and
  // ask nothing more of the closed view.
  for (QToolButton* button : {window->pointsButton(), window->sequenceButton()}) {
    button->click();
    if (button == window->sequenceButton()) Type(*window, QStringLiteral("0.01,0.01"));
    ASSERT_NE(window->deformationView(), nullptr);
    TakeLog();
    views.back()->Closed();
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.empty()) << "nothing is asked of a closed window";
    EXPECT_FALSE(window->VisPoint());
    EXPECT_FALSE(window->VisSeq());
    EXPECT_EQ(window->source().VisSequence, nullptr);
    EXPECT_FALSE(window->pointsButton()->isChecked());
    EXPECT_FALSE(window->sequenceButton()->isChecked());
    EXPECT_FALSE(window->visPointEdit()->isVisible());
    EXPECT_FALSE(window->plusButton()->isVisible());
    EXPECT_EQ(window->deformationView(), nullptr);
  }
  // The next hand-over opens a new one.
  window->pointsButton()->click();
  // One view was opened per mode and a new one for this hand-over, making three.
  EXPECT_EQ(views.size(), 3u);
}

TEST_F(PointPickingTest, ModeChangesHandOverTheRightDisplayAndReleaseClosesTheView) {
  const auto window = OpenRelative();
  QWidget* area = window->plotArea();
  window->pointsButton()->click();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"open", "ShowConfiguration"}));
  QTest::mouseClick(area, Qt::LeftButton, {}, window->VisPointPixel() + QPoint(30, 30));
  // A miss clears the label but leaves the point and the configuration as they were.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"SetSeqLabel  "}))
      << "a miss only clears the label";
  window->sequenceButton()->click();
  EXPECT_FALSE(window->pointsButton()->isChecked());
  // The entry says "without frames" because point mode had no sequence to stop.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"StopAnimation without frames", "ShowSequence"}));
  QTest::mouseClick(area, Qt::LeftButton, {}, window->VisPointPixel() + QPoint(30, 30));
  TakeLog();
  window->pointsButton()->click();
  EXPECT_FALSE(window->sequenceButton()->isChecked());
  EXPECT_EQ(window->source().VisSequence, nullptr);
  // Leaving sequence mode stops the animation while the frames still exist, then frees them.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"StopAnimation", "ShowConfiguration"}));
  window->pointsButton()->click(); // released: both up
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"StopAnimation without frames", "CloseView without frames"}));
  EXPECT_EQ(window->deformationView(), nullptr);
  // Switching between modes reuses the one view; only releasing both buttons closes it.
  EXPECT_EQ(views.size(), 1u);
}

TEST_F(PointPickingTest, ClosingTheOrdinationWindowClosesItsViewFirst) {
  auto window = OpenRelative();
  window->sequenceButton()->click();
  Type(*window, QStringLiteral("0.01,0.01"));
  TakeLog();
  // close() stops the animation and closes the view while the frames still exist, then frees the
  // sequence and releases the button.
  window->close();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"StopAnimation", "CloseView"}));
  EXPECT_EQ(window->source().VisSequence, nullptr);
  EXPECT_FALSE(window->sequenceButton()->isChecked());
  // Destroying an open window closes its view too, and the view's closing reaches nothing.
  auto second = OpenRelative();
  second->pointsButton()->click();
  TakeLog();
  second.reset();
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"StopAnimation without frames", "CloseView without frames"}));
}

TEST_F(PointPickingTest, WithoutAnOpenerPickingStillWorks) {
  // Without an opener there is no view: coefficients and frames are still computed, and the log
  // stays empty.
  const auto window = OpenRelative(false);
  window->pointsButton()->click();
  Type(*window, QStringLiteral("0.5,0.25"));
  ExpectSameSet(window->source().VisCoefficients.get(), *RelativeCoefficients(state, {0.5, 0.25}),
                1e-12, "no opener");
  window->sequenceButton()->click();
  QTest::mouseClick(window->plotArea(), Qt::LeftButton, {}, *window->plot().originPixel());
  EXPECT_EQ(window->source().VisSequence->Count(), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(PointPickingTest, ModeButtonsAreFramedToggleButtons) {
  const auto relative = OpenRelative(false);
  for (QToolButton* button : {relative->pointsButton(), relative->sequenceButton()}) {
    // The mode buttons are checkable, framed and have icons; plus and minus act once per click and
    // are not checkable.
    EXPECT_TRUE(button->isCheckable());
    EXPECT_FALSE(button->autoRaise());
    EXPECT_FALSE(button->icon().isNull());
  }
  for (QToolButton* button : {relative->plusButton(), relative->minusButton()}) {
    EXPECT_FALSE(button->isCheckable());
    EXPECT_FALSE(button->autoRaise());
  }
}

TEST(VisPointText, FormatsAndParsesWithTheDecimalCharacter) {
  struct Case {
    char decimal;
    QPointF point;
    QString text;
  };
  // Four decimals, rounded: -12.34567 gives "-12.3457". The parse check allows 1e-4, since the
  // text keeps only four decimals.
  for (const Case& c : {Case{'.', {0.5, -0.25}, QStringLiteral("0.5000,-0.2500")},
                        Case{',', {0.5, -0.25}, QStringLiteral("0,5000;-0,2500")},
                        Case{'.', {-12.34567, 0}, QStringLiteral("-12.3457,0.0000")}}) {
    SetDecimalChar(c.decimal);
    EXPECT_EQ(FormatVisPoint(c.point), c.text);
    const ParsedVisPoint parsed = ParseVisPoint(c.text);
    ASSERT_TRUE(parsed.point) << c.text.toStdString();
    EXPECT_NEAR(parsed.point->x(), c.point.x(), 1e-4);
    EXPECT_NEAR(parsed.point->y(), c.point.y(), 1e-4);
  }
  // This is a plain TEST without the fixture destructor, so it restores '.' itself before the next
  // check and before later tests.
  SetDecimalChar('.');
  // y is read from at most 99 characters after the separator.
  const ParsedVisPoint longY =
      ParseVisPoint(QStringLiteral("1,") + QString(99, QLatin1Char('1')) + QStringLiteral("x"));
  // The 'x' is the hundredth character after the comma, past the part that is read, so the text
  // still gives a point.
  EXPECT_TRUE(longY.point);
}

// Runs only when PLEXWARP_SCREENSHOT_DIR names the folder to write to (under Xvfb): the
// relative warp window in point mode, dragged away from the origin, and with a sequence.
TEST(PlotWindowScreenshot, GorillaPointPicking) {
  // Without a folder the test is skipped, not failed.
  if (test::ScreenshotFolder().isEmpty()) GTEST_SKIP();
  const test::ScratchSettings scratch;
  OrdinationPlotOptions options(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  RelativeWarpOrdinationWindow window(Gorilla(), options, {});
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.resize(window.width(), 420); // the width a new window has
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The wait lets the window settle before the point mode is turned on.
  QTest::qWait(200);
  window.pointsButton()->click();
  const QPoint from = window.VisPointPixel();
  QTest::mousePress(window.plotArea(), Qt::LeftButton, {}, from);
  QTest::mouseMove(window.plotArea(), from + QPoint(60, -40));
  // The press starts on the marker, so this drag moves the point 60 pixels right and 40 pixels up.
  QTest::mouseRelease(window.plotArea(), Qt::LeftButton, {}, from + QPoint(60, -40));
  QTest::qWait(100);
  EXPECT_TRUE(test::SaveScreenshot(window, QStringLiteral("picking-point.png")));
  window.sequenceButton()->click();
  // In sequence mode each click adds one frame, so the second picture shows three frames with
  // arrows between them.
  for (const QPoint offset : {QPoint(-150, 60), QPoint(-30, -50), QPoint(120, -20)})
    QTest::mouseClick(window.plotArea(), Qt::LeftButton, {}, from + offset);
  QTest::qWait(100);
  EXPECT_TRUE(test::SaveScreenshot(window, QStringLiteral("picking-sequence.png")));
  window.close();
}

} // namespace
} // namespace plexwarp
