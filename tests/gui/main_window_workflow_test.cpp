// The main window driven as a user drives it: the whole workflow on the gorilla sample with the
// enabled and checked state of every control after each step, the report and the saved files
// against the batch command's, and the edge cases of the small dialogs. The documentation's
// screenshots of the main window in three states are taken here too (screenshot_support.h).
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "app/alpha_dialog.h"
#include "app/landmark_selection_dialog.h"
#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "app/report_about_box.h"
#include "app/report_window.h"
#include "app/styles_dialog.h"
#include "app/window_styles.h"
#include "cli/batch_run.h"
#include "core/number_format.h"
#include "drawing/plot_render.h"
#include "gui_test_support.h"
#include "plot_window_fixture.h"
#include "screenshot_support.h"
#include "scripted_user_dialogs.h"
#include "services/dialog_folder.h"
#include "window_lookup.h"
#include "windows/consensus_plot_window.h"
#include "windows/partial_warp_ordination_window.h"
#include "windows/var_be_window.h"

namespace plexwarp {
namespace {

// The gorilla sample is the data file for most of these tests; its folder comes from the build's
// fixture macro.
const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");

// Every control whose enabled state the workflow sets.
const std::vector<std::string> kTracked = {"DataBtn",
                                           "ConsensusBtn",
                                           "PartialWarpsBtn",
                                           "RelativeWarpsBtn",
                                           "PlotConsensusBtn",
                                           "PlotPartialWarpsBtn",
                                           "ln_Var_vs_BE_btn",
                                           "PlotRelativeWarpsBtn",
                                           "OpenDataMenu",
                                           "OpenlinkfileMenu",
                                           "OpenslidersfileMenu",
                                           "RemoveLinksMenu",
                                           "RemoveSlidersMenu",
                                           "ConsensusMenu",
                                           "PlotConsensusMenu",
                                           "PartialWarpsMenu",
                                           "PlotPartialWarpsMenu",
                                           "RelativeWarpsMenu",
                                           "PlotRelativeWarpsMenu",
                                           "SaveConsensusMenu",
                                           "SaveAlignedMenu",
                                           "SaveBoasAlignedMenu",
                                           "SaveBendingEnergyMenu",
                                           "SavePrincipalWarpsMenu",
                                           "SaveCentroidSizeMenu",
                                           "SaveUMatrixMenu",
                                           "SaveWeightMatrixMenu",
                                           "SaveJustUniformMenu",
                                           "SaveRWScoresMenu",
                                           "SaveRMatrixMenu",
                                           "SaveEigenvectorsMenu",
                                           "SelectLandmarksMenu",
                                           "SlideMenu",
                                           "FormSpaceMenu",
                                           "PCAAlignMenu"};

using Names = std::set<std::string>;

// a is taken by value, so each step's table is a new set built from the previous one.
Names Union(Names a, const Names& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Names of b that are not in a are ignored.
Names Without(Names a, const Names& b) {
  for (const std::string& name : b)
    a.erase(name);
  return a;
}

// The enabled states of the workflow's steps, as the window's tables give them.
const Names kEmpty = {"DataBtn", "OpenDataMenu", "FormSpaceMenu", "PCAAlignMenu"};
// Each table below starts from the one before it, so enabling or disabling a control in an early
// step carries into every later table unless a later step removes it.
const Names kLoaded =
    Union(kEmpty, {"ConsensusBtn", "ConsensusMenu", "OpenlinkfileMenu", "OpenslidersfileMenu",
                   "SelectLandmarksMenu", "SaveCentroidSizeMenu"});
// The consensus disables its own button and item, the landmark selection and the sliders file, and
// enables the consensus plot, the partial warps and three saves.
const Names kConsensusDone =
    Union(Without(kLoaded,
                  {"ConsensusBtn", "ConsensusMenu", "SelectLandmarksMenu", "OpenslidersfileMenu"}),
          {"PlotConsensusBtn", "PlotConsensusMenu", "PartialWarpsBtn", "PartialWarpsMenu",
           "SaveConsensusMenu", "SaveAlignedMenu", "SaveBoasAlignedMenu"});
// The partial warps also disable FormSpaceMenu, which stays off in every later step.
const Names kPartialWarpsDone =
    Union(Without(kConsensusDone, {"PartialWarpsBtn", "PartialWarpsMenu", "FormSpaceMenu"}),
          {"PlotPartialWarpsBtn", "PlotPartialWarpsMenu", "ln_Var_vs_BE_btn", "RelativeWarpsBtn",
           "RelativeWarpsMenu", "SaveBendingEnergyMenu", "SavePrincipalWarpsMenu",
           "SaveUMatrixMenu", "SaveWeightMatrixMenu", "SaveJustUniformMenu"});
// The relative warps enable their plot and their three saves.
const Names kRelativeWarpsDone =
    Union(Without(kPartialWarpsDone, {"RelativeWarpsBtn", "RelativeWarpsMenu"}),
          {"PlotRelativeWarpsBtn", "PlotRelativeWarpsMenu", "SaveRWScoresMenu", "SaveRMatrixMenu",
           "SaveEigenvectorsMenu"});

// Members are built in declaration order: dir_, then script_, then window_, whose settings file is
// inside dir_. They are destroyed in reverse, so the window goes before the script and the
// temporary folder.
class MainWindowTest : public ::testing::Test {
protected:
  MainWindowTest() : window_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    // The error box list is shared across tests, so each test starts with it empty.
    test::ErrorBoxes().clear();
  }

  QAction* Item(const char* name) const {
    // A missing action is reported with its name as a non-fatal failure, and the null is still
    // returned.
    QAction* item = window_.findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  QPushButton* Button(const char* name) const {
    // Unlike Item, a missing button returns null without a report.
    return window_.findChild<QPushButton*>(QLatin1String(name));
  }
  QString Label(const char* name) const {
    // The label must exist, since its text is read at once.
    return window_.findChild<QLabel*>(QLatin1String(name))->text();
  }

  QMenu* Menu(const QString& title) const {
    // Menus are matched by their visible title; the first match in findChildren order is returned,
    // or null when none matches.
    for (QMenu* menu : window_.findChildren<QMenu*>())
      if (menu->title() == title) return menu;
    return nullptr;
  }
  QMenu* UniformMenu() const { return Menu(QStringLiteral("Uniform component")); }
  // The consensus options that are fixed once a consensus exists ("None" stays free).
  void ExpectConsensusOptionsFree(bool free) const {
    EXPECT_EQ(Menu(QStringLiteral("Alignment"))->menuAction()->isEnabled(), free);
    EXPECT_EQ(Menu(QStringLiteral("Slide Boas size option"))->menuAction()->isEnabled(), free);
    // "None" is the one projection item that stays enabled when the options are fixed, so its
    // expected state is true in both cases.
    for (QAction* item : Menu(QStringLiteral("Projection"))->actions())
      EXPECT_EQ(item->isEnabled(), free || item->text() == QStringLiteral("None"));
    for (QAction* item : Menu(QStringLiteral("Scale aligned"))->actions())
      EXPECT_EQ(item->isEnabled(), free);
  }

  Names Enabled() const {
    // A name can match a button, an action or both, and it counts as enabled if either is. Tracked
    // names that match nothing never appear in the set.
    Names on;
    for (const std::string& name : kTracked) {
      const QString objectName = QString::fromStdString(name);
      if (QPushButton* button = window_.findChild<QPushButton*>(objectName))
        if (button->isEnabled()) on.insert(name);
      if (QAction* item = window_.findChild<QAction*>(objectName))
        if (item->isEnabled()) on.insert(name);
    }
    return on;
  }

  void ExpectStep(const char* step, const Names& expected) const {
    SCOPED_TRACE(step);
    // The whole set is compared, so an extra enabled control fails as surely as a missing one.
    EXPECT_EQ(Enabled(), expected);
    // The option checks the workflow does not change.
    EXPECT_TRUE(Item("FormSpaceMenu")->isCheckable());
    EXPECT_FALSE(Item("SlideMenu")->isChecked());
    EXPECT_FALSE(Item("OpenslidersfileMenu")->isChecked());
  }

  void Load(const QString& fileName) {
    // The queued name answers the next file dialog the click opens; a click with nothing queued
    // behaves as a cancelled dialog.
    script_->fileNames.push_back(fileName);
    Button("DataBtn")->click();
  }

  void Screenshot(const char* name) {
    // With no screenshot folder set this does nothing, so ordinary runs take no pictures.
    if (test::ScreenshotFolder().isEmpty()) return;
    EXPECT_TRUE(test::SaveScreenshot(window_, QLatin1String(name)));
  }

  QTemporaryDir dir_;
  testing::DialogScript script_;
  MainWindow window_;
};

std::vector<std::string> SplitLines(const std::string& text, const std::string& separator) {
  // The separator must not be empty. The last piece is always pushed, so "a\r\nb\r\n" gives {"a",
  // "b", ""} and an empty text gives {""}.
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find(separator, start)) != std::string::npos;
       start = end + separator.size())
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The report from its "Data file" line on (the header holds the time of day).
std::vector<std::string> FromDataFile(const std::vector<std::string>& lines) {
  // Without a "Data file: " line, first is the end and the tail is empty.
  auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Data file: ") != std::string::npos;
  });
  std::vector<std::string> tail(first, lines.end());
  // Trailing empty lines are dropped, so the last piece of SplitLines and any number of final
  // blank lines do not count.
  while (!tail.empty() && tail.back().empty())
    tail.pop_back();
  return tail;
}

