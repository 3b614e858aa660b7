// Group shapes in the ordination windows on the gorilla sample with its groups from the
// identifiers (female, male): a click on a group's mean marker shows the group's mean
// configuration in the deformation window, "Difference of means..." the spline from one mean to
// the other exaggerated with "+" and "-", and "Sequence of means..." the frames from one mean to
// the other, played and saved as an animation. The configurations drawn are compared with means
// computed here from the scores, not through the windows' code; the deformation window's caption
// names the groups, and the point edit shows the mean's point or nothing.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "analysis/group_shapes.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "drawing/shape_captions.h"
#include "gif_reading.h"
#include "scripted_user_dialogs.h"
#include "window_lookup.h"
#include "windows/group_pair_dialog.h"
#include "windows/partial_warp_deformation_window.h"
#include "windows/partial_warp_ordination_window.h"
#include "windows/relative_warp_deformation_window.h"
#include "windows/relative_warp_ordination_window.h"
#include "windows/vis_picking.h"

namespace plexwarp {
namespace {

class GroupShapesWindowTest : public ::testing::Test {
protected:
  GroupShapesWindowTest() : main_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    RegisterOrdinationWindows();
    script_->fileNames.push_back(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk"));
    for (const char* name : {"DataBtn", "ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn"})
      main_.findChild<QPushButton*>(QLatin1String(name))->click();
    EXPECT_TRUE(main_.AssignGroups(GroupSource{}));
  }
  ~GroupShapesWindowTest() override {
    for (const char* name : {"RelativeWarpOrdF", "PartialWarpOrdF"})
      if (QWidget* window = FindForm(QLatin1String(name))) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterPlotWindows();
  }

  template <typename Window> Window* Open(const char* button, const char* name) {
    main_.findChild<QPushButton*>(QLatin1String(button))->click();
    auto* window = qobject_cast<Window*>(FindForm(QLatin1String(name)));
    if (!window) {
      ADD_FAILURE() << name << " did not open";
      return nullptr;
    }
    window->resize(700, 560);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    return window;
  }

  RelativeWarpOrdinationWindow* OpenRelative() {
    return Open<RelativeWarpOrdinationWindow>("PlotRelativeWarpsBtn", "RelativeWarpOrdF");
  }

  const AnalysisState& state() { return main_.state(); }

  // The mean of the group's rows of m in every column, summed here.
  std::vector<double> MeanRow(const Tmatrix& m, int group) {
    std::vector<double> mean(static_cast<size_t>(m.nCols()), 0.0);
    const std::vector<int> members = state().Groups.Members(group);
    for (const int i : members)
      for (int j = 1; j <= m.nCols(); ++j)
        mean[static_cast<size_t>(j - 1)] += m.Getij(i + 1, j) / static_cast<double>(members.size());
    return mean;
  }

  // The group's mean configuration: its mean relative warp scores back through the right
  // vectors (or its mean partial warp scores), then the configuration of those scores.
  std::unique_ptr<TSpecimen> MeanShape(int group, bool relative = true) {
    const AnalysisState& s = state();
    std::unique_ptr<TSpecimen> shape;
    if (relative) {
      const std::vector<double> t = MeanRow(*s.RWScores, group);
      const Tmatrix& v = *s.RWRightVectors;
      TVect scores(v.nRows());
      for (int r = 1; r <= v.nRows(); ++r)
        for (int j = 1; j <= s.RWScores->nCols(); ++j)
          scores.data()[r - 1] += t[static_cast<size_t>(j - 1)] * v.Getij(r, j);
      ShapeFromWarpScores(*s.Reference, scores, *s.PrincipalWarps, s.UniformMatrix.get(),
                          *s.BendingEnergies, s.options.Alpha, shape);
    } else {
      const std::vector<double> t = MeanRow(*s.WeightMatrix, group);
      TVect scores(static_cast<int>(t.size()));
      std::copy(t.begin(), t.end(), scores.data());
      ShapeFromWarpScores(*s.Reference, scores, *s.PrincipalWarps, s.UniformMatrix.get(),
                          *s.BendingEnergies, s.options.Alpha, shape);
    }
    return shape;
  }

