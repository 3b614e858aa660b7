// Every item of the menus of the main window and of the report window (and of the report
// window's tool bars) is chosen once, in a state where it is enabled, and what it opened is
// compared with a table: the file dialogs, message boxes, questions, colour and text prompts,
// the print dialog, the modal dialogs and the windows that appeared, each by its kind and title.
// An item that is not in the table must open nothing. Everything opened is closed again.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "app/main_window.h"
#include "app/plot_window_registry.h"
#include "core/number_format.h"
#include "gui_test_support.h"
#include "scripted_user_dialogs.h"

namespace plexwarp {
namespace {

const QString kGorilla = QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/gorilla.lmk");
const QString kMainTitle = QStringLiteral("Plexwarp ver. 1.75 64 bits");
const QString kReportTitle = QStringLiteral("Report listing");

// The scripted user, who also notes the kind and title of every request.
class RecordingDialogs : public testing::ScriptedDialogs {
public:
  QStringList asked;

  QString openFileName(QWidget* parent, const FileDialogRequest& request) override {
    asked << "open: " + request.title;
    return ScriptedDialogs::openFileName(parent, request);
  }
  QString saveFileName(QWidget* parent, const FileDialogRequest& request) override {
    asked << "save: " + request.title;
    return ScriptedDialogs::saveFileName(parent, request);
  }
  void information(QWidget* parent, const QString& title, const QString& text) override {
    asked << "information: " + title;
    ScriptedDialogs::information(parent, title, text);
  }
  void warning(QWidget* parent, const QString& title, const QString& text) override {
    asked << "warning: " + title;
    ScriptedDialogs::warning(parent, title, text);
  }
  void error(QWidget* parent, const QString& title, const QString& text) override {
    asked << "error: " + title;
    ScriptedDialogs::error(parent, title, text);
  }
  Answer question(QWidget* parent, const QString& title, const QString& text,
                  bool withCancel) override {
    asked << "question: " + title;
    return ScriptedDialogs::question(parent, title, text, withCancel);
  }
  std::optional<QColor> colour(QWidget* parent, const QColor& initial,
                               const QString& title) override {
    asked << "colour: " + title;
    return ScriptedDialogs::colour(parent, initial, title);
  }
  std::optional<QString> text(QWidget* parent, const QString& title, const QString& label,
                              const QString& initial) override {
    asked << "text: " + title;
    return ScriptedDialogs::text(parent, title, label, initial);
  }
  bool printSetup(QWidget* parent, QPrinter& printer) override {
    asked << QStringLiteral("print");
    return ScriptedDialogs::printSetup(parent, printer);
  }
  void openUrl(const QUrl& url) override {
    asked << "url: " + url.toString();
    ScriptedDialogs::openUrl(url);
  }
};

// A menu item by the path of captions that leads to it ("Options/Uniform component/none"),
// with its objectName when it has one.
struct MenuItem {
  QString path;
  QAction* action;
};

void CollectItems(const QString& prefix, const QList<QAction*>& actions,
                  std::vector<MenuItem>& items) {
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    const QString caption = action->text().remove(QLatin1Char('&'));
    const QString path = prefix.isEmpty() ? caption : prefix + QLatin1Char('/') + caption;
    if (QMenu* menu = action->menu())
      CollectItems(path, menu->actions(), items);
    else
      items.push_back({path, action});
  }
}

std::vector<MenuItem> MenuItems(QMainWindow& window) {
  std::vector<MenuItem> items;
  CollectItems({}, window.menuBar()->actions(), items);
  return items;
}

std::vector<MenuItem> ToolBarItems(QMainWindow& window) {
  std::vector<MenuItem> items;
  for (QToolBar* bar : window.findChildren<QToolBar*>())
    CollectItems(QStringLiteral("[tool bar]"), bar->actions(), items);
  return items;
}

class DialogCoverageTest : public ::testing::Test {
protected:
  DialogCoverageTest() : window_(dir_.path() + QStringLiteral("/Plexwarp.INI")) {
    auto dialogs = std::make_unique<RecordingDialogs>();
    dialogs_ = dialogs.get();
    previous_ = InstallDialogs(std::move(dialogs));
    test::ErrorBoxes().clear();
  }
  ~DialogCoverageTest() override {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget != &window_) widget->hide();
    InstallDialogs(std::move(previous_));
    SetDecimalChar(decimal_);
  }

  // The whole analysis of the gorilla sample, so that every result can be saved.
  void Analyse() {
    dialogs_->fileNames.push_back(kGorilla);
    window_.findChild<QAction*>(QStringLiteral("OpenDataMenu"))->trigger();
    for (const char* step : {"ConsensusMenu", "PartialWarpsMenu", "RelativeWarpsMenu"})
      window_.findChild<QAction*>(QLatin1String(step))->trigger();
    dialogs_->asked.clear();
    ASSERT_TRUE(test::ErrorBoxes().isEmpty()) << test::ErrorBoxes().join('\n').toStdString();
  }