TEST_F(MainWindowTest, TheWholeWorkflowOnTheGorillaSample) {
  ExpectStep("Empty", kEmpty);
  EXPECT_TRUE(Item("AlphaZeroMenu")->isChecked());
  EXPECT_FALSE(Item("AlphaMenu")->isChecked());
  EXPECT_TRUE(Button("ReferenceBtn")->isHidden());
  // "10" is what a consensus uses, and what the menu shows.
  for (QAction* item : window_.findChildren<QAction*>()) {
    // Any action titled "10" must be checked and any titled "3" unchecked, whatever menu holds
    // them.
    if (item->text() == QStringLiteral("10") || item->text() == QStringLiteral("3")) {
      EXPECT_EQ(item->isChecked(), item->text() == QStringLiteral("10"));
    }
  }
  Screenshot("main-window-empty.png");

  Load(kGorilla);
  ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  ExpectStep("Loaded", kLoaded);
  EXPECT_EQ(Label("Data_lab"), QStringLiteral("gorilla.lmk"));
  // The label is built from the loaded state's counts, so the check does not depend on the
  // sample's numbers.
  const QString counts = QString::fromStdString(Format(
      "%d specimens with %d landmarks", {window_.state().nSpecimens, window_.state().nLandmarks}));
  EXPECT_EQ(Label("Data_lab2"), counts);
  EXPECT_EQ(Label("OtherLab"), QStringLiteral("No links, no sliders"));
  // The load showed exactly one open dialog, and no other dialog asked for a file.
  ASSERT_EQ(script_->openRequests.size(), 1u);
  EXPECT_EQ(script_->openRequests[0].title, QStringLiteral("Data file"));
  // The TPS and NTS files with their kinds.
  EXPECT_EQ(script_->openRequests[0].filters(),
            QStringList({QStringLiteral("LMK files (*.lmk *.tps)"),
                         QStringLiteral("TBL files (*.tbl *.nts)")}));
  Screenshot("main-window-loaded.png");

  // The consensus options are open before the consensus and fixed after it.
  ExpectConsensusOptionsFree(true);
  Button("ConsensusBtn")->click();
  ExpectStep("Consensus done", kConsensusDone);
  ExpectConsensusOptionsFree(false);
  // The partial warps run from the menu item and the relative warps from the button, so both ways
  // are used.
  Item("PartialWarpsMenu")->trigger();
  ExpectStep("Partial warps done", kPartialWarpsDone);
  Button("RelativeWarpsBtn")->click();
  ExpectStep("Relative warps done", kRelativeWarpsDone);
  EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  Screenshot("main-window-relative-warps.png");

  // The report holds the batch command's lines, and every Save item writes its files.
  cli::CliOptions options;
  // The batch run writes its files under "batch" in the test folder; the save loop below compares
  // each GUI file with its batch twin.
  options.dataFile = kGorilla.toStdString();
  options.outDir = (dir_.path() + QStringLiteral("/batch")).toStdString();
  std::ostringstream out, err;
  // A non-zero result fails here, with the batch command's error text shown.
  ASSERT_EQ(cli::RunBatch(options, out, err, false), 0) << err.str();
  const auto* report = static_cast<const ReportWindow*>(window_.reportWindow());
  // The report is split on CR LF and the batch output on LF, so both compare as lines without
  // their line ends.
  EXPECT_EQ(FromDataFile(SplitLines(report->PlainTextBytes(), "\r\n")),
            FromDataFile(SplitLines(out.str(), "\n")));

  // item is the menu action, title the expected save dialog title, and file both the name the
  // dialog proposes and the name written in both folders.
  struct SaveCase {
    const char* item;
    const char* title;
    const char* file;
  };
  const SaveCase saves[] = {
      {"SaveConsensusMenu", "Save Concensus", "consensus.lmk"},
      {"SaveAlignedMenu", "Save aligned data", "aligned.lmk"},
      {"SaveBoasAlignedMenu", "Save Boas aligned data", "boas_aligned.lmk"},
      {"SaveBendingEnergyMenu", "Save Bending Energy matrix", "bending_energy.tbl"},
      {"SavePrincipalWarpsMenu", "Save principal warps matrix", "principal_warps.tbl"},
      {"SaveCentroidSizeMenu", "Save centroid size values", "centroid_size.tbl"},
      {"SaveUMatrixMenu", "Save uniform definition matrix", "uniform_matrix.tbl"},
      {"SaveWeightMatrixMenu", "Save weight matrix", "weight_matrix.tbl"},
      {"SaveJustUniformMenu", "Save uniform matrix", "uniform_scores.tbl"},
      {"SaveRWScoresMenu", "Save relative warp scores matrix", "relative_warp_scores.tbl"},
      {"SaveRMatrixMenu", "Save R't matrix", "r_matrix.tbl"},
      {"SaveEigenvectorsMenu", "Save eigenvectors matrix", "eigenvectors.tbl"}};
  QDir(dir_.path()).mkdir(QStringLiteral("gui"));
  for (const SaveCase& save : saves) {
    SCOPED_TRACE(save.item);
    // Each target is written under "gui" in the test folder, which the mkdir above created.
    const QString target = dir_.path() + QStringLiteral("/gui/") + QLatin1String(save.file);
    // Cancelled: nothing is written.
    script_->saveRequests.clear();
    // Nothing is queued for this trigger, so the save dialog is cancelled.
    Item(save.item)->trigger();
    EXPECT_FALSE(QFile::exists(target));
    ASSERT_EQ(script_->saveRequests.size(), 1u);
    const FileDialogRequest& request = script_->saveRequests.front();
    EXPECT_EQ(request.title, QLatin1String(save.title));
    // Each item proposes its own name and extension.
    EXPECT_EQ(request.fileName, QLatin1String(save.file));
    // The default suffix equals the target's extension, e.g. "lmk" for consensus.lmk and "tbl" for
    // the matrices.
    EXPECT_EQ(request.defaultSuffix(), QFileInfo(target).suffix());
    script_->fileNames.push_back(target);
    // The second trigger receives the queued target and writes it.
    Item(save.item)->trigger();
    const QString batchFile = dir_.path() + QStringLiteral("/batch/") + QLatin1String(save.file);
    const QByteArray batch = test::ReadBytes(batchFile);
    // An empty batch file would make the comparison below pass for an empty GUI file too, so it is
    // ruled out first.
    EXPECT_FALSE(batch.isEmpty());
    // The consensus names the file it is written to.
    const QByteArray saved = test::ReadBytes(target).replace(
        QFile::encodeName(target).toUpper(), QFile::encodeName(batchFile).toUpper());
    // The replacement is case-sensitive and both paths are upper-cased, so only an upper-case copy
    // of the path inside the file is swapped. Every other byte must equal the batch file's.
    EXPECT_EQ(saved.toStdString(), batch.toStdString());
  }
  // A name the writer does not take is refused in the error box, and the file stays.
  for (const char* item : {"SaveWeightMatrixMenu", "SaveConsensusMenu", "SaveAlignedMenu"}) {
    SCOPED_TRACE(item);
    // A .txt name for these three items gives one error box and must leave the file it names
    // alone.
    const QString kept = dir_.path() + QStringLiteral("/gui/result.txt");
    // The file is written before the save, so any overwrite would change "kept".
    test::WriteBytes(kept, "kept");
    script_->fileNames.push_back(kept);
    test::ErrorBoxes().clear();
    Item(item)->trigger();
    EXPECT_EQ(test::ErrorBoxes().size(), 1);
    EXPECT_EQ(test::ReadBytes(kept), "kept");
  }
  // The boxes of these refused saves must not count against the later checks.
  test::ErrorBoxes().clear();

  // Alpha through its dialog: the warp results go, the consensus stays.
  Item("AlphaMenu")->trigger();
  // The alpha dialog is found by its form name once the menu item has opened it.
  auto* alpha = qobject_cast<AlphaDialog*>(FindForm(QStringLiteral("lmkAlphaF")));
  ASSERT_NE(alpha, nullptr);
  // Alpha starts at 0 and is shown with three decimals.
  EXPECT_EQ(alpha->AlphaEdit()->text(), QStringLiteral("0.000"));
  alpha->AlphaEdit()->clear();
  QTest::keyClicks(alpha->AlphaEdit(), QStringLiteral("0.5"));
  alpha->OkCommand();
  EXPECT_DOUBLE_EQ(window_.state().options.Alpha, 0.5);
  // Without with an empty list is kConsensusDone itself: the partial and relative warp states are
  // gone.
  ExpectStep("Alpha changed", Without(kConsensusDone, {}));
  EXPECT_FALSE(Item("AlphaZeroMenu")->isChecked());
  EXPECT_TRUE(Item("AlphaMenu")->isChecked());
  // Alpha other than 0 has no uniform component.
  EXPECT_FALSE(UniformMenu()->menuAction()->isEnabled());
  // The method is set to None together with the menu being disabled.
  EXPECT_EQ(window_.state().options.UniformMethod, UniformOption::None);
  // The partial warps of the new alpha can be computed.
  Button("PartialWarpsBtn")->click();
  // Partial warps computed at alpha 0.5 give no error and enable the relative warps.
  EXPECT_TRUE(test::ErrorBoxes().isEmpty());
  EXPECT_EQ(Enabled().count("RelativeWarpsBtn"), 1u);
  // Back to alpha 0.
  Item("AlphaZeroMenu")->trigger();
  EXPECT_TRUE(Item("AlphaZeroMenu")->isChecked());
  EXPECT_FALSE(Item("AlphaMenu")->isChecked());
  // Returning to alpha 0 discards the warps of 0.5, so only the consensus steps stay enabled.
  EXPECT_EQ(Enabled(), kConsensusDone);
  EXPECT_TRUE(UniformMenu()->menuAction()->isEnabled());

  // A new load returns to Loaded.
  Load(kGorilla);
  // The load also frees the consensus options again, as checked next.
  ExpectStep("Loaded again", kLoaded);
  ExpectConsensusOptionsFree(true);
  // A failed load keeps what is loaded, with its labels.
  Load(dir_.path() + QStringLiteral("/missing.lmk"));
  // The missing file gives one error box, and the enabled set stays that of Loaded.
  EXPECT_EQ(test::ErrorBoxes().size(), 1);
  ExpectStep("Failed load", kLoaded);
  EXPECT_EQ(Label("Data_lab"), QStringLiteral("gorilla.lmk"));
  EXPECT_EQ(Label("Data_lab2"), counts);
  // A cancelled dialog changes nothing.
  Button("DataBtn")->click();
  // The missing name was used up by the failed load, so this click found nothing queued and was
  // cancelled.
  EXPECT_EQ(Label("Data_lab"), QStringLiteral("gorilla.lmk"));
  ExpectStep("Cancelled load", kLoaded);
}

