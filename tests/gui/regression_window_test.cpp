// The shape regression in the desktop program on the gorilla sample: the Regression dialog runs
// the regression into the report and opens the regression window with its plot; a refused
// covariate file changes nothing; a click in the plot shows the configuration predicted at the
// value under the pointer in the deformation window, captioned with the variable's name and the
// value, as does a value typed into the value edit; "+" exaggerates it, sequence mode collects
// predicted shapes, and File > "Save animation..." writes the sweep. The configurations drawn are
// compared with the engine's predictions at the values read from the plot's own scale.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

#include "analysis/regression_shapes.h"
#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/regression_dialog.h"
#include "core/number_format.h"
#include "drawing/shape_captions.h"
#include "gif_reading.h"
#include "gui_test_support.h"
#include "scripted_user_dialogs.h"
#include "services/help_window.h"
#include "window_lookup.h"
#include "windows/deformation_window.h"
#include "windows/regression_window.h"
#include "windows/vis_picking.h"

namespace plexwarp {
namespace {

const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");

class RegressionWindowTest : public ::testing::Test {
protected:
  RegressionWindowTest() : main_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    RegisterOrdinationWindows();
    test::ErrorBoxes().clear();
  }
  ~RegressionWindowTest() override {
    if (QWidget* window = FindForm(QStringLiteral("RegressionWindow"))) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterPlotWindows();
  }

  QAction* Item(const char* name) const { return main_.findChild<QAction*>(QLatin1String(name)); }
  QPushButton* Button(const char* name) const {
    return main_.findChild<QPushButton*>(QLatin1String(name));
  }
  void LoadAndAlign() {
    script_->fileNames.push_back(kGorilla);
    Button("DataBtn")->click();
    Button("ConsensusBtn")->click();
  }
  RegressionDialog* OpenDialog() {
    Item("RegressionMenu")->trigger();
    return main_.findChild<RegressionDialog*>();
  }
  // Runs the regression on log centroid size through the dialog; the window it opens.
  RegressionWindow* Regress() {
    RegressionDialog* dialog = OpenDialog();
    if (!dialog) return nullptr;
    dialog->OkCommand();
    auto* window = qobject_cast<RegressionWindow*>(FindForm(QStringLiteral("RegressionWindow")));
    if (!window) return nullptr;
    window->resize(700, 560);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    return window;
  }
  const ShapeRegression& regression() { return *main_.state().Regression; }

  // The caption of the deformation window; "(no window)" when none is open.
  static QString ShownCaption(RegressionWindow& window) {
    DeformationView* view = window.deformationView();
    auto* deformation = qobject_cast<DeformationWindow*>(view ? view->widget() : nullptr);
    return deformation ? deformation->plot().caption : QStringLiteral("(no window)");
  }
  QString Caption(double value) { return ValueCaption(QStringLiteral("log centroid size"), value); }
  static void TypeValue(RegressionWindow& window, const QString& text) {
    window.visValueEdit()->setText(text);
    QTest::keyClick(window.visValueEdit(), Qt::Key_Return);
  }

  // A click in the middle of the plot, which shows some value other than the one typed next.
  static void PickValueByClick(RegressionWindow& window) {
    QTest::mouseClick(window.plotArea(), Qt::LeftButton, {},
                      QPoint(window.plotArea()->width() * 2 / 3, window.plotArea()->height() / 2));
  }

