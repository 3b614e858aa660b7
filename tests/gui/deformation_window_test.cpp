// The deformation windows on the gorilla sample: the spline drawn as a grid and as vectors, in
// the middle of the window under the caption of the shape shown, the animation of a sequence, the
// report lines of a grid, the menus, the options dialog and the save of the estimated
// configuration.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

#include "analysis/analysis_state.h"
#include "analysis/procrustes.h"
#include "analysis/relative_warp_sweep.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "drawing/animation_files.h"
#include "drawing/deformation_frames.h"
#include "drawing/plot_render.h"
#include "drawing/plot_text.h"
#include "drawing/shape_captions.h"
#include "gif_reading.h"
#include "gui_test_support.h"
#include "options/grid_plot_options.h"
#include "options/plot_options.h"
#include "plot_window_fixture.h"
#include "screenshot_support.h"
#include "scripted_user_dialogs.h"
#include "services/qt_ui_hooks.h"
#include "windows/deformation_window.h"
#include "windows/relative_warp_deformation_window.h"

namespace plexwarp {
namespace {

// The gorilla sample with its links, up to the relative warps, computed once.
AnalysisState& Gorilla() {
  // Built once by the lambda and never deleted, so every test in this file shares one state; a
  // test that changes it, as the links test does, must put it back before it ends.
  static AnalysisState* state = [] {
    auto* s = new AnalysisState(AddProc{});
    s->LoadData(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk", DesktopPump());
    s->LoadLinks(PLEXWARP_FIXTURE_DIR "/samples/gorilla-links.tbl", DesktopPump());
    // A failed step here is reported in whichever test first calls Gorilla, not in a test of its
    // own.
    EXPECT_TRUE(s->Consensus(DesktopPump()));
    EXPECT_TRUE(s->PartialWarps(DesktopPump()));
    EXPECT_TRUE(s->RelativeWarps(DesktopPump()));
    return s;
  }();
  return *state;
}

// The spline coefficients that carry the reference onto target, solved with the state's LInverse
// and handed back through the out-parameter.
std::unique_ptr<Txy> CoefficientsOf(const AnalysisState& state, const Txy& target) {
  std::unique_ptr<Txy> c;
  SplineCoefficients(target, *state.LInverse, c);
  return c;
}

// Coefficients for the reference's landmark count that map every point onto itself; the first plot
// test checks this through the drawn grid.
std::unique_ptr<Txy> Identity(const AnalysisState& state) {
  std::unique_ptr<Txy> c;
  IdentityCoefficients(state.Reference->nLM(), c);
  return c;
}

// Paints a plot into a fresh RGB32 image of the given size, 600 by 500 unless told otherwise.
QImage Render(PlotPainter& plot, int width = 600, int height = 500) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  plot.PlotProc(painter, width, height, false);
  return image;
}

double Distance(Tcoords a, Tcoords b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// A pixel of text: the caption is written in black (the glyphs' edges may be lighter).
bool IsDark(QRgb pixel) {
  // Each channel must be below 96: the green (0, 200, 0) of grid and links fails on green and the
  // red (255, 0, 0) of markers fails on red, so only text counts as dark.
  return qRed(pixel) < 96 && qGreen(pixel) < 96 && qBlue(pixel) < 96;
}

// What rows [top, bottom) of an image hold: the pixels of a colour, and the first and last
// column of the dark ones (-1 for none).
struct RowsContent {
  int ofColour = 0;
  int firstDark = -1, lastDark = -1;
};

// Rows are clamped to the image, so a negative top or a bottom past the height is harmless;
// colours are compared under RGB_MASK, so alpha is ignored.
RowsContent ContentOf(const QImage& image, int top, int bottom, QRgb colour) {
  RowsContent content;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      content.ofColour += (pixel & RGB_MASK) == (colour & RGB_MASK);
      if (!IsDark(pixel)) continue;
      // The first dark pixel sets both ends; later ones only widen them, giving -1 for both when
      // no row holds text.
      if (content.firstDark < 0 || x < content.firstDark) content.firstDark = x;
      content.lastDark = std::max(content.lastDark, x);
    }
  return content;
}

// The height of a caption's line on the image: the axis title font's ascent and descent.
int CaptionLine(const QImage& image) {
  // Measured against the image itself, so the metrics follow the image's resolution as the drawing
  // does.
  const QFontMetrics metrics(AxisTitleFont(), &image);
  return metrics.ascent() + metrics.descent();
}

class DeformationPlotTest : public ::testing::Test {
protected:
  // The members are built in their declared order, so the scratch settings exist before the
  // options named "PlotTestVisOp" are constructed.
  DeformationPlotTest() : state(Gorilla()), options(QStringLiteral("PlotTestVisOp")) {}

  std::unique_ptr<DeformationPlot> Plot(DeformationKind kind, const Txy* coefficients) {
    auto plot = std::make_unique<DeformationPlot>(kind, options);
    plot->reference = state.Reference.get();
    plot->coefficients = coefficients;
    // Collects every fault message so a test can count how often a configuration was reported.
    plot->fault = [this](const std::string& message) { faults.push_back(message); };
    return plot;
  }

