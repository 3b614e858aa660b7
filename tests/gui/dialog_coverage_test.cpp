// Every item of the menus of the main window and of the report window (and of the report
// window's tool bars) is chosen once, in a state where it is enabled, and what it opened is
// compared with a table (dialog_walk.h). An item that is not in the table must open nothing.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "app/main_window.h"
#include "app/plot_window_registry.h"
#include "core/number_format.h"
#include "dialog_walk.h"
#include "gui_test_support.h"

namespace plexwarp {
namespace {

// The sample data file that each analysis loads; it is a fixture path, so the tests never depend
// on the working directory.
const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");
// The main window's title, which is also the title its information boxes carry, as the
// "information:" entries of the table below expect.
const QString kMainTitle = QStringLiteral("Plexwarp ver. 1.75 64 bits");
// The report window's title, expected both when it appears as a new window and as the title of its
// unsaved-changes question.
const QString kReportTitle = QStringLiteral("Report listing");

using testing::FileCommand;
using testing::MenuItem;
using testing::MenuItems;
using testing::ToolBarItems;

// Members are built in declaration order. dir_ exists before window_ needs its path, and walk_
// installs the recording dialogs before the main window is built. The same order, reversed,
// destroys window_ before walk_ puts the previous dialogs back.
class DialogCoverageTest : public ::testing::Test {
protected:
  // The window keeps its settings in a fresh temporary directory. The shared list of error boxes
  // is emptied, so only this test's error boxes are counted.
  DialogCoverageTest() : window_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    test::ErrorBoxes().clear();
  }
  // Windows that a walk left open (help, report, about) are hidden so they are not still showing
  // when the next test starts. The decimal character saved when the fixture was built is put back.
  ~DialogCoverageTest() override {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != &window_) widget->hide();
    SetDecimalChar(decimal_);
  }

  // The whole analysis of the gorilla sample, so that every result can be saved.
  void Analyse() {
    // The three analysis steps are triggered by object name, in this order, after loading.
    // findChild returns null and the test crashes if a name is missing.
    Load();
    for (const char* step : {"ConsensusMenu", "PartialWarpsMenu", "RelativeWarpsMenu"})
      window_.findChild<QAction*>(QLatin1String(step))->trigger();
    // Forgets the requests made while loading and analysing, so only what the walk opens is
    // recorded.
    dialogs_->asked.clear();
    // Any error box from the analysis stops the test at once, and its messages are printed one per
    // line.
    ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  }

  // The name is queued before the open item is triggered, so it is ready when the open request
  // comes.
  void Load() {
    dialogs_->fileNames.push_back(kGorilla);
    window_.findChild<QAction*>(QStringLiteral("OpenDataMenu"))->trigger();
  }

  QStringList Choose(QAction* action) { return walk_.Choose(action); }
  void Walk(const std::vector<MenuItem>& items, const std::map<QString, QStringList>& expected,
            const std::set<QString>& skipped) {
    walk_.Walk(items, expected, skipped);
  }

  QTemporaryDir dir_;
  testing::DialogWalk walk_;
  // Points into walk_, which is declared, and so built, before this member.
  testing::RecordingDialogs* dialogs_ = &walk_.dialogs();
  MainWindow window_;
  // Read after window_ has been built, because it is declared last.
  char decimal_ = DecimalChar();
};

// The plot windows and their dialogs have tests of their own; eXit closes the window.
const std::set<QString> kMainSkipped = {
    QStringLiteral("Actions/Plot consensus..."), QStringLiteral("Actions/Plot partial warps..."),
    QStringLiteral("Actions/Plot relative warps..."), QStringLiteral("File/eXit")};