// A disabled step's tooltip ends with what it waits for; an enabled one shows its hint alone.
TEST_F(MainWindowTest, DisabledStepsSayWhatTheyWaitFor) {
  auto reason = [this](const char* name) {
    // A tooltip of exactly two lines gives its second line as the reason. Any other count gives an
    // empty string, which is what the table expects from an enabled step.
    const QStringList lines = Button(name)->toolTip().split(u'\n');
    return lines.size() == 2 ? lines[1] : QString();
  };
  struct Step {
    // after names what was done before the checks: "start" is nothing, "DataBtn" a load, and any
    // other name a button click.
    const char* after;
    std::vector<std::pair<const char*, const char*>> reasons; // empty text: enabled, no reason
  };
  // The steps run in order, each on the state the step before left.
  const std::vector<Step> steps = {
      {"start",
       {{"ConsensusBtn", "Load a data file first."},
        {"PartialWarpsBtn", "Compute the consensus first."},
        {"RelativeWarpsBtn", "Compute the partial warps first."},
        {"PlotConsensusBtn", "Compute the consensus first."},
        {"PlotRelativeWarpsBtn", "Compute the relative warps first."}}},
      {"DataBtn", {{"ConsensusBtn", ""}, {"PartialWarpsBtn", "Compute the consensus first."}}},
      {"ConsensusBtn",
       {{"ConsensusBtn", "The consensus is computed: load the data file again for a new one."},
        {"PartialWarpsBtn", ""},
        {"PlotConsensusBtn", ""},
        {"ln_Var_vs_BE_btn", "Compute the partial warps first."}}},
      {"PartialWarpsBtn",
       {{"PartialWarpsBtn", "The partial warps are computed."},
        {"RelativeWarpsBtn", ""},
        {"ln_Var_vs_BE_btn", ""},
        {"PlotRelativeWarpsBtn", "Compute the relative warps first."}}},
      {"RelativeWarpsBtn",
       {{"RelativeWarpsBtn", "The relative warps are computed."}, {"PlotRelativeWarpsBtn", ""}}},
  };
  // At the start the consensus waits for data, so the first line of its tooltip is the hint
  // without the reason.
  const QString consensusHint = Button("ConsensusBtn")->toolTip().split(u'\n').front();
  for (const Step& step : steps) {
    // The data step goes through Load, so a file name is queued for its dialog.
    if (std::string(step.after) == "DataBtn")
      Load(kGorilla);
    else if (std::string(step.after) != "start")
      Button(step.after)->click();
    for (const auto& [name, text] : step.reasons)
      EXPECT_EQ(reason(name), QString::fromUtf8(text)) << step.after << ": " << name;
  }
  // A new load returns to Loaded, where the consensus is enabled again. Its tooltip must then
  // equal the hint alone, with no second line.
  Load(kGorilla);
  EXPECT_EQ(Button("ConsensusBtn")->toolTip(), consensusHint) << "the hint alone again";
}