  const test::ScratchSettings scratch;
  AnalysisState& state;
  GridPlotOptions options;
  std::vector<std::string> faults;
};

// For both kinds the identity must put each grid node exactly where the layout puts it, to within
// 1e-12, and a null coefficient set must paint the same pixels.
TEST_F(DeformationPlotTest, IdentityCoefficientsDrawTheUndeformedGrid) {
  const std::unique_ptr<Txy> identity = Identity(state);
  for (const DeformationKind kind : {DeformationKind::PartialWarp, DeformationKind::RelativeWarp}) {
    DeformationPlot plot(kind, options);
    plot.reference = state.Reference.get();
    plot.coefficients = identity.get();
    const QImage withIdentity = Render(plot);
    // The layout is read after a render, when the plot has laid its grid out.
    const TGridLayout* layout = plot.gridLayout();
    ASSERT_NE(layout, nullptr);
    for (int i = 0; i < layout->nx; ++i)
      for (int j = 0; j < layout->ny; ++j)
        EXPECT_LT(Distance(plot.gridImage(i, j),
                           {layout->gx1 + i * layout->dx, layout->gy1 + j * layout->dy}),
                  1e-12);
    // Without a coefficient set the map is the plain identity: the same picture.
    plot.coefficients = nullptr;
    // Every pixel is compared, so any difference between the identity and the null map fails.
    EXPECT_EQ(Render(plot), withIdentity);
  }
}

// Specimens 0, 7 and the last: each one's own coefficients must carry every reference landmark
// onto that specimen to within 1e-9, with no fault reported.
TEST_F(DeformationPlotTest, OwnCoefficientsMapTheReferenceOntoTheSpecimen) {
  const TdataList& aligned = *state.AlignedData;
  for (const int k : {0, 7, aligned.Count() - 1}) {
    SCOPED_TRACE(k);
    const Txy& target = *aligned[k].xy();
    const std::unique_ptr<Txy> c = CoefficientsOf(state, target);
    const std::unique_ptr<DeformationPlot> plot = Plot(DeformationKind::RelativeWarp, c.get());
    // The estimate is read after drawing, where the plot computes it.
    Render(*plot);
    const Txy* estimate = plot->estimatedConfiguration();
    ASSERT_NE(estimate, nullptr);
    for (int i = 1; i <= target.n(); ++i)
      EXPECT_LT(Distance(estimate->GetXY(i), target.GetXY(i)), 1e-9) << "landmark " << i;
  }
  EXPECT_TRUE(faults.empty());
}

// "none" leaves the arrows at the raw images; Procrustes ends them at the least-squares fit; the
// arrow tips are drawn at the pixels of those points.
TEST_F(DeformationPlotTest, SuperimpositionChoosesWhereTheArrowsEnd) {
  // Small red markers are set so the arrow tips can be found on the image.
  options.setPointColor(QColor(Qt::red));
  options.setRadius(1);
  const Txy& target = *(*state.AlignedData)[3].xy();
  const std::unique_ptr<Txy> c = CoefficientsOf(state, target);
  // Scale the deformation up so that fit and raw images differ visibly.
  Txy raw(target.n());
  for (int i = 1; i <= target.n(); ++i) {
    const Tcoords r = state.Reference->GetXY(i), t = target.GetXY(i);
    // Triples each landmark's displacement from the reference, scales by 1.3 and shifts x by 0.05;
    // for r.x 0.1 and t.x 0.11 this gives 1.3 * 0.13 + 0.05 = 0.219, so the raw images carry size
    // and position that a least-squares fit removes.
    raw.PutXY(i, {1.3 * (r.x + 3 * (t.x - r.x)) + 0.05, 1.3 * (r.y + 3 * (t.y - r.y))});
  }
  const std::unique_ptr<Txy> big = CoefficientsOf(state, raw);
  std::unique_ptr<Txy> fitted;
  // fitted is raw superimposed on the reference; it is the end the Procrustes case expects.
  FitToReference(raw, *state.Reference, fitted);

  // Each superimposition paired with the configuration the arrows must end at.
  const struct {
    Superimposition how;
    const Txy* expected;
  } cases[] = {{Superimposition::None, &raw}, {Superimposition::Procrustes, fitted.get()}};
  for (const auto& each : cases) {
    // A fresh plot per case so nothing computed for one superimposition is left for the other.
    const std::unique_ptr<DeformationPlot> plot = Plot(DeformationKind::RelativeWarp, big.get());
    plot->vectors = true;
    plot->superimposition = each.how;
    const QImage image = Render(*plot);
    const Txy* estimate = plot->estimatedConfiguration();
    ASSERT_NE(estimate, nullptr);
    for (int i = 1; i <= raw.n(); ++i) {
      EXPECT_LT(Distance(estimate->GetXY(i), each.expected->GetXY(i)), 1e-9);
      const Tcoords end = each.expected->GetXY(i);
      // An end outside the plot would give no pixel; the assertion requires every end to land on
      // the plot.
      const std::optional<QPoint> tip = DataToPixel(plot->scale(), end.x, end.y);
      ASSERT_TRUE(tip);
      EXPECT_TRUE(test::Near(image, *tip, 0x0000FF, 1)) << "arrow tip " << i;
    }
  }
  // Landmark 1 of the raw and fitted configurations must differ by more than 1e-3 yet less than
  // 1.0, so the two cases test distinct but nearby points.
  EXPECT_LT(Distance(raw.GetXY(1), fitted->GetXY(1)), 1.0); // sanity: both are near the reference
  EXPECT_GT(Distance(raw.GetXY(1), fitted->GetXY(1)), 1e-3);
}

// A NaN in one coefficient must be reported exactly once however often the configuration is drawn,
// in grid and in vector display.
TEST_F(DeformationPlotTest, NonFiniteCoefficientsShowOneFaultPerConfiguration) {
  std::unique_ptr<Txy> c = Identity(state);
  // Coefficient 2's x is made NaN, so every mapped point that uses it is no longer finite.
  c->PutXY(2, {NAN, 0});
  for (const bool vectors : {false, true}) {
    const std::unique_ptr<DeformationPlot> plot = Plot(DeformationKind::PartialWarp, c.get());
    plot->vectors = vectors;
    // Cleared per display so each display's single fault is counted on its own.
    faults.clear();
    Render(*plot);
    // The second render must add no fault for the same configuration.
    Render(*plot);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "Invalid floating point operation");
  }
}

// A window with the ordination window's side played by the test.
class DeformationWindowTest : public ::testing::Test {
protected:
  // The shown configuration starts as the identity, so a window opened without another choice has
  // coefficients to draw.
  DeformationWindowTest() : state(Gorilla()), options(QStringLiteral("PlotTestVisOp")) {
    source.VisCoefficients = Identity(state);
  }
  ~DeformationWindowTest() override {
    // Tests that close a window themselves set window to null, so only an open one is torn down
    // here.
    if (window) {
      // Delete-on-close is switched off first so the explicit delete is the only one.
      window->setAttribute(Qt::WA_DeleteOnClose, false);
      window->close();
      delete window;
    }
  }

  // sweepWarp: the relative warp a relative warp window sweeps without a sequence.
  DeformationWindow* Open(DeformationKind kind, std::function<int()> sweepWarp = {}) {
    // Report lines go into report; the warp callback is passed on for relative warp windows that
    // sweep a warp when there is no sequence.
    const DeformationOpener open = MakeDeformationOpener(
        kind, state, options, [this](const std::string& line) { report.push_back(line); }, {},
        std::move(sweepWarp));
    // The close callback counts in closed how often the owner is told.
    DeformationView* view = open(&owner, source, [this] { ++closed; });
    window = dynamic_cast<DeformationWindow*>(view->widget());
    return window;
  }