TEST_F(DialogCoverageTest, EveryDialogOfTheMainWindowsMenus) {
  // Without a loaded and analysed sample, most of the Save items would be disabled and the walk
  // would skip them.
  Analyse();
  // A regression, so that its saves are offered.
  window_.state().Regress(RegressionVariable{}, false, GroupTestOptions{0, 1}, WorkPump::None());
  // The menu items follow the new state only after this call; Walk skips items that are still
  // disabled.
  window_.UpdateControls();
  // Builds one expected entry; for example, save("Save weight matrix") gives {"save: Save weight
  // matrix"}.
  const auto save = [](const char* title) {
    return QStringList{QStringLiteral("save: ") + QLatin1String(title)};
  };
  // The titles are compared exactly as the application shows them. Any enabled item missing from
  // this table must open nothing, and every entry here must be found enabled.
  const std::map<QString, QStringList> expected = {
      {"File/Open data file...", {"open: Data file"}},
      {"File/Open link file ...", {"open: Link file"}},
      {"File/View report...", {"window: " + kReportTitle}},
      {"File/Save/Consensus ...", save("Save Concensus")},
      {"File/Save/Procrustes Aligned specimens...", save("Save aligned data")},
      {"File/Save/Boas aligned specimens", save("Save Boas aligned data")},
      {"File/Save/Bending energy matrix ...", save("Save Bending Energy matrix")},
      {"File/Save/Principal warps matrix ...", save("Save principal warps matrix")},
      {"File/Save/Centroid size", save("Save centroid size values")},
      {"File/Save/U matrix...", save("Save uniform definition matrix")},
      {"File/Save/Weight matrix...", save("Save weight matrix")},
      {"File/Save/Just uniform component...", save("Save uniform matrix")},
      {"File/Save/Relative warp scores matrix...", save("Save relative warp scores matrix")},
      {"File/Save/R'' matrix ...", save("Save R't matrix")},
      {"File/Save/Eigenvectors matrix ...", save("Save eigenvectors matrix")},
      {"File/Save/Regression coefficients...", save("Save regression coefficients")},
      {"File/Save/Predicted shape at the smallest value...",
       save("Save predicted shape at the smallest value")},
      {"File/Save/Predicted shape at the largest value...",
       save("Save predicted shape at the largest value")},
      {"File/Save/Regression residuals...", save("Save regression residuals")},
      {"Options/Alpha...", {"window: Alpha"}},
      {"Options/Groups ...", {"modal: Groups"}},
      {"Options/Regression ...", {"modal: Regression"}},
      {"Options/Uniform component/Bookstein96", {"information: " + kMainTitle}},
      {"Options/Windows style ...", {"modal: Window styles"}},
      {"Help/Contents", {"window: Plexwarp help"}},
      {"Help/Corvid www site", {"information: " + kMainTitle}},
      {"Help/About...", {"window: About"}},
  };
  // Walk fails for each table entry it did not choose, so a missing or disabled item is caught
  // too.
  Walk(MenuItems(window_), expected, kMainSkipped);

  // The landmark selection and the sliders file are offered only before the consensus.
  dialogs_->fileNames.push_back(kGorilla);
  // Loading the sample again takes the state back to before the consensus, where these two items
  // are enabled again.
  window_.findChild<QAction*>(QStringLiteral("OpenDataMenu"))->trigger();
  EXPECT_EQ(Choose(window_.findChild<QAction*>(QStringLiteral("SelectLandmarksMenu"))),
            QStringList({"window: Select landmarks"}));
  EXPECT_EQ(Choose(window_.findChild<QAction*>(QStringLiteral("OpenslidersfileMenu"))),
            QStringList({"open: Sliders file"}));
}

