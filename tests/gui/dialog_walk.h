#pragma once
// Walks the menu items of a window: each item is chosen once, in a state where it is enabled,
// and what it opened is compared with a table: the file dialogs, message boxes, questions,
// colour and text prompts, the print dialog, the error boxes, the modal dialogs and the windows
// that appeared, each by its kind and title. Everything opened is closed again.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "gui_test_support.h"
#include "scripted_user_dialogs.h"

namespace plexwarp::testing {

// The scripted user, who also notes the kind and title of every request.
class RecordingDialogs : public ScriptedDialogs {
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
  bool openUrl(const QUrl& url) override {
    asked << "url: " + url.toString();
    return ScriptedDialogs::openUrl(url);
  }
};

// A menu item by the path of captions that leads to it ("Options/Uniform component/none").
struct MenuItem {
  QString path;
  QAction* action;
};

inline void CollectItems(const QString& prefix, const QList<QAction*>& actions,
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

inline std::vector<MenuItem> MenuItems(QMainWindow& window) {
  std::vector<MenuItem> items;
  CollectItems({}, window.menuBar()->actions(), items);
  return items;
}

inline std::vector<MenuItem> ToolBarItems(QMainWindow& window) {
  std::vector<MenuItem> items;
  for (QToolBar* bar : window.findChildren<QToolBar*>())
    CollectItems(QStringLiteral("[tool bar]"), bar->actions(), items);
  return items;
}

// The item of that path; fails the test when there is none.
inline QAction* ItemAt(const std::vector<MenuItem>& items, const QString& path) {
  for (const MenuItem& item : items)
    if (item.path == path) return item.action;
  ADD_FAILURE() << "no item " << path.toStdString();
  return nullptr;
}

// A file type as people read it: a name, then lower-case "*.ext" patterns in brackets (no
// "*.[Tt][Bb][Ll]", no bare "*.TBL").
inline bool Readable(const QString& filter) {
  static const QRegularExpression form(
      QStringLiteral("^[^()*\\[\\]]+ \\(\\*\\.[a-z0-9]+( \\*\\.[a-z0-9]+)*\\)$"));
  return form.match(filter).hasMatch();
}

// A command with a file dialog: the item that opens it, the dialog's title and its types.
struct FileCommand {
  const char* item;
  const char* title;
  QStringList filters;
};

// Installs the recording dialogs while it lives, and chooses items.
class DialogWalk {
public:
  DialogWalk() {
    auto dialogs = std::make_unique<RecordingDialogs>();
    dialogs_ = dialogs.get();
    previous_ = InstallDialogs(std::move(dialogs));
  }
  ~DialogWalk() { InstallDialogs(std::move(previous_)); }
  DialogWalk(const DialogWalk&) = delete;
  DialogWalk& operator=(const DialogWalk&) = delete;

  RecordingDialogs* operator->() const { return dialogs_; }
  RecordingDialogs& dialogs() const { return *dialogs_; }

  // Does what the user does (chooses an item, clicks a button) and gives back what it opened:
  // the requests to the dialogs, the error boxes, the modal dialogs (closed as soon as they are
  // up) and the windows that appeared (hidden again).
  QStringList Choose(const std::function<void()>& act) {
    dialogs_->asked.clear();
    test::ErrorBoxes().clear();
    std::set<QWidget*> visibleBefore;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) visibleBefore.insert(widget);
    QStringList opened;
    const auto closeModal = [&opened] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // A real file dialog is the scripted user's to answer.
      if (dialog && !qobject_cast<QFileDialog*>(dialog)) {
        opened << "modal: " + dialog->windowTitle();
        dialog->reject();
      }
    };
    QTimer modalWatch;
    modalWatch.setInterval(5);
    QObject::connect(&modalWatch, &QTimer::timeout, closeModal);
    modalWatch.start();
    act();
    QApplication::processEvents();
    modalWatch.stop();
    // A window-modal dialog opened with open() returns at once: the watch may not have run.
    closeModal();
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
  QStringList Choose(QAction* action) {
    if (!action) return {QStringLiteral("(no item)")};
    return Choose([action] { action->trigger(); });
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

  // Does what the user does with the real file dialogs (realFileDialogs set) and checks the one
  // file dialog that came up: its title, its types as people read them, the first one offered.
  void ExpectFileDialog(const std::function<void()>& act, const FileCommand& command) {
    SCOPED_TRACE(command.item);
    dialogs_->seenFileDialogs.clear();
    Choose(act);
    ASSERT_EQ(dialogs_->seenFileDialogs.size(), 1u);
    const SeenFileDialog& seen = dialogs_->seenFileDialogs.front();
    EXPECT_EQ(seen.title, QLatin1String(command.title));
    EXPECT_EQ(seen.filters, command.filters);
    for (const QString& filter : seen.filters)
      EXPECT_TRUE(Readable(filter)) << filter.toStdString();
    EXPECT_EQ(seen.filter, command.filters.value(0));
  }

private:
  RecordingDialogs* dialogs_ = nullptr;
  std::unique_ptr<UserDialogs> previous_;
};

} // namespace plexwarp::testing