TEST_F(MainWindowTest, AltRShowsAndHidesTheReferenceButtonWhichEnablesThePartialWarps) {
  QPushButton* reference = Button("ReferenceBtn");
  EXPECT_TRUE(reference->isHidden());
  // Alt+R sent to the Data button toggles the Reference button; a second press hides it again.
  QTest::keyClick(Button("DataBtn"), Qt::Key_R, Qt::AltModifier);
  EXPECT_FALSE(reference->isHidden());
  QTest::keyClick(Button("DataBtn"), Qt::Key_R, Qt::AltModifier);
  EXPECT_TRUE(reference->isHidden());

  Load(kGorilla);
  // The same sample is queued again, this time as the reference file.
  script_->fileNames.push_back(kGorilla);
  // The button is hidden again by the second Alt+R, and click() is called on it directly.
  reference->click();
  ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  EXPECT_EQ(script_->openRequests.back().title, QStringLiteral("Reference file"));
  // The folder of the reference is remembered for the next dialog.
  EXPECT_EQ(QDir(DialogFolder()), QFileInfo(kGorilla).dir());
  // Partial warps before the consensus: the user is told what is missing.
  EXPECT_TRUE(Button("PartialWarpsBtn")->isEnabled());
  // With a reference loaded, the partial warps are enabled before the consensus. Clicking them
  // gives one error box instead of a result.
  Button("PartialWarpsBtn")->click();
  ASSERT_EQ(test::ErrorBoxes().size(), 1);
  EXPECT_TRUE(test::ErrorBoxes().front().contains(QStringLiteral("compute the consensus first")));
}