  // Renders the window at its plot area's size, as a repaint would.
  void Paint() { Render(*window, window->plotArea()->width(), window->plotArea()->height()); }

  // A sequence of three frames: three specimens' configurations.
  void MakeSequence(int frames) {
    // Frame k holds the coefficients of aligned specimen k, 0-based, and is marked usable.
    source.VisSequence = std::make_unique<TVisSeqList>();
    for (int k = 0; k < frames; ++k) {
      auto frame = std::make_unique<TVisFrame>(state.Reference->nLM());
      SplineCoefficients(*(*state.AlignedData)[k].xy(), *state.LInverse, frame->Coeff);
      frame->ok = true;
      source.VisSequence->Add(std::move(frame));
    }
  }

  // k is 1-based; the comparison is exact because the window copies the frame's coefficients into
  // the shown set rather than recomputing them.
  bool ShowsFrame(int k) const {
    const Txy& shown = *source.VisCoefficients;
    const Txy& frame = *(*source.VisSequence)[k - 1].Coeff;
    for (int i = 1; i <= shown.n(); ++i)
      if (Distance(shown.GetXY(i), frame.GetXY(i)) != 0) return false;
    return true;
  }

  const test::ScratchSettings scratch;
  testing::DialogScript dialogs;
  AnalysisState& state;
  GridPlotOptions options;
  QWidget owner;
  DeformationSource source;
  std::vector<std::string> report;
  int closed = 0;
  DeformationWindow* window = nullptr;
};

// One reference range line and two grid range lines per new configuration; repaints and the frames
// of a running sequence add none.
TEST_F(DeformationWindowTest, ReportLinesOncePerNewConfigurationNotPerRepaint) {
  Open(DeformationKind::RelativeWarp);
  window->ShowConfiguration();
  Paint();
  Paint();
  ASSERT_EQ(report.size(), 3u);
  // rfind with position 0 returns 0 only when the line begins with the prefix.
  EXPECT_EQ(report[0].rfind("Ref range 0:", 0), 0u);
  EXPECT_EQ(report[1].rfind("LMK grid range 1:", 0), 0u);
  EXPECT_EQ(report[2].rfind("LMK grid range 2:", 0), 0u);
  // The same configuration handed over again writes nothing; a new one writes them once more.
  window->ShowConfiguration();
  Paint();
  EXPECT_EQ(report.size(), 3u);
  // A different specimen's coefficients count as new, so the next paint writes three more lines,
  // six in all.
  source.VisCoefficients = CoefficientsOf(state, *(*state.AlignedData)[1].xy());
  window->ShowConfiguration();
  Paint();
  Paint();
  EXPECT_EQ(report.size(), 6u);
  // A sequence shows its last frame (the ordination window copies it); its frames do not write.
  MakeSequence(3);
  (*source.VisSequence)[2].Coeff->CopyTo(*source.VisCoefficients);
  window->ShowSequence();
  Paint();
  // The sequence's shown configuration writes its three lines: 6 + 3 = 9.
  EXPECT_EQ(report.size(), 9u);
  window->loopButton()->click();
  // Four ticks of the loop step through frames 1, 2, 3 and back to 1 without writing a line.
  for (int tick = 0; tick < 4; ++tick) {
    window->SeqTimerTick();
    Paint();
  }
  EXPECT_EQ(report.size(), 9u);
}

// For each kind: loop wraps 1, 2, 3, 1, 2 and stop ends it; play runs 1, 2, 3 once, then the next
// tick stops the timer, unchecks play, disables stop and leaves frame 3 shown.
TEST_F(DeformationWindowTest, LoopShowsTheFramesOverAndOverPlayOnce) {
  for (const DeformationKind kind : {DeformationKind::PartialWarp, DeformationKind::RelativeWarp}) {
    SCOPED_TRACE(static_cast<int>(kind));
    MakeSequence(3);
    Open(kind);
    window->ShowSequence();
    EXPECT_TRUE(window->buttonPanel()->isVisible());
    // Stop is only enabled while an animation runs.
    EXPECT_FALSE(window->stopButton()->isEnabled());

    window->loopButton()->click();
    EXPECT_TRUE(window->seqTimer().isActive());
    // The timer's interval is the sequence delay from the options.
    EXPECT_EQ(window->seqTimer().interval(), options.SeqDelay());
    EXPECT_TRUE(window->stopButton()->isEnabled());
    // Captions for two of three frames, so the third shows only its frame number.
    source.FrameCaptions = {QStringLiteral("age = 1"), QStringLiteral("age = 2")};
    for (const int expected : {1, 2, 3, 1, 2}) {
      window->SeqTimerTick();
      EXPECT_EQ(window->seqLabel()->text(), QStringLiteral("Seq. #%1").arg(expected));
      EXPECT_TRUE(ShowsFrame(expected)) << expected;
      // Each frame brings its caption with its number; the third has none of its own.
      const QString caption = expected < 3
                                  ? QStringLiteral("age = %1 (frame %1 of 3)").arg(expected)
                                  : QStringLiteral("frame 3 of 3");
      // The window's plot and the source both carry the frame's caption.
      EXPECT_EQ(window->plot().caption, caption);
      EXPECT_EQ(source.VisCaption, caption);
    }
    window->stopButton()->click();
    EXPECT_FALSE(window->seqTimer().isActive());
    EXPECT_FALSE(window->loopButton()->isChecked());

    window->playButton()->click();
    for (const int expected : {1, 2, 3}) {
      window->SeqTimerTick();
      EXPECT_TRUE(ShowsFrame(expected));
    }
    EXPECT_TRUE(window->playButton()->isChecked());
    // The tick after the last frame ends a single play instead of wrapping.
    window->SeqTimerTick();
    EXPECT_FALSE(window->seqTimer().isActive());
    EXPECT_FALSE(window->playButton()->isChecked());
    EXPECT_FALSE(window->stopButton()->isEnabled());
    EXPECT_EQ(window->seqLabel()->text(), QStringLiteral("Seq. #3"));
    // Closed here and forgotten so the next kind opens a fresh window and the fixture does not
    // close this one again.
    window->close();
    window = nullptr;
  }
}

// With a 10 ms delay the real timer, not hand-driven ticks, must carry play through to frame 3
// within two seconds.
TEST_F(DeformationWindowTest, TheTimerDrivesTheFrames) {
  MakeSequence(3);
  options.setSeqDelay(10);
  Open(DeformationKind::RelativeWarp);
  window->ShowSequence();
  window->playButton()->click();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->playButton()->isChecked(); }, 2000));
  EXPECT_EQ(window->seqLabel()->text(), QStringLiteral("Seq. #3"));
  EXPECT_TRUE(ShowsFrame(3));
}