  // Paints the deformation window and compares the mapped landmarks it drew with expected.
  static void ExpectDrawn(RegressionWindow& window, const TSpecimen& expected, const char* what) {
    DeformationView* view = window.deformationView();
    ASSERT_NE(view, nullptr) << what;
    auto* deformation = qobject_cast<DeformationWindow*>(view->widget());
    ASSERT_NE(deformation, nullptr) << what;
    EXPECT_TRUE(deformation->isVisible()) << what;
    QImage image(deformation->plotArea()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    deformation->PlotProc(painter, image.width(), image.height(), true);
    const Txy* drawn = deformation->plot().estimatedConfiguration();
    ASSERT_NE(drawn, nullptr) << what;
    ASSERT_EQ(drawn->n(), expected.nLM()) << what;
    for (int i = 1; i <= drawn->n(); ++i) {
      EXPECT_NEAR(drawn->GetXY(i).x, expected.GetXY(i).x, 1e-9) << what << ", landmark " << i;
      EXPECT_NEAR(drawn->GetXY(i).y, expected.GetXY(i).y, 1e-9) << what << ", landmark " << i;
    }
  }

  QTemporaryDir dir_;
  testing::DialogScript script_;
  MainWindow main_;
};

TEST_F(RegressionWindowTest, TheDialogRunsTheRegressionAndTheWindowShowsItsPlot) {
  ASSERT_NE(Item("RegressionMenu"), nullptr);
  ASSERT_NE(Button("RegressionBtn"), nullptr);
  EXPECT_EQ(Button("RegressionBtn")->toolTip().section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("Display the regression of shape on a variable"));
  EXPECT_FALSE(Item("RegressionMenu")->isEnabled());
  EXPECT_FALSE(Button("RegressionBtn")->isEnabled());
  EXPECT_FALSE(Item("SaveRegressionCoefficientsMenu")->isEnabled());
  LoadAndAlign();
  ASSERT_TRUE(Item("RegressionMenu")->isEnabled());
  EXPECT_FALSE(Button("RegressionBtn")->isEnabled());

  RegressionDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->objectName(), QStringLiteral("RegressionF"));
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(dialog->variableCombo()->currentIndex(),
            static_cast<int>(RegressionDialog::Choice::LogCentroidSize));
  EXPECT_EQ(dialog->permutationsSpin()->value(), 999);
  EXPECT_EQ(dialog->seedEdit()->text(), QString::number(GroupTestOptions{}.seed));
  // Pooled within groups needs groups.
  EXPECT_FALSE(dialog->pooledCheck()->isEnabled());
  EXPECT_FALSE(dialog->fieldSpin()->isEnabled());
  EXPECT_FALSE(dialog->fileEdit()->isEnabled());
  ASSERT_TRUE(main_.AssignGroups(GroupSource{}));
  dialog->hide();
  dialog->show();
  EXPECT_TRUE(dialog->pooledCheck()->isEnabled());

  // F1 opens the manual's page on the regression.
  QTest::keyClick(dialog, Qt::Key_F1);
  ASSERT_NE(SharedHelpWindow(), nullptr);
  EXPECT_TRUE(SharedHelpWindow()->browser()->source().toString().endsWith(
      QStringLiteral("regression.html#dialog")));
  CloseHelpWindow();
  dialog->close();

  RegressionWindow* window = Regress();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(test::ErrorBoxes().empty()) << test::ErrorBoxes().join('\n').toStdString();
  ASSERT_NE(main_.state().Regression, nullptr);
  EXPECT_EQ(regression().variable, "log centroid size");
  EXPECT_EQ(regression().options.permutations, 999);
  EXPECT_FALSE(regression().pooled());
  EXPECT_TRUE(Button("RegressionBtn")->isEnabled());
  EXPECT_TRUE(Item("SaveRegressionCoefficientsMenu")->isEnabled());
  // The plot shows every specimen's value and score, in their groups.
  QImage image(window->plotArea()->size(), QImage::Format_RGB32);
  QPainter painter(&image);
  window->PlotProc(painter, image.width(), image.height(), true);
  EXPECT_TRUE(window->plot().drawn());
  EXPECT_EQ(window->plot().values, regression().values);
  EXPECT_EQ(window->plot().scores, regression().scores);
  EXPECT_DOUBLE_EQ(window->plot().slope, regression().Slope());
  EXPECT_EQ(window->plot().groups, main_.state().Groups);

  // The button raises the same window.
  Button("RegressionBtn")->click();
  EXPECT_EQ(FindForm(QStringLiteral("RegressionWindow")), window);

