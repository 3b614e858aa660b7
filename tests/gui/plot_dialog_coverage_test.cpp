// Every item of the menus of the plot windows (the consensus, ln variance vs ln bending energy,
// ordination, regression and deformation windows), the right click on their plots and the buttons
// of the ordination windows' tool panels are used once, in a state where they are enabled, and what
// they opened is compared with a table (dialog_walk.h). An item that is not in the table must
// open nothing. The commands that fail easily (a picture or matrix name of an unknown type, a
// print without a printer, a typed point that is no number) show their error boxes.
#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "dialog_walk.h"
#include "gui_test_support.h"
#include "window_lookup.h"
#include "windows/deformation_window.h"
#include "windows/ordination_window.h"
#include "windows/regression_window.h"
#include "windows/relative_warp_ordination_window.h"

namespace plexwarp {
namespace {

const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");

// How each plot window is reached from the main window.
struct PlotWindowWay {
  const char* button;     // the main window's display button
  const char* objectName; // the window's name
};
const PlotWindowWay kConsensus = {"PlotConsensusBtn", "ConsensusF"};
const PlotWindowWay kVarBE = {"ln_Var_vs_BE_btn", "PlotVarBEF"};
const PlotWindowWay kPartialOrd = {"PlotPartialWarpsBtn", "PartialWarpOrdF"};
const PlotWindowWay kRelativeOrd = {"PlotRelativeWarpsBtn", "RelativeWarpOrdF"};
const PlotWindowWay kRegression = {"RegressionBtn", "RegressionWindow"};

const QStringList kReport = {QStringLiteral("window: Report listing")};
const QStringList kHelp = {QStringLiteral("window: Plexwarp help")};
const QStringList kAbout = {QStringLiteral("information: About")};
const QStringList kSavePicture = {QStringLiteral("save: Save picture as")};
const QStringList kPrint = {QStringLiteral("print")};

// What was opened, as one line for the messages of a failed check.
std::string Joined(const QStringList& opened) {
  return opened.join(QStringLiteral(" | ")).toStdString();
}

QStringList Save(const char* title) {
  return {QStringLiteral("save: ") + QLatin1String(title)};
}

QStringList Window(const char* title) {
  return {QStringLiteral("window: ") + QLatin1String(title)};
}

// eXit and the Close buttons close the window; "Save animation..." of the deformation windows
// has a test of its own.
const std::set<QString> kSkipped = {QStringLiteral("File/eXit"),
                                    QStringLiteral("File/Save animation...")};

class PlotDialogCoverageTest : public ::testing::Test {
protected:
  PlotDialogCoverageTest() : main_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    RegisterConsensusAndVarBEWindows();
    RegisterOrdinationWindows();
    test::ErrorBoxes().clear();
    walk_->printers = true;
    walk_->fileNames.push_back(kGorilla);
    for (const char* name : {"DataBtn", "ConsensusBtn", "PartialWarpsBtn", "RelativeWarpsBtn"})
      main_.findChild<QPushButton*>(QLatin1String(name))->click();
    EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  }
  ~PlotDialogCoverageTest() override {
    for (const PlotWindowWay& way : {kConsensus, kVarBE, kPartialOrd, kRelativeOrd, kRegression})
      if (QWidget* window = FindForm(QLatin1String(way.objectName))) window->close();
    UnregisterPlotWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != &main_) widget->hide();
  }

  // Opens the window through the main window's display button and waits for its first paint.
  template <typename Window = PlotWindow> Window* Open(const PlotWindowWay& way) {
    main_.findChild<QPushButton*>(QLatin1String(way.button))->click();
    auto* window = qobject_cast<Window*>(FindForm(QLatin1String(way.objectName)));
    if (!window) {
      ADD_FAILURE() << way.objectName << " did not open";
      return nullptr;
    }
    window->resize(640, 520);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    return window;
  }