TEST_F(MainWindowTest, LinksAndSlidersFilesAndTheirLabel) {
  // The mouse outline sample comes with its own links and sliders files.
  Load(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/mouse-t2-outline.lmk"));
  ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  script_->fileNames.push_back(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/mouse-t2-links.tbl"));
  Item("OpenlinkfileMenu")->trigger();
  script_->fileNames.push_back(
      QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/mouse-t2-sliders.tbl"));
  Item("OpenslidersfileMenu")->trigger();
  ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  // The label counts come from the state, so the check does not depend on the files' contents.
  EXPECT_EQ(Label("OtherLab"),
            QString::fromStdString(Format("%d links, %d sliders",
                                          {window_.state().nLinks, window_.state().nSliders})));
  EXPECT_GT(window_.state().nSliders, 0);
  // Loading sliders enables and checks Slide and checks the sliders item.
  EXPECT_TRUE(Item("SlideMenu")->isEnabled());
  EXPECT_TRUE(Item("SlideMenu")->isChecked());
  EXPECT_TRUE(Item("OpenslidersfileMenu")->isChecked());
  EXPECT_EQ(script_->openRequests.back().title, QStringLiteral("Sliders file"));

  // Cancelling the dialogs keeps what was loaded.
  const QString label = Label("OtherLab");
  // Nothing is queued, so both dialogs are cancelled.
  Item("OpenlinkfileMenu")->trigger();
  Item("OpenslidersfileMenu")->trigger();
  EXPECT_EQ(Label("OtherLab"), label);
  EXPECT_TRUE(Item("OpenslidersfileMenu")->isChecked());

  // 255 sliders are taken, 256 refused with the previous ones kept.
  for (const int rows : {255, 256}) {
    SCOPED_TRACE(rows);
    // The table is a quoted title line, a header line carrying the row count, and then that many
    // "1 2 3" rows.
    QByteArray table = "\"Sliders\r\n1 " + QByteArray::number(rows) + " 3 0\r\n";
    for (int i = 0; i < rows; ++i)
      table += "1 2 3\r\n";
    const QString file = dir_.path() + QStringLiteral("/sliders%1.tbl").arg(rows);
    test::WriteBytes(file, table);
    test::ErrorBoxes().clear();
    script_->fileNames.push_back(file);
    Item("OpenslidersfileMenu")->trigger();
    // After 255 rows are taken, the 256-row file is refused and the count stays 255, so the
    // earlier sliders are kept.
    EXPECT_EQ(window_.state().nSliders, 255);
    EXPECT_EQ(test::ErrorBoxes().size(), rows == 255 ? 0 : 1);
  }
  // The boxes are cleared on each pass, so the front box is the one from the 256-row file.
  EXPECT_EQ(test::ErrorBoxes().front(), QStringLiteral("Too many sliders (256). Max = 255"));

  // A new data file drops links and sliders.
  Load(kGorilla);
  // The new load dropped both and unchecked Slide and the sliders item.
  EXPECT_EQ(Label("OtherLab"), QStringLiteral("No links, no sliders"));
  EXPECT_FALSE(Item("SlideMenu")->isEnabled());
  EXPECT_FALSE(Item("SlideMenu")->isChecked());
  EXPECT_FALSE(Item("OpenslidersfileMenu")->isChecked());
}

TEST_F(MainWindowTest, UniformMethodOptions) {
  Load(kGorilla);
  Button("ConsensusBtn")->click();
  Button("PartialWarpsBtn")->click();
  // The partial warps have produced a weight matrix, which the method change below must discard.
  ASSERT_TRUE(window_.state().WeightMatrix);
  QAction* bookstein = nullptr;
  QAction* regression = nullptr;
  // The items are found by text among all actions; if several carry the same text, the last one
  // found is used.
  for (QAction* item : window_.findChildren<QAction*>()) {
    if (item->text() == QStringLiteral("Bookstein96")) bookstein = item;
    if (item->text() == QStringLiteral("regression")) regression = item;
  }
  ASSERT_TRUE(bookstein && regression);
  // The method belongs to the warps: changing it discards them.
  regression->trigger();
  EXPECT_FALSE(window_.state().WeightMatrix);
  // Discarding the warps returns the enabled set to that of the consensus step.
  EXPECT_EQ(Enabled(), kConsensusDone);
  // Bookstein96 checks and disables "PCA align reference" and says the consensus is not aligned
  // for it.
  bookstein->trigger();
  EXPECT_TRUE(Item("PCAAlignMenu")->isChecked());
  EXPECT_FALSE(Item("PCAAlignMenu")->isEnabled());
  // Bookstein96 shows exactly one message, which tells the user to compute the consensus again.
  ASSERT_EQ(script_->messages.size(), 1u);
  EXPECT_TRUE(script_->messages.front().contains(QStringLiteral("compute the consensus")));
  regression->trigger();
  // Back on regression the item is enabled again but stays checked, and the option stays on.
  EXPECT_TRUE(Item("PCAAlignMenu")->isEnabled());
  EXPECT_TRUE(Item("PCAAlignMenu")->isChecked());
  EXPECT_TRUE(window_.state().options.PCAAlignReference);
}

TEST_F(MainWindowTest, AlphaEditTakesTheDecimalCharacterAndBackspaceOnly) {
  struct Case {
    char decimal;
    const char* typed;
    const char* shown;
  };
  // With '.' as the decimal, "-0,5a.2" keeps the minus, digits and '.', so it shows "-05.2". With
  // ',' as the decimal, "0.5,2x" shows "05,2".
  for (const Case& c : {Case{'.', "-0,5a.2", "-05.2"}, Case{',', "0.5,2x", "05,2"}}) {
    SCOPED_TRACE(c.typed);
    // The decimal character is set before the dialog is made, and each pass makes a fresh dialog.
    window_.SetDecimalCharacter(c.decimal);
    AlphaDialog dialog(window_);
    dialog.AlphaEdit()->clear();
    QTest::keyClicks(dialog.AlphaEdit(), QLatin1String(c.typed));
    EXPECT_EQ(dialog.AlphaEdit()->text(), QLatin1String(c.shown));
    QTest::keyClick(dialog.AlphaEdit(), Qt::Key_Backspace);
    // Backspace removes the last character, e.g. "-05.2" becomes "-05.".
    EXPECT_EQ(dialog.AlphaEdit()->text(), QLatin1String(c.shown).chopped(1));
  }
  // Not a number: the error, the dialog open, alpha as it was.
  window_.SetDecimalCharacter('.');
  auto* dialog = new AlphaDialog(window_);
  dialog->show();
  // A lone "-" is text the edit can hold but not a number alpha can take.
  dialog->AlphaEdit()->setText(QStringLiteral("-"));
  dialog->OkCommand();
  ASSERT_EQ(test::ErrorBoxes().size(), 1);
  EXPECT_EQ(test::ErrorBoxes().front(), QStringLiteral("Invalid value for alpha"));
  EXPECT_TRUE(dialog->isVisible());
  // Alpha keeps the 0 it started with.
  EXPECT_EQ(window_.state().options.Alpha, 0);
  dialog->close();
}

// The alpha edit keeps a line edit's keys: Ctrl+A selects the whole value for the one typed,
// copy, paste, undo, Home and End work, pasted letters are refused and Enter presses OK.
TEST_F(MainWindowTest, TheAlphaEditKeepsTheLineEditKeysAndEnterPressesOK) {
  window_.SetDecimalCharacter('.');
  Item("AlphaMenu")->trigger();
  // A QPointer turns null if Enter's OK deletes the dialog, which is why the final check takes
  // either null or hidden.
  QPointer<AlphaDialog> alpha = qobject_cast<AlphaDialog*>(FindForm(QStringLiteral("lmkAlphaF")));
  ASSERT_NE(alpha, nullptr);
  ASSERT_TRUE(alpha->isVisible());
  QLineEdit* edit = alpha->AlphaEdit();
  EXPECT_EQ(edit->text(), QStringLiteral("0.000"));
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A selected "0.000", so typing replaces it whole.
  QTest::keyClicks(edit, QStringLiteral("-1"));
  EXPECT_EQ(edit->text(), QStringLiteral("-1"));
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  // "-1" was copied, and pasting at the end gives "-1-1": a minus inside the text passes the key
  // filter.
  EXPECT_EQ(edit->text(), QStringLiteral("-1-1"));
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  // Undo takes back the paste only.
  EXPECT_EQ(edit->text(), QStringLiteral("-1"));
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, QStringLiteral("2x"));
  // The 'x' is refused at the start, and "2" goes before the rest.
  EXPECT_EQ(edit->text(), QStringLiteral("2-1"));
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  // A paste of letters is refused whole, and the selected text is not deleted either.
  EXPECT_EQ(edit->text(), QStringLiteral("2-1"));
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, QStringLiteral("-1"));
  QTest::keyClick(edit, Qt::Key_Return);
  // Return works as OK and sets alpha to -1 with no error box.
  EXPECT_EQ(window_.state().options.Alpha, -1);
  EXPECT_TRUE(alpha.isNull() || !alpha->isVisible());
  EXPECT_TRUE(test::ErrorBoxes().isEmpty());
}

TEST_F(MainWindowTest, LandmarkSelectionNeedsThreeAndDrivesTheAnalysis) {
  Load(kGorilla);
  Item("SelectLandmarksMenu")->trigger();
  auto* dialog = qobject_cast<LandmarkSelectionDialog*>(FindForm(QStringLiteral("SelectedLMsF")));
  ASSERT_NE(dialog, nullptr);
  // p, the number of landmarks, is both the list length and the selection count before any change.
  const int p = window_.state().nLandmarks;
  ASSERT_EQ(dialog->Items()->count(), p);
  // Landmarks are listed from 1 upward, all checked at first.
  EXPECT_EQ(dialog->Items()->item(0)->text(), QStringLiteral("1"));
  EXPECT_EQ(dialog->nChecked(), p);
  dialog->findChild<QPushButton*>(QStringLiteral("SelectNoneBtn"))->click();
  dialog->Items()->item(0)->setCheckState(Qt::Checked);
  dialog->Items()->item(1)->setCheckState(Qt::Checked);
  // With only two checked, OK gives the error, keeps the dialog open and leaves the selection at
  // p.
  dialog->OkCommand();
  ASSERT_EQ(test::ErrorBoxes().size(), 1);
  EXPECT_EQ(test::ErrorBoxes().front(), QStringLiteral("Select at least three landmarks."));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(window_.state().nSelectedLandmarks, p);
  dialog->Items()->item(2)->setCheckState(Qt::Checked);
  dialog->OkCommand();
  // Three checked are taken: the count becomes 3 and the dialog hides.
  EXPECT_EQ(window_.state().nSelectedLandmarks, 3);
  EXPECT_FALSE(dialog->isVisible());
  // Pending deleteLater calls are run here so a closed dialog is gone before the next lookup.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A new load closes an open selection: it belonged to the previous data.
  Item("SelectLandmarksMenu")->trigger();
  // The lower-case name still finds the form, so IsFormOpen matches names without regard to letter
  // case.
  ASSERT_TRUE(IsFormOpen(QStringLiteral("selectedlmsf")));
  Load(kGorilla);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(IsFormOpen(QStringLiteral("SelectedLMsF")));
  // The new load reset the selection to all p landmarks.
  EXPECT_EQ(window_.state().nSelectedLandmarks, p);
}

TEST_F(MainWindowTest, StylePreviewClosedByItsFrameIsCancel) {
  const QString original = ActiveWindowStyle();
  // other is always a style different from the active one: Carbon, or the default style when
  // Carbon is active.
  const QString other =
      original == QStringLiteral("Carbon") ? kDefaultWindowStyle : QStringLiteral("Carbon");
  {
    StylesDialog dialog(&window_);
    EXPECT_EQ(dialog.CurrentStyle()->text(), original);
    EXPECT_NE(dialog.StyleList()->findText(QStringLiteral("Fusion")), -1);
    EXPECT_NE(dialog.StyleList()->findText(QStringLiteral("Iceberg Classico")), -1);
    dialog.StyleList()->setCurrentText(other);
    dialog.show();
    // Preview applies the style at once and disables the main window's central widget and menu
    // bar.
    dialog.PreviewCommand();
    EXPECT_EQ(ActiveWindowStyle(), other);
    EXPECT_FALSE(window_.centralWidget()->isEnabled());
    EXPECT_FALSE(window_.menuBar()->isEnabled());
    // The dialog itself stays usable.
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->isEnabled());
    // OKclose is false while a preview is pending. Closing the dialog by its frame restores the
    // original style and re-enables the window, after which OKclose is true.
    EXPECT_FALSE(dialog.OKclose());
    dialog.close();
    EXPECT_EQ(ActiveWindowStyle(), original);
    EXPECT_TRUE(window_.centralWidget()->isEnabled());
    EXPECT_TRUE(window_.menuBar()->isEnabled());
    EXPECT_TRUE(dialog.OKclose());
  }
  {
    StylesDialog dialog(&window_);
    dialog.StyleList()->setCurrentText(other);
    // Accepting applies the chosen style and writes its name into the Style section of the
    // settings.
    dialog.accept();
    EXPECT_EQ(ActiveWindowStyle(), other);
    EXPECT_EQ(IniFile()->ReadString(QStringLiteral("Style"), QStringLiteral("Name"), {}), other);
  }
  // The style is application-wide and saved in the settings, so the original is restored for the
  // tests that follow.
  ApplyWindowStyle(original);
}