  // A new load leaves no regression and no window behind.
  const QPointer<RegressionWindow> open(window);
  script_->fileNames.push_back(kGorilla);
  Button("DataBtn")->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(open.isNull() || !open->isVisible());
  EXPECT_FALSE(Button("RegressionBtn")->isEnabled());
  EXPECT_FALSE(Item("RegressionMenu")->isEnabled());
  EXPECT_FALSE(Item("SaveRegressionCoefficientsMenu")->isEnabled());
}

TEST_F(RegressionWindowTest, ARefusedCovariateFileChangesNothing) {
  LoadAndAlign();
  ASSERT_NE(Regress(), nullptr);
  const ShapeRegression* before = main_.state().Regression.get();
  const std::vector<double> values = before->values;
  const QString bad = dir_.filePath(QStringLiteral("covariate.txt"));
  test::WriteBytes(bad, "female1,1.5\nfemale2,heavy\n");
  RegressionDialog* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->variableCombo()->setCurrentIndex(static_cast<int>(RegressionDialog::Choice::File));
  EXPECT_TRUE(dialog->fileEdit()->isEnabled());
  // Browse asks through the program's file dialog.
  script_->fileNames.push_back(bad);
  dialog->browseButton()->click();
  EXPECT_EQ(script_->openRequests.back().title, QStringLiteral("Open covariate file"));
  EXPECT_EQ(dialog->fileEdit()->text(), bad);
  dialog->residualWarpsCheck()->setChecked(true);
  dialog->OkCommand();
  ASSERT_EQ(test::ErrorBoxes().size(), 1);
  EXPECT_EQ(main_.state().Regression.get(), before);
  EXPECT_EQ(main_.state().Regression->values, values);
  EXPECT_FALSE(main_.state().ResidualWarps());
  EXPECT_TRUE(dialog->isVisible());
  // A seed that is no number is refused before anything runs.
  dialog->variableCombo()->setCurrentIndex(
      static_cast<int>(RegressionDialog::Choice::CentroidSize));
  dialog->seedEdit()->setText(QString());
  dialog->OkCommand();
  ASSERT_EQ(test::ErrorBoxes().size(), 2);
  EXPECT_EQ(main_.state().Regression.get(), before);
  dialog->close();
}

TEST_F(RegressionWindowTest, AClickShowsThePredictedShapeAndPlusExaggeratesIt) {
  LoadAndAlign();
  RegressionWindow* window = Regress();
  ASSERT_NE(window, nullptr);
  window->pointsButton()->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(window->VisPoint());
  // Point mode starts at the mean, whose prediction is the consensus.
  ExpectDrawn(*window, regression().PredictedConfiguration(regression().mean), "the mean");
  EXPECT_EQ(ShownCaption(*window), Caption(regression().mean));

  const QPoint pixel(window->plotArea()->width() * 3 / 4, window->plotArea()->height() / 2);
  const std::optional<double> value = window->ValueAtPixel(pixel);
  ASSERT_TRUE(value);
  QTest::mouseClick(window->plotArea(), Qt::LeftButton, {}, pixel);
  EXPECT_DOUBLE_EQ(window->VisValue(), *value);
  ExpectDrawn(*window, regression().PredictedConfiguration(*value), "the click");
  EXPECT_EQ(ShownCaption(*window), Caption(*value));
  EXPECT_EQ(window->visValueEdit()->text(), FormatVisValue(*value));

  ASSERT_TRUE(window->plusButton()->isVisible());
  window->plusButton()->click();
  const double mean = regression().mean;
  const double more = mean + 1.1 * (*value - mean);
  EXPECT_NEAR(window->VisValue(), more, 1e-12);
  ExpectDrawn(*window, regression().PredictedConfiguration(more), "plus");
  EXPECT_EQ(ShownCaption(*window), Caption(window->VisValue()));
  EXPECT_EQ(window->visValueEdit()->text(), FormatVisValue(window->VisValue()));
  window->minusButton()->click();
  EXPECT_NEAR(window->VisValue(), *value, 1e-12);
  EXPECT_TRUE(test::ErrorBoxes().empty());
}

// The deformation window of the regression is a window of its own, not the relative warp
// ordination's (whose rules, such as showing a point or sequence of that window, do not apply to
// it), and closing the program with it open closes both.
TEST_F(RegressionWindowTest, TheDeformationWindowIsItsOwnAndClosesWithTheProgram) {
  LoadAndAlign();
  RegressionWindow* window = Regress();
  ASSERT_NE(window, nullptr);
  window->pointsButton()->click();
  QCoreApplication::processEvents();
  ASSERT_NE(window->deformationView(), nullptr);
  QWidget* deformation = window->deformationView()->widget();
  EXPECT_EQ(deformation->objectName(), QStringLiteral("RegressionVisF"));
  EXPECT_EQ(deformation->windowTitle(), QStringLiteral("Regression visualization plot"));
  EXPECT_EQ(FindForm(QStringLiteral("RelativeWarpVisF")), nullptr);
  const QPointer<QWidget> regression(window), shown(deformation);
  main_.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(regression.isNull() || !regression->isVisible());
  EXPECT_TRUE(shown.isNull() || !shown->isVisible());
}

TEST_F(RegressionWindowTest, SequenceModeCollectsPredictedShapesAndTheSweepIsSaved) {
  LoadAndAlign();
  RegressionWindow* window = Regress();
  ASSERT_NE(window, nullptr);
  window->sequenceButton()->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(window->VisSeq());
  EXPECT_FALSE(window->plusButton()->isVisible());
  std::vector<double> picked;
  for (const int x : {window->plotArea()->width() / 4, window->plotArea()->width() * 2 / 3}) {
    const QPoint pixel(x, window->plotArea()->height() / 3);
    picked.push_back(window->ValueAtPixel(pixel).value_or(0));
    QTest::mouseClick(window->plotArea(), Qt::LeftButton, {}, pixel);
  }
  ASSERT_NE(window->source().VisSequence, nullptr);
  EXPECT_EQ(window->source().VisSequence->Count(), 2);
  EXPECT_EQ(window->SequenceValues(), picked);
  ExpectDrawn(*window, regression().PredictedConfiguration(picked.back()), "the last frame");

  EXPECT_EQ(window->visValueEdit()->text(), FormatVisValue(picked.back()));
  EXPECT_EQ(ShownCaption(*window), FrameCaption(Caption(picked.back()), 2, 2));

  // "Save animation..." is in the File menu, as in the deformation windows.
  QMenu* fileMenu = nullptr;
  for (QAction* menu : window->menuBar()->actions())
    if (menu->menu() && menu->menu()->actions().contains(window->saveAnimationItem()))
      fileMenu = menu->menu();
  ASSERT_NE(fileMenu, nullptr);
  EXPECT_EQ(fileMenu->title(), QStringLiteral("&File"));
  EXPECT_EQ(window->saveAnimationItem()->objectName(), QStringLiteral("SaveAnimationMenu"));
  EXPECT_TRUE(window->saveAnimationItem()->isEnabled());
  const QString file = dir_.filePath(QStringLiteral("sweep.gif"));
  script_->fileNames.push_back(file);
  window->saveAnimationItem()->trigger();
  EXPECT_TRUE(test::ErrorBoxes().empty()) << test::ErrorBoxes().join('\n').toStdString();
  const test::GifFile gif = test::SlurpGif(file.toStdString());
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->ImageCount, kRegressionSweepFrames);
  // The sweep is the sequence now, from the smallest to the largest value.
  ASSERT_EQ(window->SequenceValues().size(), static_cast<size_t>(kRegressionSweepFrames));
  EXPECT_EQ(window->SequenceValues().front(), regression().smallest);
  EXPECT_EQ(window->SequenceValues().back(), regression().largest);
  ExpectDrawn(*window, regression().PredictedConfiguration(regression().largest), "the sweep");
  EXPECT_EQ(window->visValueEdit()->text(), FormatVisValue(regression().largest));
  EXPECT_EQ(ShownCaption(*window), FrameCaption(Caption(regression().largest),
                                                kRegressionSweepFrames, kRegressionSweepFrames));
}