  // start + factor (end - start), landmark by landmark.
  static std::unique_ptr<TSpecimen> Between(const TSpecimen& a, const TSpecimen& b, double f) {
    auto shape = std::make_unique<TSpecimen>(a.nLM(), 2);
    for (int k = 1; k <= a.nLM(); ++k)
      shape->PutXY(k, {a.GetXY(k).x + f * (b.GetXY(k).x - a.GetXY(k).x),
                       a.GetXY(k).y + f * (b.GetXY(k).y - a.GetXY(k).y)});
    return shape;
  }

  // Paints the deformation window and compares the mapped landmarks it drew with expected.
  static void ExpectDrawn(DeformationWindow* window, const TSpecimen& expected, const char* what) {
    ASSERT_NE(window, nullptr) << what;
    EXPECT_TRUE(window->isVisible()) << what;
    QImage image(window->plotArea()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    window->PlotProc(painter, image.width(), image.height(), true);
    const Txy* drawn = window->plot().estimatedConfiguration();
    ASSERT_NE(drawn, nullptr) << what;
    ASSERT_EQ(drawn->n(), expected.nLM()) << what;
    for (int i = 1; i <= drawn->n(); ++i) {
      EXPECT_NEAR(drawn->GetXY(i).x, expected.GetXY(i).x, 1e-9) << what << ", landmark " << i;
      EXPECT_NEAR(drawn->GetXY(i).y, expected.GetXY(i).y, 1e-9) << what << ", landmark " << i;
    }
  }

  // The pixel of the group's mean marker: the mean of its plotted scores, computed here.
  static QPoint MarkerPixel(OrdinationWindow& window, const Tmatrix& scores, int cx, int cy,
                            const Grouping& groups, int group) {
    double x = 0, y = 0;
    const std::vector<int> members = groups.Members(group);
    for (const int i : members) {
      x += scores.Getij(i + 1, cx) / static_cast<double>(members.size());
      y += scores.Getij(i + 1, cy) / static_cast<double>(members.size());
    }
    return DataToPixel(window.plot().scale(), x, y).value_or(QPoint(-1, -1));
  }

  // Chooses the two groups in the open dialog of the window and clicks OK.
  static void ChooseGroups(OrdinationWindow& window, const QString& from, const QString& to) {
    GroupPairDialog* dialog = window.meanPairDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->fromCombo()->setCurrentText(from);
    dialog->toCombo()->setCurrentText(to);
    ASSERT_TRUE(dialog->okButton()->isEnabled());
    dialog->okButton()->click();
    QCoreApplication::processEvents();
  }

  QTemporaryDir dir_;
  testing::DialogScript script_;
  MainWindow main_;
};

TEST_F(GroupShapesWindowTest, AClickOnAGroupMeanShowsTheGroupsMeanConfiguration) {
  RelativeWarpOrdinationWindow* window = OpenRelative();
  ASSERT_NE(window, nullptr);
  window->pointsButton()->click();
  auto* deformation =
      qobject_cast<DeformationWindow*>(FindForm(QStringLiteral("RelativeWarpVisF")));
  ASSERT_NE(deformation, nullptr);
  for (const int g : {1, 0}) {
    SCOPED_TRACE(g);
    const QPoint marker = MarkerPixel(*window, *state().RWScores, 1, 2, state().Groups, g);
    ASSERT_EQ(window->GroupMeanAt(marker + QPoint(2, -2)), g);
    QTest::mouseClick(window->plotArea(), Qt::LeftButton, {}, marker + QPoint(2, -2));
    ASSERT_NE(window->groupShape(), nullptr);
    EXPECT_FALSE(window->groupShape()->difference);
    ExpectDrawn(deformation, *MeanShape(g), "the group's mean");
    EXPECT_EQ(deformation->plot().caption,
              g == 0 ? QStringLiteral("female mean") : QStringLiteral("male mean"));
    // The point's marker now lies on the mean marker, and the edit shows its point.
    EXPECT_LE((window->VisPointPixel() - marker).manhattanLength(), 2);
    EXPECT_EQ(window->visPointEdit()->text(), FormatVisPoint(window->VisPointXY()));
  }
  // "+" exaggerates the mean's difference from the consensus.
  window->plusButton()->click();
  EXPECT_DOUBLE_EQ(window->groupShape()->factor, 1.1);
  ExpectDrawn(deformation, *Between(*state().Reference, *MeanShape(0), 1.1), "exaggerated mean");
  EXPECT_EQ(deformation->plot().caption, QStringLiteral("female mean \u00D7 1.1"));
  EXPECT_EQ(window->visPointEdit()->text(), FormatVisPoint(window->VisPointXY()));
  // A typed point takes the mean's place.
  window->visPointEdit()->setText(QStringLiteral("0,0"));
  QTest::keyClick(window->visPointEdit(), Qt::Key_Return);
  EXPECT_EQ(window->groupShape(), nullptr);
  ExpectDrawn(deformation, *state().Reference, "the point at the origin");
  EXPECT_EQ(deformation->plot().caption, QStringLiteral("RW1 = 0, RW2 = 0"));
  EXPECT_TRUE(script_->errors.empty());
}

// Outside point mode a click on a mean marker shows nothing, and the status line says what to do.
TEST_F(GroupShapesWindowTest, AClickOnAMeanOutsidePointModeSaysWhatToDo) {
  RelativeWarpOrdinationWindow* window = OpenRelative();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->pointsButton()->isChecked());
  const QPoint marker = MarkerPixel(*window, *state().RWScores, 1, 2, state().Groups, 1);
  QTest::mouseClick(window->plotArea(), Qt::LeftButton, {}, marker);
  EXPECT_EQ(window->groupShape(), nullptr);
  EXPECT_EQ(window->statusBar()->currentMessage(),
            QStringLiteral("The mean of male: press Point, then click the mean to see its shape."));
}

TEST_F(GroupShapesWindowTest, TheMeanOfTheSamePathInThePartialWarpWindow) {
  auto* window = Open<PartialWarpOrdinationWindow>("PlotPartialWarpsBtn", "PartialWarpOrdF");
  ASSERT_NE(window, nullptr);
  window->pointsButton()->click();
  // The window opens on the uniform component, the last two columns.
  const int c = state().WeightMatrix->nCols();
  const QPoint marker = MarkerPixel(*window, *state().WeightMatrix, c - 1, c, state().Groups, 1);
  QTest::mouseClick(window->plotArea(), Qt::LeftButton, {}, marker);
  ASSERT_NE(window->groupShape(), nullptr);
  EXPECT_NE(FindForm(QStringLiteral("PartialWarpVisF")), nullptr);
  // The partial warp window draws no estimate: the handed-over spline maps the reference.
  const TSpecimen& ref = *state().Reference;
  const std::unique_ptr<TSpecimen> mean = MeanShape(1, false);
  for (int k = 1; k <= ref.nLM(); ++k) {
    const Tcoords mapped = SplineMap(ref, window->source().VisCoefficients.get(), ref.GetXY(k));
    EXPECT_NEAR(mapped.x, mean->GetXY(k).x, 1e-9) << "landmark " << k;
    EXPECT_NEAR(mapped.y, mean->GetXY(k).y, 1e-9) << "landmark " << k;
  }
}

TEST_F(GroupShapesWindowTest, DifferenceOfMeansMapsOneMeanOntoTheOther) {
  RelativeWarpOrdinationWindow* window = OpenRelative();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->differenceItem()->isEnabled());
  window->differenceItem()->trigger();
  ChooseGroups(*window, QStringLiteral("male"), QStringLiteral("female"));
  EXPECT_TRUE(window->pointsButton()->isChecked());
  EXPECT_TRUE(window->plusButton()->isVisible());
  ASSERT_NE(window->groupShape(), nullptr);
  EXPECT_TRUE(window->groupShape()->difference);
  auto* deformation =
      qobject_cast<DeformationWindow*>(FindForm(QStringLiteral("RelativeWarpVisF")));
  const std::unique_ptr<TSpecimen> male = MeanShape(1), female = MeanShape(0);
  // The grid starts at the male mean and maps it onto the female mean.
  ASSERT_NE(window->source().VisBase, nullptr);
  for (int k = 1; k <= male->nLM(); ++k) {
    EXPECT_NEAR(window->source().VisBase->GetXY(k).x, male->GetXY(k).x, 1e-9);
    EXPECT_NEAR(window->source().VisBase->GetXY(k).y, male->GetXY(k).y, 1e-9);
  }
  ExpectDrawn(deformation, *female, "exaggeration 1");
  EXPECT_EQ(deformation->plot().caption, QStringLiteral("male \u2192 female"));
  // The change between two means is no point: the edit shows none.
  EXPECT_EQ(window->visPointEdit()->text(), QString());
  window->plusButton()->click();
  window->plusButton()->click();
  ExpectDrawn(deformation, *Between(*male, *female, 1.21), "exaggeration 1.21");
  EXPECT_EQ(deformation->plot().caption, QStringLiteral("male \u2192 female \u00D7 1.21"));
  window->minusButton()->click();
  ExpectDrawn(deformation, *Between(*male, *female, 1.1), "exaggeration 1.1");
  EXPECT_EQ(deformation->plot().caption, QStringLiteral("male \u2192 female \u00D7 1.1"));
  // The animation of the sweep starts from the reference, not from the shown base.
  EXPECT_TRUE(deformation->saveAnimationItem()->isEnabled());
  // A drag of nothing: a press and release away from the means leaves the difference.
  QTest::mouseClick(window->plotArea(), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_NE(window->groupShape(), nullptr);
  // Leaving point mode ends it.
  window->pointsButton()->click();
  EXPECT_EQ(window->groupShape(), nullptr);
  EXPECT_EQ(window->source().VisBase, nullptr);
  EXPECT_TRUE(script_->errors.empty());
}

TEST_F(GroupShapesWindowTest, TheSequenceRunsFromOneMeanToTheOtherAndIsSaved) {
  RelativeWarpOrdinationWindow* window = OpenRelative();
  ASSERT_NE(window, nullptr);
  window->meanSequenceItem()->trigger();
  ChooseGroups(*window, QStringLiteral("female"), QStringLiteral("male"));
  EXPECT_TRUE(window->sequenceButton()->isChecked());
  const TVisSeqList* frames = window->source().VisSequence.get();
  ASSERT_NE(frames, nullptr);
  ASSERT_EQ(frames->Count(), kMeanSequenceFrames);
  const TSpecimen& ref = *state().Reference;
  const std::unique_ptr<TSpecimen> female = MeanShape(0), male = MeanShape(1);
  for (const auto& [k, mean] : {std::pair{0, female.get()}, {kMeanSequenceFrames - 1, male.get()}})
    for (int i = 1; i <= ref.nLM(); ++i) {
      const Tcoords mapped = SplineMap(ref, (*frames)[k].Coeff.get(), ref.GetXY(i));
      EXPECT_NEAR(mapped.x, mean->GetXY(i).x, 1e-9) << "frame " << k << ", landmark " << i;
      EXPECT_NEAR(mapped.y, mean->GetXY(i).y, 1e-9) << "frame " << k << ", landmark " << i;
    }
  auto* deformation =
      qobject_cast<RelativeWarpDeformationWindow*>(FindForm(QStringLiteral("RelativeWarpVisF")));
  ASSERT_NE(deformation, nullptr);
  ExpectDrawn(deformation, *female, "at rest");
  const QString change = QStringLiteral("female \u2192 male");
  EXPECT_EQ(deformation->plot().caption, FrameCaption(change, 1, kMeanSequenceFrames));
  EXPECT_EQ(window->visPointEdit()->text(), FormatVisPoint({(*frames)[0].XY.x, (*frames)[0].XY.y}));
  // Drawn as one path between the means, not frame by frame; a frame picked by hand turns it
  // into frames again.
  EXPECT_TRUE(window->source().SequenceIsPath);
  // Played to its end on the timer's ticks.
  deformation->playButton()->click();
  for (int k = 0; k < kMeanSequenceFrames; ++k)
    deformation->SeqTimerTick();
  ExpectDrawn(deformation, *male, "the last frame played");
  EXPECT_EQ(deformation->plot().caption,
            FrameCaption(change, kMeanSequenceFrames, kMeanSequenceFrames));
  deformation->StopAnimation();
  // Saved as an animated GIF of every frame.
  QTemporaryDir out;
  const QString file = out.filePath(QStringLiteral("means.gif"));
  script_->fileNames.push_back(file);
  deformation->SaveAnimation();
  const test::GifFile gif = test::SlurpGif(file.toStdString());
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->ImageCount, kMeanSequenceFrames);
  EXPECT_TRUE(script_->errors.empty());
}

TEST_F(GroupShapesWindowTest, WithoutGroupsTheItemsAreDisabled) {
  RelativeWarpOrdinationWindow* window = OpenRelative();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->differenceItem()->isEnabled());
  ASSERT_TRUE(main_.AssignGroups(std::nullopt));
  window->plotArea()->repaint();
  EXPECT_FALSE(window->differenceItem()->isEnabled());
  EXPECT_FALSE(window->meanSequenceItem()->isEnabled());
  window->AskMeanPair(false);
  EXPECT_EQ(window->meanPairDialog(), nullptr);
  // No mean markers to click: a click in point mode is a click.
  window->pointsButton()->click();
  EXPECT_EQ(window->GroupMeanAt(window->VisPointPixel()), -1);
}