TEST_F(MainWindowTest, DisplayCommandsWithoutAPlotWindowSaySo) {
  // This fixture registers no plot window factory, so the consensus plot command shows one message
  // and opens no window.
  Load(kGorilla);
  Button("ConsensusBtn")->click();
  Button("PlotConsensusBtn")->click();
  ASSERT_EQ(script_->messages.size(), 1u);
  EXPECT_FALSE(IsFormOpen(QStringLiteral("ConsensusF")));
}

TEST_F(MainWindowTest, HelpMenuAboutBoxesAndTheReport) {
  Item("AboutMenu")->trigger();
  QWidget* about = FindForm(QStringLiteral("LMKABTF"));
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->windowTitle(), QStringLiteral("About"));
  // The version label joins the version and the word size.
  EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Version"))->text(),
            QStringLiteral("Version 1.75 64 bits"));
  // OK hides it; "About..." shows the same box again.
  about->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
  // OK only hides the box.
  EXPECT_FALSE(about->isVisible());
  Item("AboutMenu")->trigger();
  // A differently cased name finds the very same widget: the box is reused, not rebuilt.
  EXPECT_EQ(FindForm(QStringLiteral("lmkAbtF")), about);
  EXPECT_TRUE(about->isVisible());

  // The report window's about box reads the program section, keys in any letter case.
  ReportAboutBox reportAbout;
  // The about box reads both values from the settings' program section.
  EXPECT_EQ(reportAbout.MyVersion, QStringLiteral("1.75"));
  EXPECT_EQ(reportAbout.bits, QStringLiteral("64 bits"));
  EXPECT_EQ(reportAbout.findChild<QLabel*>(QStringLiteral("Version"))->text(),
            QStringLiteral("Version: 1.75"));

  // The web site is the address the settings file gives; without one the user is told.
  Item("WebSiteMenu")->trigger();
  // With no address in the settings, nothing is opened and one message is shown.
  EXPECT_TRUE(script_->opened.empty());
  EXPECT_EQ(script_->messages.size(), 1u);
  IniFile()->WriteString(QStringLiteral("Prog"), QStringLiteral("WebSite"),
                         QStringLiteral("https://example.org/lmk"));
  Item("WebSiteMenu")->trigger();
  // After the address is written, the same item opens exactly that address once.
  ASSERT_EQ(script_->opened.size(), 1u);
  EXPECT_EQ(script_->opened.front(), QUrl(QStringLiteral("https://example.org/lmk")));
  Item("ViewReportMenu")->trigger();
  EXPECT_TRUE(window_.reportWindow()->isVisible());
  // The report window is hidden again so it does not stay shown.
  window_.reportWindow()->hide();
}

