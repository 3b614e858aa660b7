#pragma once
// A stand-in for the user: answers the program's dialogs from queues the test fills and
// records what was asked. An empty queue answers like a user who cancels. The file requests can
// also go to the program's real file dialog, which the stand-in then reads and answers as a
// user does.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "services/native_dialogs.h"
#include "services/user_dialogs.h"

namespace plexwarp::testing {

// What a real file dialog showed the user.
struct SeenFileDialog {
  QString title;
  QStringList filters;  // the file types of the type list, as shown
  QString filter;       // the type chosen when the dialog came up
  QString directory;    // the folder it showed first
  bool refused = false; // it stayed open after the typed name and Enter (then cancelled)
};

class ScriptedDialogs : public UserDialogs {
public:
  std::deque<QString> fileNames;
  std::deque<Answer> answers;
  std::deque<std::optional<QColor>> colours;
  std::deque<std::optional<QString>> texts;
  // Whether a printer is installed, and the PDF files the print dialogs are answered with (an
  // empty queue cancels the dialog).
  bool printers = false;
  std::deque<QString> printFiles;
  // Whether the desktop has a program for every address and file handed to it.
  bool viewers = true;

  std::vector<FileDialogRequest> openRequests, saveRequests;
  std::vector<QString> messages, errors, questions;
  std::vector<QUrl> opened;

  // When set, the file requests open the program's own file dialog as NativeDialogs shows it,
  // and the stand-in answers it: notes what it shows (seenFileDialogs), lets lookAtFileDialog
  // look into it, picks the type at fileTypes' front (by its place in the type list, with the
  // arrow keys), types the name at fileNames' front into the name field and presses Enter; with
  // no name it cancels.
  bool realFileDialogs = false;
  std::deque<int> fileTypes;
  std::vector<SeenFileDialog> seenFileDialogs;
  std::function<void(QFileDialog&)> lookAtFileDialog;

  QString openFileName(QWidget* parent, const FileDialogRequest& request) override {
    openRequests.push_back(request);
    return AnswerFile(parent, request, false);
  }
  QString saveFileName(QWidget* parent, const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    return AnswerFile(parent, request, true);
  }
  void information(QWidget*, const QString&, const QString& text) override {
    messages.push_back(text);
  }
  void warning(QWidget*, const QString&, const QString& text) override { messages.push_back(text); }
  void error(QWidget*, const QString&, const QString& text) override { errors.push_back(text); }
  Answer question(QWidget*, const QString&, const QString& text, bool withCancel) override {
    questions.push_back(text);
    return Next(answers, withCancel ? Answer::Cancel : Answer::No);
  }
  std::optional<QColor> colour(QWidget*, const QColor&, const QString&) override {
    return Next(colours, std::optional<QColor>());
  }
  std::optional<QString> text(QWidget*, const QString&, const QString&, const QString&) override {
    return Next(texts, std::optional<QString>());
  }
  bool printerInstalled() override { return printers; }
  bool printSetup(QWidget*, QPrinter& printer) override {
    const QString file = Next(printFiles, QString());
    if (file.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  }
  bool openUrl(const QUrl& url) override {
    opened.push_back(url);
    return viewers;
  }

private:
  QString AnswerFile(QWidget* parent, const FileDialogRequest& request, bool save) {
    const QString name = Next(fileNames, QString());
    if (!realFileDialogs) return name;
    const int type = Next(fileTypes, 0);
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      user.stop();
      seenFileDialogs.push_back({dialog->windowTitle(), dialog->nameFilters(),
                                 dialog->selectedNameFilter(), dialog->directory().absolutePath()});
      if (lookAtFileDialog) lookAtFileDialog(*dialog);
      if (name.isEmpty()) {
        dialog->reject();
        return;
      }
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      for (int k = 0; k < type; ++k)
        QTest::keyClick(types, Qt::Key_Down);
      // A name with its folder: the user goes to the folder, then types the name.
      const QFileInfo file(name);
      if (file.isAbsolute()) dialog->setDirectory(file.absolutePath());
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      edit->selectAll();
      QTest::keyClicks(edit, file.isAbsolute() ? file.fileName() : name);
      // The list of names that complete the typed one goes, as when the user ignores it.
      if (QCompleter* completer = edit->completer()) completer->popup()->hide();
      QTest::keyClick(edit, Qt::Key_Return);
      if (dialog->isVisible()) {
        seenFileDialogs.back().refused = true;
        dialog->reject();
      }
    });
    user.start();
    NativeDialogs native;
    return save ? native.saveFileName(parent, request) : native.openFileName(parent, request);
  }

  template <typename T> static T Next(std::deque<T>& queue, T whenEmpty) {
    // Swapped out rather than moved into a new local: GCC 12 at -O3 takes a moved optional
    // QString for one that may be uninitialized.
    if (!queue.empty()) {
      std::swap(whenEmpty, queue.front());
      queue.pop_front();
    }
    return whenEmpty;
  }
};

// Installs scripted dialogs for the lifetime of the object.
class DialogScript {
public:
  DialogScript() {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    previous_ = InstallDialogs(std::move(dialogs));
  }
  ~DialogScript() { InstallDialogs(std::move(previous_)); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  ScriptedDialogs* operator->() const { return dialogs_; }
  ScriptedDialogs& operator*() const { return *dialogs_; }

private:
  ScriptedDialogs* dialogs_ = nullptr;
  std::unique_ptr<UserDialogs> previous_;
};

} // namespace plexwarp::testing