  // Chooses the item and gives back what it opened: the requests to the dialogs, the error
  // boxes, the modal dialogs (closed as soon as they are up) and the windows that appeared
  // (hidden again).
  QStringList Choose(QAction* action) {
    dialogs_->asked.clear();
    test::ErrorBoxes().clear();
    std::set<QWidget*> visibleBefore;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) visibleBefore.insert(widget);
    QStringList opened;
    QTimer modalWatch;
    modalWatch.setInterval(5);
    QObject::connect(&modalWatch, &QTimer::timeout, [&opened] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        opened << "modal: " + dialog->windowTitle();
        dialog->reject();
      }
    });
    modalWatch.start();
    action->trigger();
    QApplication::processEvents();
    modalWatch.stop();
    opened = dialogs_->asked + opened;
    for (const QString& message : test::ErrorBoxes())
      opened << "error box: " + message.section(QLatin1Char('\n'), 0, 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && !visibleBefore.count(widget)) {
        opened << "window: " + widget->windowTitle();
        widget->hide();
      }
    return opened;
  }

  // Chooses every enabled item of `items` in order; each opens what `expected` says (nothing
  // when it is not there), and every entry of `expected` must have been chosen.
  void Walk(const std::vector<MenuItem>& items, const std::map<QString, QStringList>& expected,
            const std::set<QString>& skipped) {
    std::set<QString> chosen;
    for (const MenuItem& item : items) {
      if (skipped.count(item.path) || !item.action->isEnabled()) continue;
      SCOPED_TRACE(item.path.toStdString());
      const auto it = expected.find(item.path);
      EXPECT_EQ(Choose(item.action).join(" | ").toStdString(),
                (it == expected.end() ? QStringList() : it->second).join(" | ").toStdString());
      chosen.insert(item.path);
    }
    for (const auto& [path, dialogs] : expected)
      EXPECT_TRUE(chosen.count(path)) << path.toStdString() << " was not found or not enabled";
  }

  QTemporaryDir dir_;
  TPlexwarpF window_;
  RecordingDialogs* dialogs_ = nullptr;
  std::unique_ptr<UserDialogs> previous_;
  char decimal_ = DecimalChar();
};

// The plot windows and their dialogs have tests of their own; eXit closes the window.
const std::set<QString> kMainSkipped = {
    QStringLiteral("Actions/Plot consensus..."), QStringLiteral("Actions/Plot partial warps..."),
    QStringLiteral("Actions/Plot relative warps..."), QStringLiteral("File/eXit")};

TEST_F(DialogCoverageTest, EveryDialogOfTheMainWindowsMenus) {
  Analyse();
  const auto save = [](const char* title) {
    return QStringList{QStringLiteral("save: ") + QLatin1String(title)};
  };
  const std::map<QString, QStringList> expected = {
      {"File/Open data file...", {"open: Data file"}},
      {"File/Open link file ...", {"open: Link file"}},
      {"File/Open sliders file ...", {"open: Sliders file"}},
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
      {"Options/Alpha...", {"window: Alpha"}},
      {"Options/Uniform component/Bookstein96", {"information: " + kMainTitle}},
      {"Options/Windows style ...", {"modal: Window styles"}},
      {"Help/Contents", {"window: Plexwarp help"}},
      {"Help/Corvid www site", {"information: " + kMainTitle}},
      {"Help/About...", {"window: About"}},
  };
  Walk(MenuItems(window_), expected, kMainSkipped);

  // The landmark selection is offered only before the consensus.
  dialogs_->fileNames.push_back(kGorilla);
  window_.findChild<QAction*>(QStringLiteral("OpenDataMenu"))->trigger();
  EXPECT_EQ(Choose(window_.findChild<QAction*>(QStringLiteral("SelectLandmarksMenu"))),
            QStringList({"window: Select landmarks"}));
}

// The error box, reached from the menus through a file that cannot be read.
TEST_F(DialogCoverageTest, AFileThatCannotBeLoadedShowsTheErrorBox) {
  dialogs_->fileNames.push_back(QStringLiteral(PLEXWARP_FIXTURE_DIR "/samples/missing.lmk"));
  EXPECT_EQ(Choose(window_.findChild<QAction*>(QStringLiteral("OpenDataMenu"))),
            QStringList({"open: Data file", "error box: Cannot open file " PLEXWARP_FIXTURE_DIR
                                            "/samples/missing.lmk: No such file or directory"}));
}

TEST_F(DialogCoverageTest, EveryDialogOfTheReportWindow) {
  Analyse();
  auto* report = qobject_cast<QMainWindow*>(window_.reportWindow());
  ASSERT_NE(report, nullptr);
  report->show();
  const QStringList saveListing = {QStringLiteral("save: Save listing file")};
  const std::map<QString, QStringList> menus = {
      {"File/Open TXT file ...", {"open: Open TXT file"}},
      {"File/Open RT file ...", {"open: Open RT file"}},
      {"File/Save TXT file ...", saveListing},
      {"File/Save RT file ...", saveListing},
      {"File/Print...", {"print"}},
      {"File/Export to PDF ...", saveListing},
      {"Help/Contents", {"window: Plexwarp help"}},
      {"Help/About...", {"window: About"}},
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
  Walk(MenuItems(*report), menus, skipped);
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
  Walk(ToolBarItems(*report), toolBars, editing);

  // An edited report is not given up without a question.
  report->findChild<QTextEdit*>(QStringLiteral("Editor"))->insertPlainText(QStringLiteral("x"));
  for (const MenuItem& item : MenuItems(*report)) {
    if (item.path == QStringLiteral("File/Open TXT file ...")) {
      EXPECT_EQ(Choose(item.action), QStringList({"question: " + kReportTitle}));
    }
  }
}

} // namespace
} // namespace plexwarp
