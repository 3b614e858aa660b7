// The program's file dialog as the user meets it: the real QFileDialog, read and answered by a
// stand-in user (scripted_user_dialogs.h). The type chosen supplies a typed name's extension,
// extensions match in any letter case, and the dialogs start in the folder last used.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "app/main_window.h"
#include "gui_test_support.h"
#include "options/consensus_plot_options.h"
#include "plot_window_fixture.h"
#include "scripted_user_dialogs.h"
#include "windows/consensus_plot_window.h"

namespace plexwarp {
namespace {

const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");
const QString kLinks = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla-links.tbl");

// The names the dialog's file list shows, once the folder has been read.
QStringList ListedNames(QFileDialog& dialog) {
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  QStringList names;
  for (int wait = 0; wait < 200 && names.isEmpty(); ++wait) {
    QTest::qWait(10);
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
      names << view->model()->index(row, 0, root).data().toString();
  }
  names.sort();
  return names;
}

class FileDialogTest : public ::testing::Test {
protected:
  FileDialogTest() { script_->realFileDialogs = true; }

  // The first thing the stand-in saw in the dialog it answered last.
  const testing::SeenFileDialog& Seen() const { return script_->seenFileDialogs.back(); }

  QTemporaryDir dir_;
  testing::DialogScript script_;
};

// "Save plot..." of a plot window (the consensus window of a hand-made consensus).
class PictureDialogTest : public FileDialogTest {
protected:
  PictureDialogTest() : state(AddProc{}), options(QStringLiteral("PlotConsensusOp")) {
    state.Reference = test::Configuration({{0, 0}, {2, 0}, {0, 1}});
    state.AlignedData = test::Specimens({{{0, 0}, {2, 0}, {0.5, 0.5}}, {{0, 0}, {2, 0}, {0, 1}}});
    window = std::make_unique<ConsensusPlotWindow>(state, options, PlotWindowLinks{});
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->plotArea()->resize(200, 160);
  }

