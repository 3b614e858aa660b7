#pragma once
// A stand-in for the user: answers the program's dialogs from queues the test fills and
// records what was asked. An empty queue answers like a user who cancels.
#include <QPrinter>
#include <QUrl>
#include <deque>
#include <memory>
#include <vector>

#include "app/user_dialogs.h"

namespace plexwarp::testing {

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

  QString openFileName(QWidget*, const FileDialogRequest& request) override {
    openRequests.push_back(request);
    return Next(fileNames, QString());
  }
  QString saveFileName(QWidget*, const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    return Next(fileNames, QString());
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