TEST_F(GroupShapesWindowTest, GroupsThatChangeWhileTheDialogIsOpen) {
  RelativeWarpOrdinationWindow* window = OpenRelative();
  ASSERT_NE(window, nullptr);
  window->differenceItem()->trigger();
  GroupPairDialog* dialog = window->meanPairDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->fromCombo()->count(), 2);
  // New groups (the first letter of the identifiers) reach the open dialog with the repaint.
  GroupSource firstLetter;
  firstLetter.rule.kind = IdentifierRule::Kind::FirstCharacters;
  firstLetter.rule.count = 1;
  ASSERT_TRUE(main_.AssignGroups(firstLetter));
  window->plotArea()->repaint();
  ASSERT_EQ(dialog->fromCombo()->count(), 2);
  EXPECT_EQ(dialog->fromCombo()->itemText(1), QStringLiteral("m"));
  ChooseGroups(*window, QStringLiteral("f"), QStringLiteral("m"));
  ASSERT_NE(window->groupShape(), nullptr);
  EXPECT_TRUE(script_->errors.empty());

  // Groups replaced under the open dialog before it saw them: OK is refused with the reason,
  // and the dialog stays open for another choice.
  window->differenceItem()->trigger();
  dialog = window->meanPairDialog();
  ASSERT_NE(dialog, nullptr);
  GroupSource firstTwo;
  firstTwo.rule.kind = IdentifierRule::Kind::FirstCharacters;
  firstTwo.rule.count = 2;
  ASSERT_TRUE(main_.AssignGroups(firstTwo));
  // The names the dialog shows until the window's next paint hands it the new ones.
  dialog->SetNames({"f", "m"});
  const Txy* shown = window->source().VisCoefficients.get();
  ASSERT_TRUE(dialog->okButton()->isEnabled());
  dialog->okButton()->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->source().VisCoefficients.get(), shown);
  ASSERT_EQ(script_->errors.size(), 1u);
  EXPECT_EQ(script_->errors[0],
            QStringLiteral("The groups have changed: choose the two groups again."));
  EXPECT_TRUE(dialog->isVisible());

  // Groups cleared under the dialog: OK cannot be pressed, and an accept changes nothing.
  ASSERT_TRUE(main_.AssignGroups(std::nullopt));
  window->plotArea()->repaint();
  EXPECT_FALSE(dialog->okButton()->isEnabled());
  dialog->accept();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->source().VisCoefficients.get(), shown);
  EXPECT_EQ(script_->errors.size(), 1u);
}

} // namespace
} // namespace plexwarp