  // The deformation window of an ordination window in point mode.
  DeformationWindow* OpenDeformation(const PlotWindowWay& ordination, const char* objectName) {
    auto* window = Open<OrdinationWindow>(ordination);
    if (!window) return nullptr;
    window->pointsButton()->click();
    auto* deformation = qobject_cast<DeformationWindow*>(FindForm(QLatin1String(objectName)));
    if (!deformation) {
      ADD_FAILURE() << objectName << " did not open";
      return nullptr;
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(deformation));
    QCoreApplication::processEvents();
    return deformation;
  }

  // What every plot window's File, Options and Help menus open, and what its plot's right
  // click opens: its options window.
  static std::map<QString, QStringList> Common(const char* optionsTitle, const char* aboutItem) {
    return {{QStringLiteral("File/Save plot..."), kSavePicture},
            {QStringLiteral("File/Print plot..."), kPrint},
            {QStringLiteral("Options/Options ..."), Window(optionsTitle)},
            {QStringLiteral("Help/Contents"), kHelp},
            {QLatin1String(aboutItem), kAbout}};
  }

  void WalkMenus(PlotWindow& window, std::map<QString, QStringList> expected,
                 const char* optionsTitle) {
    walk_.Walk(testing::MenuItems(window), expected, kSkipped);
    EXPECT_EQ(Joined(RightClick(window)), Joined(Window(optionsTitle))) << "right click";
    EXPECT_TRUE(window.isVisible());
  }

  QStringList RightClick(PlotWindow& window) {
    return walk_.Choose([&window] { QTest::mouseClick(window.plotArea(), Qt::RightButton); });
  }

  QStringList Click(QAbstractButton* button) {
    return walk_.Choose([button] { button->click(); });
  }

  // The tool panel of an ordination window: each mode button opens the deformation window
  // (which stays up while the mode lasts) and closes it again; what is picked meanwhile opens
  // nothing more. A typed point that is no number is reported.
  void WalkToolPanel(OrdinationWindow& window, const QStringList& deformation) {
    const auto keepUp = [&window] {
      if (DeformationView* view = window.deformationView()) view->widget()->show();
    };
    EXPECT_EQ(Joined(Click(window.pointsButton())), Joined(deformation)) << "point mode";
    keepUp();
    QLineEdit* edit = window.visPointEdit();
    EXPECT_EQ(Joined(walk_.Choose([edit] {
                edit->setText(QStringLiteral("a,1"));
                QTest::keyClick(edit, Qt::Key_Return);
              })),
              "error: Plexwarp")
        << "a typed point that is no number";
    if (auto* relative = qobject_cast<RelativeWarpOrdinationWindow*>(&window)) {
      EXPECT_EQ(Joined(Click(relative->plusButton())), "") << "+";
      EXPECT_EQ(Joined(Click(relative->minusButton())), "") << "-";
    }
    EXPECT_EQ(Joined(Click(window.pointsButton())), "") << "point mode ends";
    EXPECT_EQ(window.deformationView(), nullptr);

    EXPECT_EQ(Joined(Click(window.sequenceButton())), Joined(deformation)) << "sequence mode";
    keepUp();
    QWidget* area = window.plotArea();
    EXPECT_EQ(Joined(walk_.Choose(
                  [area] { QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center()); })),
              "")
        << "a point of the sequence";
    EXPECT_EQ(Joined(Click(window.sequenceButton())), "") << "sequence mode ends";
    EXPECT_EQ(window.deformationView(), nullptr);
  }

  // Chooses the item with the save dialog answered by fileName.
  QStringList ChooseAnswered(QMainWindow& window, const QString& path, const QString& fileName) {
    walk_->fileNames.push_back(fileName);
    return walk_.Choose(testing::ItemAt(testing::MenuItems(window), path));
  }

  QTemporaryDir dir_;
  testing::DialogWalk walk_;
  MainWindow main_;
};

TEST_F(PlotDialogCoverageTest, TheConsensusWindow) {
  PlotWindow* window = Open(kConsensus);
  ASSERT_NE(window, nullptr);
  auto expected = Common("Consensus plot options", "Help/About...");
  expected.insert({{"File/Save/Save consensus...", Save("Save consensus configuration")},
                   {"File/Save/Save aligned...", Save("Save aligned data")},
                   {"File/View report...", kReport}});
  WalkMenus(*window, expected, "Consensus plot options");
}