// With an empty sequence play and loop spring back unchecked, no timer starts, stop stays disabled
// and the shown coefficients are untouched.
TEST_F(DeformationWindowTest, PlayWithoutFramesOnlyReleasesTheButton) {
  source.VisSequence = std::make_unique<TVisSeqList>();
  Open(DeformationKind::PartialWarp);
  window->ShowSequence();
  const Txy before = *source.VisCoefficients;
  for (QToolButton* button : {window->playButton(), window->loopButton()}) {
    button->click();
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(window->seqTimer().isActive());
    EXPECT_FALSE(window->stopButton()->isEnabled());
  }
  // The last landmark's y stands for the whole configuration being left as it was.
  EXPECT_EQ(source.VisCoefficients->GetXY(before.n()).y, before.GetXY(before.n()).y);
}

TEST_F(DeformationWindowTest, ShowLinksIsOfferedAndCheckedOnlyWithLinks) {
  // The links are moved out of the shared state and restored on the second pass, so later tests
  // still see them; the final assertion checks that they came back.
  std::unique_ptr<Tmatrix> links = std::move(state.Links);
  const int nLinks = state.nLinks;
  for (const bool withLinks : {false, true}) {
    if (withLinks) {
      state.Links = std::move(links);
      state.nLinks = nLinks;
    } else {
      // Without links only the count is zeroed; the window must then disable and uncheck Show
      // links.
      state.nLinks = 0;
    }
    for (const DeformationKind kind :
         {DeformationKind::PartialWarp, DeformationKind::RelativeWarp}) {
      Open(kind);
      EXPECT_EQ(window->showLinksItem()->isEnabled(), withLinks);
      EXPECT_EQ(window->showLinksItem()->isChecked(), withLinks);
      window->close();
      window = nullptr;
    }
  }
  ASSERT_GT(state.nLinks, 0);
}