  const test::ScratchSettings scratch;
  AnalysisState state;
  ConsensusPlotOptions options;
  std::unique_ptr<ConsensusPlotWindow> window;
};

// Each picture type, chosen in the type list, writes its own kind of file under the typed name
// with the type's extension.
TEST_F(PictureDialogTest, ThePictureTypeChosenSuppliesTheExtensionAndTheKindOfFile) {
  const struct {
    const char* extension;
    QByteArray magic; // what the file starts with, or holds at offset 40 for EMF
  } types[] = {
      {"bmp", "BM"}, {"emf", " EMF"}, {"png", "\x89PNG"}, {"svg", "<?xml"}, {"pdf", "%PDF"}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(types[k].extension);
    const QString typed = dir_.filePath(QStringLiteral("picture-%1").arg(k));
    script_->fileTypes.push_back(k);
    script_->fileNames.push_back(typed);
    window->SavePicture();
    EXPECT_FALSE(Seen().refused);
    EXPECT_EQ(Seen().filters,
              QStringList({"BMP files (*.bmp)", "EMF files (*.emf)", "PNG files (*.png)",
                           "SVG files (*.svg)", "PDF files (*.pdf)"}));
    const QByteArray bytes = test::ReadBytes(typed + '.' + types[k].extension);
    ASSERT_FALSE(bytes.isEmpty());
    const qsizetype at = QByteArray(types[k].extension) == "emf" ? 40 : 0;
    EXPECT_EQ(bytes.mid(at, types[k].magic.size()), types[k].magic);
  }
  EXPECT_TRUE(script_->errors.empty());
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 5);
}

// A name that the extension makes a picture of another type keeps it; one of no picture type is
// refused with the message, and nothing is written.
TEST_F(PictureDialogTest, ATypedExtensionWinsOverTheTypeList) {
  script_->fileNames = {dir_.filePath(QStringLiteral("upper.PNG")),
                        dir_.filePath(QStringLiteral("plot.xyz"))};
  window->SavePicture();
  EXPECT_TRUE(test::ReadBytes(dir_.filePath(QStringLiteral("upper.PNG"))).startsWith("\x89PNG"));
  window->SavePicture();
  ASSERT_EQ(script_->errors.size(), 1u);
  EXPECT_EQ(script_->errors[0], QStringLiteral("Unsupported file type for pictures of screen"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList({"upper.PNG"}));
}

class MainWindowFileDialogTest : public FileDialogTest {
protected:
  MainWindowFileDialogTest() : window_(dir_.filePath(QStringLiteral("Plexwarp.INI"))) {
    test::ErrorBoxes().clear();
  }

  QAction* Item(const char* name) { return window_.findChild<QAction*>(QLatin1String(name)); }
  // A folder of its own inside the scratch folder.
  QString Folder(const char* name) {
    QDir(dir_.path()).mkdir(QLatin1String(name));
    return QDir(dir_.filePath(QLatin1String(name))).absolutePath();
  }

  MainWindow window_;
};

// X.TBL is listed and accepted under "TBL files (*.tbl)"; other files are not listed.
TEST_F(MainWindowFileDialogTest, ExtensionsMatchInAnyLetterCase) {
  const QString folder = Folder("links");
  ASSERT_TRUE(QFile::copy(kLinks, folder + QStringLiteral("/X.TBL")));
  ASSERT_TRUE(QFile::copy(kLinks, folder + QStringLiteral("/y.tbl")));
  test::WriteBytes(folder + QStringLiteral("/z.txt"), "text");
  window_.LoadDataFile(kGorilla);
  IniFile()->WriteString(QStringLiteral("Files"), QStringLiteral("Directory"), folder);
  QStringList listed;
  script_->lookAtFileDialog = [&listed](QFileDialog& dialog) { listed = ListedNames(dialog); };
  script_->fileNames.push_back(QStringLiteral("X.TBL"));
  Item("OpenlinkfileMenu")->trigger();
  EXPECT_EQ(Seen().filters, QStringList({"TBL files (*.tbl)"}));
  EXPECT_EQ(listed, QStringList({"X.TBL", "y.tbl"}));
  EXPECT_FALSE(Seen().refused);
  EXPECT_GT(window_.state().nLinks, 0);
  EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
}

// Before any file has been used: the home folder, not the working folder. Then the folder of the
// data file named on the command line, then the folder of the last save.
TEST_F(MainWindowFileDialogTest, TheDialogsStartInTheFolderLastUsed) {
  Item("OpenDataMenu")->trigger();
  EXPECT_EQ(QDir(Seen().directory), QDir::home());

  const QString data = Folder("data") + QStringLiteral("/gorilla.lmk");
  ASSERT_TRUE(QFile::copy(kGorilla, data));
  window_.LoadDataFile(data);
  ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  Item("OpenlinkfileMenu")->trigger();
  EXPECT_EQ(QDir(Seen().directory), QFileInfo(data).dir());

  // A typed name without extension takes the one of the type offered.
  const QString results = Folder("results");
  script_->fileNames.push_back(results + QStringLiteral("/sizes"));
  Item("SaveCentroidSizeMenu")->trigger();
  EXPECT_EQ(QDir(Seen().directory), QFileInfo(data).dir());
  EXPECT_TRUE(QFile::exists(results + QStringLiteral("/sizes.tbl")));
  Item("OpenslidersfileMenu")->trigger();
  EXPECT_EQ(QDir(Seen().directory), QDir(results));
}

// The consensus window proposes what the main window's Save > "Consensus ..." proposes: the name,
// the types and the extension a typed name takes.
TEST_F(MainWindowFileDialogTest, BothConsensusSavesProposeTheSameNameTypesAndExtension) {
  window_.LoadDataFile(kGorilla);
  window_.findChild<QPushButton*>(QStringLiteral("ConsensusBtn"))->click();
  ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  AnalysisState& state = window_.state();
  ConsensusPlotWindow consensus(state, window_.PlotConsensusOptions(), {});
  consensus.setAttribute(Qt::WA_DeleteOnClose, false);
  // The name proposed, and what it becomes when the user picks the Matlab type (and back).
  QString proposed, asMatlab;
  script_->lookAtFileDialog = [&proposed, &asMatlab](QFileDialog& dialog) {
    const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    proposed = edit->text();
    QTest::keyClick(types, Qt::Key_Down);
    asMatlab = edit->text();
    QTest::keyClick(types, Qt::Key_Up);
  };
  const struct {
    const char* typed;
    std::function<void()> save;
  } saves[] = {{"from-menu", [this] { Item("SaveConsensusMenu")->trigger(); }},
               {"from-window", [&consensus] { consensus.SaveConsensus(); }}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.typed);
    script_->fileNames.push_back(dir_.filePath(QLatin1String(save.typed)));
    save.save();
    EXPECT_EQ(proposed, QStringLiteral("consensus.lmk"));
    EXPECT_EQ(asMatlab, QStringLiteral("consensus.m"));
    EXPECT_EQ(Seen().filters, QStringList({"Data files (*.lmk *.tbl)", "Matlab files (*.m)"}));
    EXPECT_EQ(Seen().filter, QStringLiteral("Data files (*.lmk *.tbl)"));
    EXPECT_TRUE(QFile::exists(dir_.filePath(QLatin1String(save.typed) + QStringLiteral(".lmk"))));
  }
  EXPECT_TRUE(script_->errors.empty());
  EXPECT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
}

} // namespace
} // namespace plexwarp