TEST_F(MainWindowTest, TheDialogsStartInTheFolderLastUsed) {
  const QString folder = dir_.path();
  struct Case {
    // stored is the value written to Files/Directory, and start is the folder the next open dialog
    // must start in.
    QString stored, start;
  };
  // A folder that is gone, or none at all: the home folder, not the working folder.
  for (const Case& c :
       {Case{folder + QLatin1Char('/'), folder}, Case{folder + QLatin1Char('\\'), folder},
        Case{folder, folder}, Case{folder + QStringLiteral("/missing"), QDir::homePath()},
        Case{QString(), QDir::homePath()}, Case{QStringLiteral("/"), QStringLiteral("/")}}) {
    // A trailing '/' or '\' is dropped, a missing or empty folder falls back to home, and the root
    // "/" stays as it is.
    SCOPED_TRACE(c.stored.toStdString());
    IniFile()->WriteString(QStringLiteral("Files"), QStringLiteral("Directory"), c.stored);
    // Nothing is queued, so each dialog is cancelled once its request is recorded.
    Button("DataBtn")->click();
    EXPECT_EQ(script_->openRequests.back().folder, c.start);
  }
  // The data file's folder is the one used last, also for a file named on the command line.
  window_.LoadDataFile(kGorilla);
  // LoadDataFile sets the dialog folder just as a load through the dialog does.
  EXPECT_EQ(QDir(DialogFolder()), QFileInfo(kGorilla).dir());
  // The cancelled save still starts in the data file's folder.
  Item("SaveCentroidSizeMenu")->trigger();
  EXPECT_EQ(QDir(script_->saveRequests.back().folder), QFileInfo(kGorilla).dir());
  // A save's folder is remembered once the file is written, an open's when it is chosen.
  script_->fileNames.push_back(folder + QStringLiteral("/sizes.tbl"));
  Item("SaveCentroidSizeMenu")->trigger();
  // The written save moved the folder to the test folder, with no trailing separator.
  EXPECT_EQ(DialogFolder(), folder);
  script_->fileNames.push_back(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla-links.tbl"));
  Item("OpenlinkfileMenu")->trigger();
  // Choosing a links file moves the folder back to the samples folder.
  EXPECT_EQ(QDir(DialogFolder()), QFileInfo(kGorilla).dir());
  EXPECT_EQ(Label("OtherLab"),
            QString::fromStdString(Format("%d links, %d sliders", {window_.state().nLinks, 0})));
  EXPECT_GT(window_.state().nLinks, 0);
}

TEST_F(MainWindowTest, ADroppedDataFileIsLoadedAsDataLoadsIt) {
  QMimeData mime;
  // The mime data carries the sample as a local file URL, as a file manager's drop does.
  mime.setUrls({QUrl::fromLocalFile(kGorilla)});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window_, &enter);
  // The enter event must be accepted, or a real drop would not follow.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window_, &drop);
  // The drop leaves the window in the same state, label and enabled set as a load through the Data
  // button.
  EXPECT_EQ(window_.state().State(), WorkflowState::Loaded);
  EXPECT_EQ(Label("Data_lab"), QStringLiteral("gorilla.lmk"));
  EXPECT_EQ(Enabled(), kLoaded);
}

TEST_F(MainWindowTest, ARegisteredPlotWindowIsOpenedOnceAndClosedWithTheWarps) {
  int made = 0;
  // The factory counts its calls and returns a plain widget that deletes itself when closed.
  RegisterPlotWindow(PlotWindowKind::PartialWarpOrdination, [&made](MainWindow&) {
    ++made;
    auto* plot = new QWidget;
    plot->setAttribute(Qt::WA_DeleteOnClose);
    return plot;
  });
  Load(kGorilla);
  Button("ConsensusBtn")->click();
  Button("PartialWarpsBtn")->click();
  Button("PlotPartialWarpsBtn")->click();
  Item("PlotPartialWarpsMenu")->trigger();
  // The button and the menu item both asked for the plot, but the factory ran once: the second
  // request used the open window.
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(IsFormOpen(QStringLiteral("partialwarpordf")));
  // A new alpha frees the warps: their window goes.
  window_.ChangeAlpha(0.25);
  // The window closed by the alpha change is deleted only once deferred deletes are run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(IsFormOpen(QStringLiteral("PartialWarpOrdF")));
  // An empty function is registered for the kind, so the factory that captured the local made is
  // not kept past this test.
  RegisterPlotWindow(PlotWindowKind::PartialWarpOrdination, {});
  // Neither the plot requests nor the alpha change showed a message.
  EXPECT_TRUE(script_->messages.empty());
}