// After growing the window the plot's paint box follows the plot area, and the grid grows by more
// than half its old height without leaving the area.
TEST_F(DeformationWindowTest, AfterResizingTheGridFillsTheNewPaintBox) {
  Open(DeformationKind::RelativeWarp);
  window->ShowConfiguration();
  window->resize(400, 300);
  // Lets the resize reach the layout before painting.
  QCoreApplication::processEvents();
  Paint();
  const QSize small = window->plot().plotExtent();
  window->resize(800, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(window->plot().paintBox, window->plotArea()->size());
  Paint();
  const QSize large = window->plot().plotExtent();
  // A 300 to 600 window height doubles the area, so the plot must grow by more than a factor of
  // 1.5.
  EXPECT_GT(large.height(), small.height() * 3 / 2);
  EXPECT_LE(large.height(), window->plotArea()->height());
}

// In each display and in a tall and a wide window: the plot with the caption's line above it sits
// in the middle of the paint area, the caption in the middle of its line, and nothing of the plot
// is drawn under it; without a caption nothing is kept for one. A saved picture is the plot with
// its caption and nothing around.
TEST_F(DeformationWindowTest, TheCaptionSitsAboveThePlotAndBothAreCentred) {
  // Green lines and red markers are not dark under IsDark, so dark pixels above the plot can only
  // be caption text.
  const QRgb green = qRgb(0, 200, 0), red = qRgb(255, 0, 0);
  options.setGrid({QColor(green), 1, Qt::SolidLine});
  options.setLinks({QColor(green), 1, Qt::SolidLine});
  options.setPointColor(QColor(red));
  options.setRadius(2);
  source.VisCoefficients = CoefficientsOf(state, *(*state.AlignedData)[4].xy());
  for (const DeformationKind kind : {DeformationKind::PartialWarp, DeformationKind::RelativeWarp})
    for (const bool vectors : {false, true})
      for (const QSize windowSize : {QSize(320, 720), QSize(760, 360)})
        for (const QString& caption : {QString(), MeanCaption(QStringLiteral("female"), 1.1)}) {
          SCOPED_TRACE(std::string(kind == DeformationKind::PartialWarp ? "partial" : "relative") +
                       (vectors ? " vectors, " : " grid, ") + std::to_string(windowSize.width()) +
                       " wide, caption \"" + caption.toStdString() + "\"");
          source.VisCaption = caption;
          Open(kind);
          window->vectorsItem()->setChecked(vectors);
          window->ShowConfiguration();
          window->resize(windowSize);
          QCoreApplication::processEvents();
          const QSize area = window->plotArea()->size();
          for (const bool picture : {false, true}) {
            SCOPED_TRACE(picture ? "picture" : "window");
            // The saved picture is rendered at its own size, the window at its plot area's size.
            const QSize size = picture ? window->PictureSize() : area;
            const QImage image = Render(*window, size.width(), size.height());
            const PlotScale& scale = window->plot().scale();
            const QSize extent = window->plot().plotExtent();
            // Without a caption no line is kept, so the plot's top is its own top.
            const int line = caption.isEmpty() ? 0 : CaptionLine(image);
            // The plot below the caption's line, both in the middle.
            const int left = scale.xOffset, top = scale.yOffset - line;
            EXPECT_LE(std::abs(left - (size.width() - left - extent.width())), 1);
            EXPECT_LE(std::abs(top - (size.height() - top - extent.height())), 1);
            if (picture) {
              // The saved picture has no margin: its size is the plot's extent.
              EXPECT_EQ(extent, size);
            }
            // Nothing of the plot above its own top: no grid, link, marker or arrow.
            const RowsContent above = ContentOf(image, 0, top + line, green);
            EXPECT_EQ(above.ofColour, 0);
            EXPECT_EQ(ContentOf(image, 0, top + line, red).ofColour, 0);
            // More than 100 coloured pixels below shows the plot was drawn at all.
            EXPECT_GT(ContentOf(image, top + line, size.height(), green).ofColour +
                          ContentOf(image, top + line, size.height(), red).ofColour,
                      100);
            if (caption.isEmpty()) {
              // Without a caption nothing dark lies above the plot either.
              EXPECT_EQ(above.firstDark, -1);
              continue;
            }
            // The caption's text on its line, in the middle.
            ASSERT_GE(above.firstDark, 0);
            // Above the caption's line there is no text; only firstDark is used from this call.
            EXPECT_EQ(ContentOf(image, 0, top, green).firstDark, -1);
            // The caption's dark columns are centred within 3 pixels of the image's middle.
            EXPECT_LE(std::abs(above.firstDark - (size.width() - 1 - above.lastDark)), 3);
            // Text wider than one line's height rules out a stray dark dot.
            EXPECT_GT(above.lastDark - above.firstDark, line);
          }
          window->close();
          window = nullptr;
        }
}

// A sequence shows the button panel; a single configuration handed over afterwards hides it while
// the window stays open.
TEST_F(DeformationWindowTest, SingleConfigurationHidesTheSequenceButtons) {
  Open(DeformationKind::PartialWarp);
  window->ShowSequence();
  EXPECT_TRUE(window->buttonPanel()->isVisible());
  window->ShowConfiguration();
  EXPECT_FALSE(window->buttonPanel()->isVisible());
  EXPECT_TRUE(window->isVisible());
}

// Closing with the loop running and the options dialog open tells the owner once, keeps the
// vectors choice made from the menu and deletes both window and dialog.
TEST_F(DeformationWindowTest, ClosingStopsTheTimerAndTellsTheOwnerOnce) {
  MakeSequence(2);
  options.setVectors(false);
  Open(DeformationKind::PartialWarp);
  window->ShowSequence();
  window->loopButton()->click();
  window->vectorsItem()->setChecked(true);
  window->ShowOptions();
  QPointer<DeformationOptionsDialog> dialog = window->optionsDialog();
  ASSERT_TRUE(dialog);
  QPointer<DeformationWindow> alive = window;
  window->close();
  window = nullptr;
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(options.Vectors());
  // Deletion is deferred, so the posted deletes are run before the QPointers are checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(dialog);
}

// The superimposition menu is only enabled with vectors on; Procrustes is checked at first and
// choosing None unchecks it.
TEST_F(DeformationWindowTest, RelativeVectorsEnableTheSuperimpositionMenu) {
  auto* relative = static_cast<RelativeWarpDeformationWindow*>(Open(DeformationKind::RelativeWarp));
  EXPECT_FALSE(relative->vectorsItem()->isChecked());
  EXPECT_FALSE(relative->superimpositionMenu()->isEnabled());
  EXPECT_TRUE(relative->superimpositionItem(Superimposition::Procrustes)->isChecked());
  relative->vectorsItem()->trigger();
  EXPECT_TRUE(relative->superimpositionMenu()->isEnabled());
  // Toggling vectors from the menu is written back to the shared options.
  EXPECT_TRUE(options.Vectors());
  relative->superimpositionItem(Superimposition::None)->trigger();
  EXPECT_FALSE(relative->superimpositionItem(Superimposition::Procrustes)->isChecked());
}

// Saving the estimate asks for a file with the expected title and lmk suffix, writes the estimated
// specimen, remembers the folder, and refuses a png with one error and no file.
TEST_F(DeformationWindowTest, SaveEstimateWritesTheShownConfiguration) {
  const Txy& target = *(*state.AlignedData)[2].xy();
  source.VisCoefficients = CoefficientsOf(state, target);
  auto* relative = static_cast<RelativeWarpDeformationWindow*>(Open(DeformationKind::RelativeWarp));
  relative->ShowConfiguration();
  Paint();
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/estimate.lmk");
  // The scripted dialog answers the next save request with this path.
  dialogs->fileNames.push_back(file);
  // The estimate must have been computed by the paint before it can be saved.
  relative->SaveEstimate();
  ASSERT_EQ(dialogs->saveRequests.size(), 1u);
  EXPECT_EQ(dialogs->saveRequests[0].title, QStringLiteral("Save estimated specimen as"));
  EXPECT_EQ(dialogs->saveRequests[0].defaultSuffix(), QStringLiteral("lmk"));
  const QByteArray bytes = test::ReadBytes(file);
  EXPECT_TRUE(bytes.contains("Estimated specimen from Plexwarp"));
  EXPECT_TRUE(dialogs->errors.empty());
  EXPECT_EQ(scratch.settings().ReadString(QStringLiteral("Files"), QStringLiteral("Directory"), {}),
            dir.path());
  // A refused file type is reported and writes nothing.
  dialogs->fileNames.push_back(dir.path() + QStringLiteral("/estimate.png"));
  relative->SaveEstimate();
  EXPECT_EQ(dialogs->errors.size(), 1u);
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/estimate.png")));
}

class DeformationOptionsTest : public DeformationWindowTest {
protected:
  // Opens a window of the kind, shows its options dialog and returns it.
  DeformationOptionsDialog& Dialog(DeformationKind kind) {
    Open(kind)->ShowOptions();
    return *window->optionsDialog();
  }
  // Finds a dialog control by object name; findChild gives null when none has that name.
  template <typename T> T* Child(const char* name) {
    return window->optionsDialog()->findChild<T*>(QString::fromLatin1(name));
  }
};

// A width of 2 forces the style to Solid, and Apply stores Solid even when Dot is chosen again.
TEST_F(DeformationOptionsTest, WidthOtherThanOneMakesTheStyleSolid) {
  options.setGrid({options.Grid().color, 1, Qt::DotLine});
  DeformationOptionsDialog& dialog = Dialog(DeformationKind::RelativeWarp);
  auto* style = Child<QComboBox>("GridStyleCombo");
  EXPECT_EQ(style->currentText(), QStringLiteral("Dot"));
  Child<QSpinBox>("GridSpin")->setValue(2);
  EXPECT_EQ(style->currentText(), QStringLiteral("Solid"));
  style->setCurrentIndex(style->findText(QStringLiteral("Dot")));
  dialog.applyButton()->click();
  EXPECT_EQ(options.Grid().width, 2);
  EXPECT_EQ(options.Grid().style, Qt::SolidLine);
}

// OK with nothing touched must emit no changed signal in either kind, close the dialog and keep
// the link style and width set beforehand.
TEST_F(DeformationOptionsTest, OkWithoutChangesKeepsEveryOption) {
  options.setLinks({QColor(10, 20, 30), 3, Qt::DashDotLine});
  options.setCurve({options.Curve().color, options.Curve().width, Qt::DashLine});
  options.setSeqDelay(1234);
  options.setNX(7);
  options.setSquareGrid(false);
  int changes = 0;
  // Counts every changed signal the options emit during the two dialogs.
  QObject::connect(&options, &PlotOptions::changed, [&changes] { ++changes; });
  for (const DeformationKind kind : {DeformationKind::PartialWarp, DeformationKind::RelativeWarp}) {
    DeformationOptionsDialog& dialog = Dialog(kind);
    dialog.okButton()->click();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(dialog.isVisible());
    window->close();
    window = nullptr;
  }
  EXPECT_EQ(options.Links().style, Qt::DashDotLine);
  EXPECT_EQ(options.Links().width, 3);
}

// Each invalid delay (empty, above range, below range, overflowing) gives one error naming Delay
// and its range, applies none of the dialog's other edits, writes no settings and keeps the dialog
// open.
TEST_F(DeformationOptionsTest, InvalidDelayNamesTheFieldAndChangesNothing) {
  options.setSeqDelay(500);
  for (const char* text : {"", "70000", "5", "99999999999"}) {
    SCOPED_TRACE(text);
    dialogs->errors.clear();
    // Saves first so the settings bytes taken next already match the options.
    options.Save();
    DeformationOptionsDialog& dialog = Dialog(DeformationKind::PartialWarp);
    const QByteArray before = scratch.bytes();
    Child<QSpinBox>("nXSpin")->setValue(5);
    // Edits to other fields, which must not be applied when the delay is refused.
    Child<QSpinBox>("XMargSpin")->setValue(77);
    dialog.seqDelayEdit()->setText(QString::fromLatin1(text));
    dialog.okButton()->click();
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("Delay")));
    EXPECT_TRUE(dialogs->errors[0].contains(QStringLiteral("10 to 65535")));
    // nX and the x margin keep 15 and 25, not the 5 and 77 typed in.
    EXPECT_EQ(options.nX(), 15);
    EXPECT_EQ(options.xMargin(), 25);
    EXPECT_EQ(options.SeqDelay(), 500);
    EXPECT_EQ(scratch.bytes(), before);
    EXPECT_TRUE(dialog.isVisible());
    window->close();
    window = nullptr;
  }
}