// The error box, reached from the menus through a file that cannot be read.
TEST_F(DialogCoverageTest, AFileThatCannotBeLoadedShowsTheErrorBox) {
  // A name whose file does not exist, queued as the answer to the open request.
  dialogs_->fileNames.push_back(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/missing.lmk"));
  // Choose lists the dialog requests first and the error boxes after them, each error box by the
  // first line of its message only.
  EXPECT_EQ(Choose(window_.findChild<QAction*>(QStringLiteral("OpenDataMenu"))),
            QStringList({"open: Data file", "error box: Cannot open file " PLEXWARP_FIXTURE_DIR
                                            "/samples/missing.lmk: No such file or directory"}));
}

TEST_F(DialogCoverageTest, EveryDialogOfTheReportWindow) {
  Analyse();
  // The cast fails, and the test stops, if the report window is not a QMainWindow.
  auto* report = qobject_cast<QMainWindow*>(window_.reportWindow());
  ASSERT_NE(report, nullptr);
  // Shown before the walk, so Choose counts it as already visible and never reports or hides it as
  // a new window.
  report->show();
  // With a printer installed, "Print..." asks for it (without one it says so: see the report
  // window's own tests).
  dialogs_->printers = true;
  const QStringList saveListing = {QStringLiteral("save: Save listing file")};
  const std::map<QString, QStringList> menus = {
      {"File/Open TXT file ...", {"open: Open TXT file"}},
      {"File/Open RT file ...", {"open: Open RT file"}},
      {"File/Save TXT file ...", saveListing},
      {"File/Save RT file ...", saveListing},
      {"File/Print...", {"print"}},
      {"File/Export to PDF ...", saveListing},
      {"Help/Contents", {"window: Plexwarp help"}},
      {"Help/About...", {"modal: About"}},
  };
  // The editing items open nothing; they are left out because an edited report makes the open
  // commands ask first (that question is checked at the end).
  const std::set<QString> editing = {
      QStringLiteral("Edit/Select all"), QStringLiteral("Edit/Cut"),
      QStringLiteral("Edit/Copy"),       QStringLiteral("Edit/Paste"),
      QStringLiteral("[tool bar]/Cut"),  QStringLiteral("[tool bar]/Paste"),
      QStringLiteral("[tool bar]/Undo"), QStringLiteral("[tool bar]/Redo")};
  std::set<QString> skipped = editing;
  skipped.insert(QStringLiteral("File/Exit"));
  // Exit is skipped because it would close the window whose items are being walked.
  Walk(MenuItems(*report), menus, skipped);
  // Checks that none of the walked items hid the report window.
  ASSERT_TRUE(report->isVisible());

  const std::map<QString, QStringList> toolBars = {
      {"[tool bar]/Open ...", {"open: Open"}},
      {"[tool bar]/Save ...", saveListing},
      {"[tool bar]/Insert picture ...", {"open: Insert picture"}},
      {"[tool bar]/Insert special character ...", {"modal: Insert special character"}},
      {"[tool bar]/Text colour ...", {"colour: Text colour"}},
      {"[tool bar]/Background colour ...", {"colour: Background colour"}},
      {"[tool bar]/Insert hyperlink ...", {"text: Insert hyperlink"}},
  };
  // The tool bar walk leaves out the same editing actions, so the report is still unedited here.
  Walk(ToolBarItems(*report), toolBars, editing);

  // An edited report is not given up without a question.
  report->findChild<QTextEdit*>(QStringLiteral("Editor"))->insertPlainText(QStringLiteral("x"));
  // Only the item with this exact path is chosen; the other items are passed over.
  for (const MenuItem& item : MenuItems(*report)) {
    if (item.path == QStringLiteral("File/Open TXT file ...")) {
      // After the edit, opening a file only asks the question; the open request itself is expected
      // not to come yet.
      EXPECT_EQ(Choose(item.action), QStringList({"question: " + kReportTitle}));
    }
  }
}

// Each file dialog of the main and the report window, the real one, read as the user sees it.
TEST_F(DialogCoverageTest, EveryFileDialogOffersItsTypesAsPeopleReadThem) {
  const QStringList tbl = {"TBL files (*.tbl)"};
  // Sliders can be loaded until the consensus only.
  Load();
  // With this set, the real QFileDialog comes up and is recorded in seenFileDialogs.
  dialogs_->realFileDialogs = true;
  walk_.ExpectFileDialog(
      [this] { window_.findChild<QAction*>(QStringLiteral("OpenslidersfileMenu"))->trigger(); },
      {"File/Open sliders file ...", "Sliders file", tbl});
  // Switched off for Analyse, whose loading uses the queued file name.
  dialogs_->realFileDialogs = false;
  Analyse();
  dialogs_->realFileDialogs = true;
  const QStringList matrix = {"TBL files (*.tbl)", "MATLAB files (*.m)", "CSV files (*.csv)"};
  const QStringList aligned = {"LMK files (*.lmk)", "TBL files (*.tbl)", "Matlab files (*.m)"};
  const QStringList rtfTxt = {"RT files (*.rtf)", "TXT files (*.txt)"};
  // "[ReferenceBtn]" is no menu item; it stands for the reference button of the main window, which
  // is clicked instead of triggered.
  const std::vector<FileCommand> mainCommands = {
      {"File/Open data file...",
       "Data file",
       {"LMK files (*.lmk *.tps)", "TBL files (*.tbl *.nts)"}},
      {"File/Open link file ...", "Link file", tbl},
      {"[ReferenceBtn]", "Reference file", {"LMK files (*.lmk)"}},
      {"File/Save/Consensus ...",
       "Save Concensus",
       {"Data files (*.lmk *.tbl)", "Matlab files (*.m)"}},
      {"File/Save/Procrustes Aligned specimens...", "Save aligned data", aligned},
      {"File/Save/Boas aligned specimens", "Save Boas aligned data", aligned},
      {"File/Save/Bending energy matrix ...", "Save Bending Energy matrix", matrix},
      {"File/Save/Principal warps matrix ...", "Save principal warps matrix", matrix},
      {"File/Save/Centroid size", "Save centroid size values", matrix},
      {"File/Save/U matrix...", "Save uniform definition matrix", matrix},
      {"File/Save/Weight matrix...", "Save weight matrix", matrix},
      {"File/Save/Just uniform component...",
       "Save uniform matrix",
       {"TBL files (*.tbl)", "MATLAB files (*.m)"}},
      {"File/Save/Relative warp scores matrix...", "Save relative warp scores matrix", matrix},
      {"File/Save/R'' matrix ...", "Save R't matrix", matrix},
      {"File/Save/Eigenvectors matrix ...", "Save eigenvectors matrix", matrix},
  };
  auto* report = qobject_cast<QMainWindow*>(window_.reportWindow());
  ASSERT_NE(report, nullptr);
  const std::vector<FileCommand> reportCommands = {
      {"File/Open TXT file ...", "Open TXT file", {"TXT files (*.txt)"}},
      {"File/Open RT file ...", "Open RT file", {"RT files (*.rtf)"}},
      {"File/Save TXT file ...", "Save listing file", {"TXT files (*.txt)"}},
      {"File/Save RT file ...", "Save listing file", {"RT files (*.rtf)"}},
      {"File/Export to PDF ...", "Save listing file", {"PDF files (*.pdf)"}},
      {"[tool bar]/Open ...", "Open", rtfTxt},
      {"[tool bar]/Save ...", "Save listing file", rtfTxt},
      {"[tool bar]/Insert picture ...",
       "Insert picture",
       {"Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"}},
  };
  // Menu and tool bar items are put in one list, so ItemAt can find the report commands of both by
  // path.
  std::vector<MenuItem> reportItems = MenuItems(*report);
  for (const MenuItem& item : ToolBarItems(*report))
    reportItems.push_back(item);
  // Each window pairs its item list, held by copy, with its command table, held by reference to
  // the locals above, which outlive the loop.
  const struct {
    std::vector<MenuItem> items;
    const std::vector<FileCommand>& commands;
  } windows[] = {{MenuItems(window_), mainCommands}, {reportItems, reportCommands}};
  for (const auto& w : windows) {
    for (const FileCommand& command : w.commands) {
      QAction* item = QLatin1String(command.item) == QLatin1String("[ReferenceBtn]")
                          ? nullptr
                          : testing::ItemAt(w.items, QLatin1String(command.item));
      // ExpectFileDialog requires exactly one file dialog per command. It then checks its title,
      // its types, that each type is readable, and that the first type is the one selected.
      walk_.ExpectFileDialog(
          [this, item] {
            if (item)
              item->trigger();
            else
              window_.findChild<QPushButton*>(QStringLiteral("ReferenceBtn"))->click();
          },
          command);
    }
  }
}

} // namespace
} // namespace plexwarp