TEST_F(PlotDialogCoverageTest, TheLnVarianceVsLnBendingEnergyWindow) {
  PlotWindow* window = Open(kVarBE);
  ASSERT_NE(window, nullptr);
  auto expected = Common("ln(Var) vs. ln(BE) plot options", "Help/About");
  expected.insert(
      {{"File/Save/Save ln Var PW...", Save("Save log variance of partial warps vector")},
       {"File/Save/Save lnBE ...", Save("Save log bending energy vector")},
       {"File/View report...", kReport}});
  WalkMenus(*window, expected, "ln(Var) vs. ln(BE) plot options");
}

// The ordination windows' group shape items, which need groups (the identifiers' sexes).
const std::map<QString, QStringList> kGroupShapeItems = {
    {QStringLiteral("Options/Difference of means..."),
     {QStringLiteral("modal: Difference of means")}},
    {QStringLiteral("Options/Sequence of means..."), {QStringLiteral("modal: Sequence of means")}}};

TEST_F(PlotDialogCoverageTest, ThePartialWarpOrdinationWindow) {
  ASSERT_TRUE(main_.AssignGroups(GroupSource{}));
  auto* window = Open<OrdinationWindow>(kPartialOrd);
  ASSERT_NE(window, nullptr);
  auto expected = Common("Partial warp ordination plot options", "Help/About");
  expected.insert({{"File/Save/Save principal warps...", Save("Save principal warps matrix")},
                   {"File/Save/Save weight matrix", Save("Save weight matrix")},
                   {"File/Save/Save scores as CSV...", Save("Save partial warp scores as CSV")},
                   {"File/View report...", kReport}});
  expected.insert(kGroupShapeItems.begin(), kGroupShapeItems.end());
  WalkMenus(*window, expected, "Partial warp ordination plot options");
  WalkToolPanel(*window, Window("Partial warp visualization plot"));
}

TEST_F(PlotDialogCoverageTest, TheRelativeWarpOrdinationWindow) {
  ASSERT_TRUE(main_.AssignGroups(GroupSource{}));
  auto* window = Open<OrdinationWindow>(kRelativeOrd);
  ASSERT_NE(window, nullptr);
  auto expected = Common("Relative warp ordination plot options", "Help/About");
  expected.insert({{"File/Save/Save scores...", Save("Save relative warp scores matrix")},
                   {"File/Save/Save R''t ...", Save("Save R't matrix")},
                   {"File/Save/Save scores as CSV...", Save("Save relative warp scores as CSV")},
                   {"File/View report", kReport}});
  expected.insert(kGroupShapeItems.begin(), kGroupShapeItems.end());
  WalkMenus(*window, expected, "Relative warp ordination plot options");
  WalkToolPanel(*window, Window("Relative warp visualization plot"));
}

TEST_F(PlotDialogCoverageTest, TheRegressionWindow) {
  ASSERT_TRUE(main_.AssignGroups(GroupSource{}));
  // The regression opens its window.
  ASSERT_TRUE(main_.RegressCommand(RegressionVariable{}, false, GroupTestOptions{0, 1}, false));
  auto* window = Open<RegressionWindow>(kRegression);
  ASSERT_NE(window, nullptr);
  // The regression showed the report with its table.
  main_.reportWindow()->hide();
  const QStringList deformation = Window("Regression visualization plot");
  auto expected = Common("Regression plot options", "Help/About");
  expected.insert({{"File/Save/Save scores as CSV...", Save("Save regression scores as CSV")},
                   {"File/View report...", kReport}});
  WalkMenus(*window, expected, "Regression plot options");
  if (DeformationView* view = window->deformationView()) view->CloseView();

  // Each mode button opens the deformation window and closes it again; a click meanwhile and
  // "+" and "-" open nothing more.
  EXPECT_EQ(Joined(Click(window->pointsButton())), Joined(deformation)) << "point mode";
  const auto keepUp = [window] {
    if (DeformationView* view = window->deformationView()) view->widget()->show();
  };
  keepUp();
  EXPECT_EQ(Joined(Click(window->plusButton())), "") << "+";
  EXPECT_EQ(Joined(Click(window->minusButton())), "") << "-";
  EXPECT_EQ(Joined(Click(window->pointsButton())), "") << "point mode ends";
  EXPECT_EQ(window->deformationView(), nullptr);
  EXPECT_EQ(Joined(Click(window->sequenceButton())), Joined(deformation)) << "sequence mode";
  keepUp();
  QWidget* area = window->plotArea();
  EXPECT_EQ(Joined(walk_.Choose(
                [area] { QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center()); })),
            "")
      << "a value of the sequence";
  EXPECT_EQ(Joined(Click(window->sequenceButton())), "") << "sequence mode ends";
  EXPECT_EQ(window->deformationView(), nullptr);
}