// Letters, minus, comma and dot typed into the delay are refused, while a digit is appended at the
// cursor.
TEST_F(DeformationOptionsTest, DelayTakesDigitsOnly) {
  DeformationOptionsDialog& dialog = Dialog(DeformationKind::RelativeWarp);
  QLineEdit* edit = dialog.seqDelayEdit();
  edit->setText(QStringLiteral("500"));
  edit->setCursorPosition(3);
  QTest::keyClicks(edit, QStringLiteral("a-,."));
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), QStringLiteral("500"));
  QTest::keyClicks(edit, QStringLiteral("7"));
  EXPECT_EQ(edit->text(), QStringLiteral("5007"));
}

// The partial warp dialog's name and title; the curves group is hidden for data without curves and
// the links group enabled, and VisOpSetup(true, false) reverses both.
TEST_F(DeformationOptionsTest, GroupsFollowCurvesAndLinks) {
  DeformationOptionsDialog& dialog = Dialog(DeformationKind::PartialWarp);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("PartialWarpVisOpF"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Partial warp visualization plot options"));
  EXPECT_FALSE(dialog.curvesBox()->isVisibleTo(&dialog)); // the gorilla sample has no curves
  EXPECT_TRUE(dialog.linksBox()->isEnabled());
  dialog.VisOpSetup(true, false);
  EXPECT_TRUE(dialog.curvesBox()->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.linksBox()->isEnabled());
}

// The configuration at specimen k's point in the plane of relative warps 1 and 2, or with all
// of its partial warp scores (and its uniform scores), the scores times factor.
std::unique_ptr<Txy> CoefficientsOfScores(const AnalysisState& state, int k, bool relative,
                                          double factor) {
  // Relative: the specimen's scores on relative warps 1 and 2 times the matching columns of
  // RWRightVectors, one entry per row; partial: row k of the weight matrix, one entry per weight
  // column.
  const Tmatrix& scores = relative ? *state.RWRightVectors : *state.WeightMatrix;
  TVect v(relative ? scores.nRows() : state.nWeightColumns);
  for (int r = 1; r <= v.n(); ++r)
    v.Puti(r, factor * (relative ? state.RWScores->Getij(k, 1) * scores.Getij(r, 1) +
                                       state.RWScores->Getij(k, 2) * scores.Getij(r, 2)
                                 : scores.Getij(k, r)));
  std::unique_ptr<TSpecimen> shape;
  // The scores are turned into a specimen, whose spline coefficients from the reference are
  // returned.
  ShapeFromWarpScores(*state.Reference, v, *state.PrincipalWarps, state.UniformMatrix.get(),
                      *state.BendingEnergies, state.options.Alpha, shape);
  return CoefficientsOf(state, *shape->xy());
}

// Runs only when PLEXWARP_SCREENSHOT_DIR names the folder to write to (under Xvfb:
// QT_QPA_PLATFORM=xcb xvfb-run -a build/tests/test_gui --gtest_filter=*DeformationScreenshot*).
// ---- File > "Save animation..."

class DeformationAnimationTest : public DeformationWindowTest {
protected:
  // Answers the save dialog with `name` in the scratch folder and saves.
  void SaveAs(const QString& name) {
    // Queues the path for the scripted save dialog, which SaveAnimation then consumes.
    dialogs->fileNames.push_back(dir.filePath(name));
    window->SaveAnimation();
  }
  // Files only, sorted by name, so the expected list is in that order.
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
  QString Folder() const {
    // The folder remembered in the settings after a save.
    return scratch.settings().ReadString(QStringLiteral("Files"), QStringLiteral("Directory"), {});
  }
  // The window's own picture of frame k (1-based) of the sequence at the size, as the window
  // shows the frame: its coefficients and its caption handed over.
  QImage WindowFrame(int k, QSize size) {
    (*source.VisSequence)[k - 1].Coeff->CopyTo(source.VisCoefficients);
    // Frame k's caption from the source, 0-based here.
    source.VisCaption = source.FrameCaption(k - 1);
    window->ShowSequence();
    // The frame as the window draws it for a saved picture.
    return RenderPlotImage(*window, size.width(), size.height(), true);
  }
  // Frame k of a GIF differs from the image at how many pixels, after the GIF's palette.
  static int GifMismatches(GifFileType* gif, int k, const QImage& image) {
    // Maps each expected pixel through the GIF palette and back, so colour reduction alone counts
    // as no mismatch.
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        wrong +=
            test::GifPixel(gif, k, x, y) != GifPaletteColor(GifPaletteIndex(image.pixel(x, y)));
    return wrong;
  }

  QTemporaryDir dir;
};

// Saving a looping sequence as a GIF and as numbered PNGs leaves the loop running on the frame it
// showed; each saved frame matches the window's own picture of it.
TEST_F(DeformationAnimationTest, SequenceAsGifAndAsPngFramesLeavesTheAnimationRunning) {
  MakeSequence(3);
  source.FrameCaptions = {ValueCaption(QStringLiteral("age"), 150),
                          ValueCaption(QStringLiteral("age"), 175.5),
                          ValueCaption(QStringLiteral("age"), 1200.25)};
  // A delay of 250 ms becomes 25 in the GIF, which counts in hundredths of a second.
  options.setSeqDelay(250);
  Open(DeformationKind::RelativeWarp);
  window->ShowSequence();
  ASSERT_TRUE(window->saveAnimationItem()->isEnabled());
  window->loopButton()->click();
  window->SeqTimerTick();
  ASSERT_TRUE(ShowsFrame(1));
  ASSERT_EQ(window->plot().caption, QStringLiteral("age = 150 (frame 1 of 3)"));
  // The picture size before saving, which the save must not change.
  const QSize shown = window->PictureSize();

  SaveAs(QStringLiteral("sequence.gif"));
  ASSERT_EQ(dialogs->saveRequests.size(), 1u);
  const FileDialogRequest& asked = dialogs->saveRequests[0];
  EXPECT_EQ(asked.title, QStringLiteral("Save animation as"));
  EXPECT_EQ(asked.filters(), QStringList({QStringLiteral("Animated GIF (*.gif)"),
                                          QStringLiteral("PNG frames (*.png)")}));
  EXPECT_EQ(asked.defaultSuffix(), QStringLiteral("gif"));
  EXPECT_TRUE(dialogs->errors.empty());
  EXPECT_EQ(Folder(), dir.path());
  // The animation goes on with the frame it showed.
  EXPECT_TRUE(window->seqTimer().isActive());
  EXPECT_TRUE(window->loopButton()->isChecked());
  EXPECT_TRUE(ShowsFrame(1));
  EXPECT_EQ(window->plot().caption, QStringLiteral("age = 150 (frame 1 of 3)"));
  EXPECT_EQ(window->PictureSize(), shown);

  // The PNG choice writes one file per frame, numbered with three digits from 001; the dialog
  // opens in the folder remembered from the GIF save.
  SaveAs(QStringLiteral("sequence.png"));
  EXPECT_EQ(dialogs->saveRequests[1].folder, dir.path());
  EXPECT_TRUE(dialogs->errors.empty());
  EXPECT_EQ(Files(), QStringList({"sequence-001.png", "sequence-002.png", "sequence-003.png",
                                  "sequence.gif"}));
  EXPECT_TRUE(ShowsFrame(1));

  // Stopped so no tick changes the frame while the frames are rebuilt below.
  window->stopButton()->click();
  const test::GifFile gif =
      test::SlurpGif(dir.filePath(QStringLiteral("sequence.gif")).toStdString());
  ASSERT_TRUE(gif);
  ASSERT_EQ(gif->ImageCount, 3);
  EXPECT_TRUE(test::GifLoopsForever(gif.get()));
  // One size for the frames: the largest of their pictures (the captions differ in width).
  QSize size;
  // The frames' pictures differ in width with their captions, so the largest size is the one every
  // saved frame uses.
  for (int k = 1; k <= 3; ++k) {
    WindowFrame(k, shown);
    size = size.expandedTo(window->PictureSize());
  }
  EXPECT_EQ(QSize(gif->SWidth, gif->SHeight), size);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const QImage expected = WindowFrame(k, size);
    EXPECT_EQ(test::GifFrameDelay(gif.get(), k - 1), 25);
    const QImage png(
        dir.filePath(QStringLiteral("sequence-%1.png").arg(k, 3, 10, QLatin1Char('0'))));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(GifMismatches(gif.get(), k - 1, expected), 0);
  }
  // The first and third frames must differ, so the equalities above are not true for any picture.
  EXPECT_NE(WindowFrame(1, size), WindowFrame(3, size));
}