// The value edit: typed values in the program's number format show the prediction at them (in
// sequence mode they add a frame); a text that is no number is reported and changes nothing; the
// edit shows the value shown, and nothing when none is.
TEST_F(RegressionWindowTest, TypedValuesShowThePredictionAtThem) {
  LoadAndAlign();
  RegressionWindow* window = Regress();
  ASSERT_NE(window, nullptr);
  QLineEdit* edit = window->visValueEdit();
  EXPECT_FALSE(edit->isVisible());
  window->pointsButton()->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), FormatVisValue(regression().mean));

  struct DecimalScope {
    char saved = DecimalChar();
    ~DecimalScope() { SetDecimalChar(saved); }
  } decimal;
  const double within =
      regression().smallest + 0.25 * (regression().largest - regression().smallest);
  const QString dot = QString::number(within, 'f', 6);
  const double typed = dot.toDouble();
  QString comma = dot;
  comma.replace(QLatin1Char('.'), QLatin1Char(','));
  const struct {
    char decimal;
    QString text;
    bool shown; // else refused with a message, or (empty) ignored
  } entries[] = {{'.', dot, true},
                 {'.', QStringLiteral("  ") + dot + QStringLiteral(" "), true},
                 {'.', comma, false},
                 {',', comma, true},
                 {',', dot, false},
                 {'.', QStringLiteral("heavy"), false},
                 {'.', QStringLiteral("1e999"), false},
                 {'.', QString(), false}};
  for (const auto& entry : entries) {
    SCOPED_TRACE(std::string(1, entry.decimal) + " \"" + entry.text.toStdString() + "\"");
    SetDecimalChar(entry.decimal);
    PickValueByClick(*window);
    const double before = window->VisValue();
    const Txy coefficients = *window->source().VisCoefficients;
    const QString caption = ShownCaption(*window);
    const size_t errors = script_->errors.size();
    TypeValue(*window, entry.text);
    if (entry.shown) {
      EXPECT_DOUBLE_EQ(window->VisValue(), typed);
      ExpectDrawn(*window, regression().PredictedConfiguration(window->VisValue()), "typed");
      EXPECT_EQ(ShownCaption(*window), Caption(window->VisValue()));
      EXPECT_EQ(edit->text(), FormatVisValue(window->VisValue()));
      EXPECT_EQ(script_->errors.size(), errors);
      continue;
    }
    EXPECT_EQ(script_->errors.size(), entry.text.isEmpty() ? errors : errors + 1);
    if (!entry.text.isEmpty()) {
      EXPECT_TRUE(script_->errors.back().contains(entry.text.trimmed()))
          << script_->errors.back().toStdString();
    }
    EXPECT_EQ(window->VisValue(), before);
    EXPECT_EQ(window->source().VisCoefficients->GetXY(2).x, coefficients.GetXY(2).x);
    EXPECT_EQ(ShownCaption(*window), caption);
  }
  SetDecimalChar('.');

  // Sequence mode starts with no value; each typed value is a frame, the edit shows the last.
  window->sequenceButton()->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->text(), QString());
  EXPECT_EQ(ShownCaption(*window), QString());
  TypeValue(*window, dot);
  ASSERT_NE(window->source().VisSequence, nullptr);
  EXPECT_EQ(window->SequenceValues(), std::vector<double>{typed});
  EXPECT_EQ(edit->text(), FormatVisValue(typed));
  EXPECT_EQ(ShownCaption(*window), FrameCaption(Caption(typed), 1, 1));
  ExpectDrawn(*window, regression().PredictedConfiguration(typed), "the typed frame");

  // Leaving the mode hides the edit and empties it.
  window->sequenceButton()->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(edit->text(), QString());
  EXPECT_EQ(window->deformationView(), nullptr);
}

} // namespace
} // namespace plexwarp