TEST_F(PlotDialogCoverageTest, TheDeformationWindows) {
  const struct {
    PlotWindowWay ordination;
    const char* name;
    const char* optionsTitle;
    std::map<QString, QStringList> own;
  } cases[] = {
      {kPartialOrd, "PartialWarpVisF", "Partial warp visualization plot options", {}},
      {kRelativeOrd,
       "RelativeWarpVisF",
       "Relative warp visualization plot options",
       {{"File/Save estimate...", Save("Save estimated specimen as")},
        {"File/View report...", kReport}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeformationWindow* window = OpenDeformation(c.ordination, c.name);
    ASSERT_NE(window, nullptr);
    auto expected = Common(c.optionsTitle, "Help/About...");
    expected.insert(c.own.begin(), c.own.end());
    WalkMenus(*window, expected, c.optionsTitle);
  }
}

// The commands that fail on a name of an unknown type show the error box with the program's
// name as its title, and the print without a printer says so in the same way.
TEST_F(PlotDialogCoverageTest, FailingCommandsShowTheErrorBox) {
  const QString unknown = dir_.filePath(QStringLiteral("result.xyz"));
  const char* picture = "Save picture as";
  const struct {
    PlotWindowWay way;
    const char* deformation; // the deformation window of the ordination window, or null
    std::vector<std::pair<const char*, const char*>> saves; // item, save dialog's title
  } cases[] = {
      {kConsensus,
       nullptr,
       {{"File/Save plot...", picture},
        {"File/Save/Save consensus...", "Save consensus configuration"}}},
      {kVarBE,
       nullptr,
       {{"File/Save plot...", picture},
        {"File/Save/Save ln Var PW...", "Save log variance of partial warps vector"}}},
      {kPartialOrd,
       nullptr,
       {{"File/Save plot...", picture},
        {"File/Save/Save weight matrix", "Save weight matrix"},
        {"File/Save/Save scores as CSV...", "Save partial warp scores as CSV"}}},
      {kRelativeOrd,
       nullptr,
       {{"File/Save plot...", picture},
        {"File/Save/Save scores...", "Save relative warp scores matrix"},
        {"File/Save/Save scores as CSV...", "Save relative warp scores as CSV"}}},
      {kPartialOrd, "PartialWarpVisF", {{"File/Save plot...", picture}}},
      {kRelativeOrd,
       "RelativeWarpVisF",
       {{"File/Save plot...", picture}, {"File/Save estimate...", "Save estimated specimen as"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deformation ? c.deformation : c.way.objectName);
    PlotWindow* window = c.deformation ? OpenDeformation(c.way, c.deformation) : Open(c.way);
    ASSERT_NE(window, nullptr);
    const std::string error = "error: Plexwarp";
    for (const auto& [path, title] : c.saves)
      EXPECT_EQ(Joined(ChooseAnswered(*window, QLatin1String(path), unknown)),
                Joined(Save(title)) + " | " + error)
          << path;
    EXPECT_FALSE(QFileInfo::exists(unknown));

    walk_->printers = false;
    EXPECT_EQ(Joined(walk_.Choose(testing::ItemAt(testing::MenuItems(*window),
                                                  QStringLiteral("File/Print plot...")))),
              error)
        << "print without a printer";
    walk_->printers = true;
    window->close();
    if (c.deformation) FindForm(QLatin1String(c.way.objectName))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The print dialog is the scripted user's: answered with a PDF file, the page is printed there.
TEST_F(PlotDialogCoverageTest, TheAnsweredPrintDialogPrintsThePage) {
  PlotWindow* window = Open(kConsensus);
  ASSERT_NE(window, nullptr);
  const QString pdf = dir_.filePath(QStringLiteral("page.pdf"));
  walk_->printFiles.push_back(pdf);
  EXPECT_EQ(Joined(walk_.Choose(testing::ItemAt(testing::MenuItems(*window),
                                                QStringLiteral("File/Print plot...")))),
            Joined(kPrint));
  EXPECT_TRUE(test::ReadBytes(pdf).startsWith("%PDF"));
}

// Each file dialog of the plot windows, the real one, read as the user sees it: the picture
// types one by one, the result files with their own.
TEST_F(PlotDialogCoverageTest, EveryFileDialogOffersItsTypesAsPeopleReadThem) {
  walk_->realFileDialogs = true;
  const char* picture = "Save picture as";
  const QStringList pictures = {"BMP files (*.bmp)", "EMF files (*.emf)", "PNG files (*.png)",
                                "SVG files (*.svg)", "PDF files (*.pdf)"};
  const QStringList matrix = {"Data files (*.tbl)", "Matlab files (*.m)"};
  const QStringList configuration = {"Data files (*.lmk *.tbl)", "Matlab files (*.m)"};
  const QStringList csv = {"CSV files (*.csv)"};
  const struct {
    PlotWindowWay way;
    const char* deformation; // the deformation window of the ordination window, or null
    std::vector<testing::FileCommand> commands;
  } cases[] = {
      {kConsensus,
       nullptr,
       {{"File/Save plot...", picture, pictures},
        {"File/Save/Save consensus...", "Save consensus configuration", configuration},
        {"File/Save/Save aligned...",
         "Save aligned data",
         {"LMK files (*.lmk)", "TBL files (*.tbl)", "Matlab files (*.m)"}}}},
      {kVarBE,
       nullptr,
       {{"File/Save plot...", picture, pictures},
        {"File/Save/Save ln Var PW...", "Save log variance of partial warps vector", matrix},
        {"File/Save/Save lnBE ...", "Save log bending energy vector", matrix}}},
      {kPartialOrd,
       nullptr,
       {{"File/Save plot...", picture, pictures},
        {"File/Save/Save principal warps...", "Save principal warps matrix", matrix},
        {"File/Save/Save weight matrix", "Save weight matrix", matrix},
        {"File/Save/Save scores as CSV...", "Save partial warp scores as CSV", csv}}},
      {kRelativeOrd,
       nullptr,
       {{"File/Save plot...", picture, pictures},
        {"File/Save/Save scores...", "Save relative warp scores matrix", matrix},
        {"File/Save/Save R''t ...", "Save R't matrix", matrix},
        {"File/Save/Save scores as CSV...", "Save relative warp scores as CSV", csv}}},
      {kPartialOrd, "PartialWarpVisF", {{"File/Save plot...", picture, pictures}}},
      {kRelativeOrd,
       "RelativeWarpVisF",
       {{"File/Save plot...", picture, pictures},
        {"File/Save estimate...", "Save estimated specimen as", configuration},
        {"File/Save animation...",
         "Save animation as",
         {"Animated GIF (*.gif)", "PNG frames (*.png)"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deformation ? c.deformation : c.way.objectName);
    PlotWindow* window = c.deformation ? OpenDeformation(c.way, c.deformation) : Open(c.way);
    ASSERT_NE(window, nullptr);
    for (const testing::FileCommand& command : c.commands) {
      QAction* item = testing::ItemAt(testing::MenuItems(*window), QLatin1String(command.item));
      ASSERT_TRUE(item && item->isEnabled()) << command.item;
      walk_.ExpectFileDialog([item] { item->trigger(); }, command);
    }
    window->close();
    if (c.deformation) FindForm(QLatin1String(c.way.objectName))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

} // namespace
} // namespace plexwarp