// The plot windows as the program registers them, for one test.
class RealPlotWindows {
public:
  // Made as a local at the top of a test, this registers the program's real plot windows for that
  // test. Its destructor runs when the test body ends, before the fixture's window is destroyed.
  RealPlotWindows() {
    RegisterConsensusAndVarBEWindows();
    RegisterOrdinationWindows();
  }
  ~RealPlotWindows() {
    // Each open plot window is closed, the factories are removed, and deferred deletes are run so
    // no window outlives the test.
    for (const char* name : {"ConsensusF", "PlotVarBEF", "PartialWarpOrdF", "RelativeWarpOrdF"})
      if (QWidget* window = FindForm(QLatin1String(name))) window->close();
    UnregisterPlotWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

int CountColour(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixel(x, y) == colour.rgb();
  return count;
}

// Links and sliders leave as they came, with their lines in the report; sliders only before
// the consensus, which alone uses them. The consensus plot then draws no links.
TEST_F(MainWindowTest, LinksAndSlidersCanBeRemoved) {
  const RealPlotWindows plots;
  const QString sliders = dir_.path() + QStringLiteral("/sliders.tbl");
  // A sliders table with a single row, written to the test folder.
  test::WriteBytes(sliders, "\"Sliders\r\n1 1 3 0\r\n1 2 3\r\n");
  const QString links = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla-links.tbl");
  Load(kGorilla);
  EXPECT_FALSE(Item("RemoveLinksMenu")->isEnabled());
  EXPECT_FALSE(Item("RemoveSlidersMenu")->isEnabled());
  script_->fileNames.push_back(links);
  // The two names are used in order, by the links item and then by the sliders item.
  script_->fileNames.push_back(sliders);
  Item("OpenlinkfileMenu")->trigger();
  Item("OpenslidersfileMenu")->trigger();
  ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  EXPECT_TRUE(Item("RemoveLinksMenu")->isEnabled());
  EXPECT_TRUE(Item("RemoveSlidersMenu")->isEnabled());
  // nLinks is kept for the label and the report line once the links are removed.
  const int nLinks = window_.state().nLinks;

  Item("RemoveSlidersMenu")->trigger();
  EXPECT_EQ(window_.state().nSliders, 0);
  EXPECT_EQ(Label("OtherLab"), QString::fromStdString(Format("%d links, %d sliders", {nLinks, 0})));
  // Removing the sliders disables its own item, disables and unchecks Slide, and unchecks the
  // sliders item.
  EXPECT_FALSE(Item("RemoveSlidersMenu")->isEnabled());
  EXPECT_FALSE(Item("SlideMenu")->isEnabled());
  EXPECT_FALSE(Item("SlideMenu")->isChecked());
  EXPECT_FALSE(Item("OpenslidersfileMenu")->isChecked());
  const auto* report = static_cast<const ReportWindow*>(window_.reportWindow());
  // The report line names the file the sliders came from and the number removed.
  EXPECT_NE(report->PlainTextBytes().find("Sliding semilandmarks definitions removed (read from "
                                          "file: " +
                                          QFile::encodeName(sliders).toStdString() +
                                          ")\r\n  1 semilandmarks removed\r\n"),
            std::string::npos);

  // Once the consensus has used the data, sliders can be neither loaded nor removed.
  script_->fileNames.push_back(sliders);
  Item("OpenslidersfileMenu")->trigger();
  // The sliders were loaded again, so they can be removed again until the consensus runs.
  EXPECT_TRUE(Item("RemoveSlidersMenu")->isEnabled());
  Button("ConsensusBtn")->click();
  EXPECT_FALSE(Item("OpenslidersfileMenu")->isEnabled());
  EXPECT_FALSE(Item("RemoveSlidersMenu")->isEnabled());
  // After the consensus the sliders item is disabled but stays checked.
  EXPECT_TRUE(Item("OpenslidersfileMenu")->isChecked());
  EXPECT_TRUE(Item("RemoveLinksMenu")->isEnabled());

  // The consensus plot with its links, and without them once they are removed: the landmarks
  // are then joined in their order, in the point colour.
  const QColor linkColour(0, 200, 0);
  ConsensusPlotOptions& consensusOptions = window_.PlotConsensusOptions();
  // Only the colour is changed, keeping the width; a colour used nowhere else in the plot makes
  // the pixel count measure the links alone.
  consensusOptions.setLinks({linkColour, consensusOptions.Links().width, Qt::SolidLine});
  Button("PlotConsensusBtn")->click();
  auto* consensus = qobject_cast<ConsensusPlotWindow*>(FindForm(QStringLiteral("ConsensusF")));
  ASSERT_NE(consensus, nullptr);
  consensus->showLinksItem()->trigger();
  // After the show-links item is triggered, the rendered plot holds more than 100 pixels of
  // exactly the link colour.
  EXPECT_GT(CountColour(RenderPlotImage(*consensus, 400, 300, false), linkColour), 100);
  Item("RemoveLinksMenu")->trigger();
  EXPECT_EQ(Label("OtherLab"), QStringLiteral("0 links, 1 sliders"));
  EXPECT_FALSE(Item("RemoveLinksMenu")->isEnabled());
  EXPECT_TRUE(Item("OpenlinkfileMenu")->isEnabled());
  // With the links removed, no pixel of the link colour is left.
  EXPECT_EQ(CountColour(RenderPlotImage(*consensus, 400, 300, false), linkColour), 0);
  // The report line names the links file and the number of links removed.
  EXPECT_NE(report->PlainTextBytes().find(
                Format("Links removed (read from file: %s)\r\n  %d links removed\r\n",
                       {QFile::encodeName(links).toStdString(), nLinks})),
            std::string::npos);
  EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
}

// Specimens that are all the same: the report says so, the relative warps wait for nothing (their
// button says why it is off), and the partial warp window shows that notice instead of noise.
TEST_F(MainWindowTest, SpecimensWithoutShapeVariationHaveNoRelativeWarps) {
  const RealPlotWindows plots;
  // A data file whose specimens are all the same.
  Load(QStringLiteral(PLEXWARP_FIXTURE_DIR "/degenerate/four-identical.lmk"));
  Button("ConsensusBtn")->click();
  Button("PartialWarpsBtn")->click();
  ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  // Both the button and the menu item of the relative warps stay off after the partial warps.
  EXPECT_FALSE(Button("RelativeWarpsBtn")->isEnabled());
  EXPECT_FALSE(Item("RelativeWarpsMenu")->isEnabled());
  EXPECT_TRUE(Button("RelativeWarpsBtn")
                  ->toolTip()
                  .endsWith(QStringLiteral("\nThe specimens have no shape variation.")));
  const auto* report = static_cast<const ReportWindow*>(window_.reportWindow());
  EXPECT_NE(report->PlainTextBytes().find("The specimens have no shape variation"),
            std::string::npos);

  Button("PlotPartialWarpsBtn")->click();
  auto* partial =
      qobject_cast<PartialWarpOrdinationWindow*>(FindForm(QStringLiteral("PartialWarpOrdF")));
  ASSERT_NE(partial, nullptr);
  // The point colour is set after the window is open, and the render below uses it.
  window_.PWOrdinationOptions().setPointColor(QColor(0, 0, 255));
  const QImage image = RenderPlotImage(*partial, 400, 300, false);
  // No pixel of the point colour means no points are drawn.
  EXPECT_EQ(CountColour(image, QColor(0, 0, 255)), 0) << "no points of noise";
  // The band runs across the middle of the 400 by 300 image, where the notice is drawn.
  const QRect notice(20, 135, 360, 30); // the middle of the plot
  EXPECT_GT(test::Ink(image, notice, 0xFFFFFF), 20) << "the notice";
  // The whole image's Ink against white equals the band's, so nothing outside the band differs
  // from the background.
  EXPECT_EQ(test::Ink(image, QRect(0, 0, 400, 300), 0xFFFFFF), test::Ink(image, notice, 0xFFFFFF))
      << "the plot's background around the notice";

  Button("ln_Var_vs_BE_btn")->click();
  auto* variance = qobject_cast<VarBEWindow*>(FindForm(QStringLiteral("PlotVarBEF")));
  ASSERT_NE(variance, nullptr);
  const QImage varianceImage = RenderPlotImage(*variance, 400, 300, false);
  // The variance against bending energy plot shows its notice in the same band.
  EXPECT_GT(test::Ink(varianceImage, notice, 0xFFFFFF), 20);
  // No "NAN" is written in the report for the degenerate data.
  EXPECT_EQ(report->PlainTextBytes().find("NAN"), std::string::npos);
}

} // namespace
} // namespace plexwarp