// Every frame of the sweep carries the warp's name and its score with the frame's number: each
// saved frame is the plot drawn with that caption, and the shown configuration keeps its own.
TEST_F(DeformationAnimationTest, TheSweepsFramesNameTheirScores) {
  // Sweeping relative warp 2 saves frames captioned with the warp's score and frame number, each
  // equal to a plot drawn fresh with that caption, while the window keeps its own caption.
  source.VisCaption = PointCaption(QStringLiteral("RW1"), QStringLiteral("RW2"), {0, 0});
  Open(DeformationKind::RelativeWarp, [] { return 2; });
  window->resize(420, 560);
  window->ShowConfiguration();
  QCoreApplication::processEvents();
  SaveAs(QStringLiteral("warp2.png"));
  ASSERT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
  EXPECT_EQ(window->plot().caption, QStringLiteral("RW1 = 0, RW2 = 0"));
  const std::vector<std::unique_ptr<Txy>> sweep =
      RelativeWarpSweepCoefficients(state, 2, kRelativeWarpSweepFrames);
  const std::vector<double> scores =
      SweepScores(RelativeWarpScoreRange(state, 2), kRelativeWarpSweepFrames);
  const std::vector<std::string> names = NumberedFrameNames(
      dir.filePath(QStringLiteral("warp2")).toStdString(), kRelativeWarpSweepFrames);
  for (const int k : {0, 10, kRelativeWarpSweepFrames - 1}) {
    SCOPED_TRACE(k);
    const QImage frame = QImage(QString::fromStdString(names[static_cast<size_t>(k)]))
                             .convertToFormat(QImage::Format_RGB32);
    // A plot set up as the window's: reference, links shown, the sweep's coefficients and the
    // window's paint box.
    DeformationPlot plot(DeformationKind::RelativeWarp, options);
    plot.reference = state.Reference.get();
    plot.links = state.Links.get();
    plot.nLinks = state.nLinks;
    plot.showLinks = true;
    plot.coefficients = sweep[static_cast<size_t>(k)].get();
    plot.paintBox = window->plotArea()->size();
    // The expected caption: "RW2 = " with the frame's score, then its number and the frame count.
    plot.caption = QStringLiteral("RW2 = %1 (frame %2 of %3)")
                       .arg(CaptionNumber(scores[static_cast<size_t>(k)]))
                       .arg(k + 1)
                       .arg(kRelativeWarpSweepFrames);
    EXPECT_EQ(frame, RenderPlotImage(plot, frame.width(), frame.height(), true));
  }
}

