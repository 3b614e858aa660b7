// The windows keep up with the analysis: a second regression shows in the Regression window, the
// report comes back from a minimised window, the options in force are in the status bar and the
// warp windows' captions, a button greyed out by an option says why, and the main window keeps
// its buttons at their size on a large window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "app/regression_dialog.h"
#include "gui_test_support.h"
#include "scripted_user_dialogs.h"
#include "services/form_scroll_area.h"
#include "window_lookup.h"
#include "windows/plot_area.h"

namespace plexwarp {
namespace {

const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");

class WindowsKeepUpTest : public ::testing::Test {
protected:
  WindowsKeepUpTest() : main_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    RegisterConsensusAndVarBEWindows();
    RegisterOrdinationWindows();
    test::ErrorBoxes().clear();
    main_.show();
  }
  ~WindowsKeepUpTest() override {
    for (const char* name : {"RegressionWindow", "RelativeWarpOrdF"})
      if (QWidget* window = FindForm(QLatin1String(name))) window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterPlotWindows();
  }

  QAction* Item(const char* name) const { return main_.findChild<QAction*>(QLatin1String(name)); }
  QPushButton* Button(const char* name) const {
    return main_.findChild<QPushButton*>(QLatin1String(name));
  }
  void Click(std::initializer_list<const char*> buttons) {
    for (const char* name : buttons)
      Button(name)->click();
  }
  void Load() {
    script_->fileNames.push_back(kGorilla);
    Click({"DataBtn"});
  }
  void Regress(bool residualWarps) {
    Item("RegressionMenu")->trigger();
    auto* dialog = main_.findChild<RegressionDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->residualWarpsCheck()->setChecked(residualWarps);
    dialog->OkCommand();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QString StatusLine() const {
    return main_.findChild<QLabel*>(QStringLiteral("OptionsInForceLabel"))->text();
  }

  QTemporaryDir dir_;
  testing::DialogScript script_;
  MainWindow main_;
};

TEST_F(WindowsKeepUpTest, ASecondRegressionShowsInTheRegressionWindow) {
  Load();
  Click({"ConsensusBtn"});
  Regress(false);
  const QPointer<QWidget> first = FindForm(QStringLiteral("RegressionWindow"));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  Regress(false);
  const QPointer<QWidget> second = FindForm(QStringLiteral("RegressionWindow"));
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isVisible());
  EXPECT_TRUE(first.isNull() || first == second);
  EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
}

TEST_F(WindowsKeepUpTest, TheResidualWarpsOptionEndsWithTheDataAndSaysWhyWhileOn) {
  Load();
  Click({"ConsensusBtn", "PartialWarpsBtn"});
  Regress(true);
  EXPECT_TRUE(main_.state().ResidualWarps());
  EXPECT_TRUE(Button("RelativeWarpsBtn")->isEnabled());
  EXPECT_TRUE(StatusLine().endsWith(QStringLiteral(", residuals of the regression")))
      << StatusLine().toStdString();

  // New groups free a pooled regression; here the regression goes with new data, and so does
  // the option: the relative warps of the new data can be computed.
  Load();
  Click({"ConsensusBtn", "PartialWarpsBtn"});
  EXPECT_FALSE(main_.state().ResidualWarps());
  EXPECT_TRUE(Button("RelativeWarpsBtn")->isEnabled());

  // While it is on without a regression, the greyed-out button says why, in its tooltip and in
  // the status bar.
  main_.state().SetResidualWarps(true);
  main_.UpdateControls();
  QPushButton* relative = Button("RelativeWarpsBtn");
  EXPECT_FALSE(relative->isEnabled());
  EXPECT_TRUE(relative->toolTip().contains(QStringLiteral("need the regression")))
      << relative->toolTip().toStdString();
  EXPECT_TRUE(relative->statusTip().contains(QStringLiteral("Options > Regression")));
}

TEST_F(WindowsKeepUpTest, TheOptionsInForceAreInTheStatusBarAndTheWarpCaptions) {
  Load();
  EXPECT_EQ(StatusLine(), QStringLiteral("Procrustes, unit centroid size, orthogonal projection; "
                                         "alpha = 0, uniform: complement"));
  // Alpha 0.5 and back: the uniform component stays "none", and the status bar says so.
  main_.ChangeAlpha(0.5);
  main_.ChangeAlpha(0);
  EXPECT_TRUE(StatusLine().endsWith(QStringLiteral("alpha = 0, uniform: none")))
      << StatusLine().toStdString();
  Click({"ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn", "PlotRelativeWarpsBtn"});
  QWidget* relative = FindForm(QStringLiteral("RelativeWarpOrdF"));
  ASSERT_NE(relative, nullptr);
  EXPECT_EQ(relative->windowTitle(),
            QStringLiteral("Relative warp ordination plot \u2014 alpha = 0, uniform: none"));
}

TEST_F(WindowsKeepUpTest, ViewReportBringsBackAMinimisedReport) {
  QWidget* report = main_.reportWindow();
  ASSERT_NE(report, nullptr);
  report->showMinimized();
  ASSERT_TRUE(report->windowState() & Qt::WindowMinimized);
  Item("ViewReportMenu")->trigger();
  EXPECT_TRUE(report->isVisible());
  EXPECT_FALSE(report->windowState() & Qt::WindowMinimized);
}

TEST_F(WindowsKeepUpTest, TheButtonsKeepTheirSizeOnALargeWindow) {
  Load();
  main_.adjustSize();
  QCoreApplication::processEvents();
  const int designed = Button("PlotConsensusBtn")->width();
  main_.resize(main_.width() * 3, main_.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(Button("PlotConsensusBtn")->width(), designed);
  // And it cannot be made smaller than its controls need.
  main_.resize(10, 10);
  QCoreApplication::processEvents();
  EXPECT_GE(main_.width(), main_.minimumSizeHint().width());
  EXPECT_GE(Button("PlotConsensusBtn")->width(),
            Button("PlotConsensusBtn")->minimumSizeHint().width());
}

// Switching the decimal character repaints the open plots at once, not at their next resize.
TEST_F(WindowsKeepUpTest, TheDecimalCharacterRepaintsTheOpenPlots) {
  Load();
  Click({"ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn", "PlotRelativeWarpsBtn"});
  QWidget* window = FindForm(QStringLiteral("RelativeWarpOrdF"));
  ASSERT_NE(window, nullptr);
  auto* area = window->findChild<PlotArea*>();
  ASSERT_NE(area, nullptr);
  QCoreApplication::processEvents();
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  area->installEventFilter(&counter);
  QAction* comma = nullptr;
  for (QAction* item : main_.findChildren<QAction*>())
    if (item->text() == QStringLiteral(",") && item->isCheckable()) comma = item;
  ASSERT_NE(comma, nullptr);
  comma->trigger();
  QCoreApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  area->removeEventFilter(&counter);
}

// The Regression and Groups dialogs keep their form in a scroll area no taller than the screen
// leaves room for (a small screen, a large scale factor), and their buttons outside it, in sight.
TEST_F(WindowsKeepUpTest, DialogFormsScrollOnASmallScreenAndTheirButtonsStayInSight) {
  Load();
  Click({"ConsensusBtn"});
  for (const char* menu : {"RegressionMenu", "GroupsMenu"}) {
    Item(menu)->trigger();
    QDialog* dialog = nullptr;
    for (QDialog* child : main_.findChildren<QDialog*>())
      if (child->isVisible()) dialog = child;
    ASSERT_NE(dialog, nullptr) << menu;
    auto* area = dialog->findChild<FormScrollArea*>();
    ASSERT_NE(area, nullptr) << menu;
    const QSize room = FormScrollArea::RoomOn(dialog->screen()->availableGeometry().size());
    EXPECT_LE(area->minimumSizeHint().height(), room.height()) << menu;
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKBtn"));
    ASSERT_NE(ok, nullptr) << menu;
    EXPECT_FALSE(area->isAncestorOf(ok)) << menu;
    EXPECT_TRUE(dialog->rect().contains(QRect(ok->mapTo(dialog, QPoint(0, 0)), ok->size())))
        << menu;
    // Every control of the form is in the scroll area.
    for (QWidget* control : dialog->findChildren<QComboBox*>())
      EXPECT_TRUE(area->isAncestorOf(control)) << menu;
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

} // namespace
} // namespace plexwarp