// With no sequence the relative window sweeps the warp the callback names: warp is captured by
// reference, so the second save sweeps warp 2.
TEST_F(DeformationAnimationTest, WithoutASequenceTheRelativeWindowSweepsItsWarp) {
  const Txy shown = *source.VisCoefficients;
  int warp = 1;
  Open(DeformationKind::RelativeWarp, [&warp] { return warp; });
  window->ShowConfiguration();
  ASSERT_TRUE(window->saveAnimationItem()->isEnabled());
  Paint();
  const size_t reportLines = report.size();
  SaveAs(QStringLiteral("warp1.gif"));
  warp = 2;
  SaveAs(QStringLiteral("warp2.gif"));
  ASSERT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().toStdString();
  // Sweep frames write no report lines.
  EXPECT_EQ(report.size(), reportLines);
  // The shown configuration is the one handed over, and the window draws it again.
  EXPECT_EQ(source.VisCoefficients->GetXY(5).x, shown.GetXY(5).x);
  const test::GifFile first =
      test::SlurpGif(dir.filePath(QStringLiteral("warp1.gif")).toStdString());
  const test::GifFile second =
      test::SlurpGif(dir.filePath(QStringLiteral("warp2.gif")).toStdString());
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->ImageCount, kRelativeWarpSweepFrames);
  ASSERT_EQ(second->ImageCount, kRelativeWarpSweepFrames);
  // The GIF delay is the sequence delay in hundredths: milliseconds divided by 10.
  EXPECT_EQ(test::GifFrameDelay(first.get(), 0), options.SeqDelay() / 10);
  // The raw indexed pixels of frame k, used to tell frames apart.
  const auto raster = [](GifFileType* gif, int k) {
    const SavedImage& image = gif->SavedImages[k];
    return QByteArray(reinterpret_cast<const char*>(image.RasterBits),
                      image.ImageDesc.Width * image.ImageDesc.Height);
  };
  // The sweep moves, and the two warps give different first frames.
  EXPECT_NE(raster(first.get(), 0), raster(first.get(), kRelativeWarpSweepFrames - 1));
  EXPECT_NE(raster(first.get(), 0), raster(second.get(), 0));
}

// A cancelled dialog, a missing folder for GIF or PNG frames and an unknown type write no file and
// leave the remembered folder as it was; each failure adds one error.
TEST_F(DeformationAnimationTest, CancelAndFailuresWriteNothing) {
  MakeSequence(3);
  Open(DeformationKind::PartialWarp);
  window->ShowSequence();
  // A remembered folder that a failed save must not overwrite.
  scratch.settings().WriteString(QStringLiteral("Files"), QStringLiteral("Directory"),
                                 QStringLiteral("/before"));
  // No name is queued, so the scripted dialog cancels.
  window->SaveAnimation(); // the user cancels
  EXPECT_EQ(dialogs->saveRequests.size(), 1u);
  EXPECT_TRUE(dialogs->errors.empty());
  const struct {
    const char* name;
    const char* why;
  } failures[] = {{"missing/anim.gif", "folder that does not exist"},
                  {"missing/anim.png", "frames into a folder that does not exist"},
                  {"anim.bmp", "no animation type"}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.why);
    const size_t errors = dialogs->errors.size();
    SaveAs(QString::fromLatin1(failure.name));
    EXPECT_EQ(dialogs->errors.size(), errors + 1);
  }
  EXPECT_TRUE(dialogs->errors.back().contains(QStringLiteral("Unsupported file type")));
  // The scratch folder stays empty after every failure.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_EQ(Folder(), QStringLiteral("/before"));
}

// The partial window offers Save animation only with at least one frame; with none, SaveAnimation
// asks for no file.
TEST_F(DeformationAnimationTest, PartialWindowOffersTheItemOnlyWithFrames) {
  Open(DeformationKind::PartialWarp);
  window->ShowConfiguration();
  EXPECT_FALSE(window->saveAnimationItem()->isEnabled());
  source.VisSequence = std::make_unique<TVisSeqList>();
  window->ShowSequence();
  EXPECT_FALSE(window->saveAnimationItem()->isEnabled());
  window->SaveAnimation();
  EXPECT_TRUE(dialogs->saveRequests.empty());
  MakeSequence(1);
  window->ShowSequence();
  EXPECT_TRUE(window->saveAnimationItem()->isEnabled());
}

// Writes screenshots of the partial window and of the relative window as grid and as vectors, and
// is skipped when no folder is named.
TEST_F(DeformationWindowTest, DeformationScreenshots) {
  if (test::ScreenshotFolder().isEmpty()) GTEST_SKIP();
  options.setLabelPoints(true);
  options.setPointFill(true);
  options.setRadius(4);
  options.setPointColor(QColor(0, 0, 160));
  options.setGrid({QColor(90, 90, 90), options.Grid().width, options.Grid().style});
  options.setLinks({QColor(200, 0, 0), options.Links().width, Qt::SolidLine});
  options.setBackgroundColor(QColor(255, 255, 240));
  options.setVectors(false);
  const struct {
    DeformationKind kind;
    bool vectors;
    const char* file;
  } shots[] = {{DeformationKind::PartialWarp, false, "partial-warp-deformation.png"},
               {DeformationKind::RelativeWarp, false, "relative-warp-deformation-grid.png"},
               {DeformationKind::RelativeWarp, true, "relative-warp-deformation-vectors.png"}};
  for (const auto& shot : shots) {
    // Three times the specimen's scores, as "+" would exaggerate them: the gorilla specimens
    // differ little from their mean.
    source.VisCoefficients =
        CoefficientsOfScores(state, 4, shot.kind == DeformationKind::RelativeWarp, 3.0);
    Open(shot.kind);
    // Closed and deleted here as the fixture's destructor would, so each shot starts with a new
    // window.
    window->resize(400, 620); // the gorilla skull is tall and narrow
    window->vectorsItem()->setChecked(shot.vectors);
    window->ShowConfiguration();
    EXPECT_TRUE(test::SaveScreenshot(*window, QString::fromLatin1(shot.file)));
    // Delete-on-close is off so the explicit delete is the only one.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->close();
    delete window;
    window = nullptr;
  }
}

} // namespace
} // namespace plexwarp
