#pragma once
// The monkey's user at the program's dialogs: every question is answered at random (or, when a
// walk is replayed, with the answer recorded for it), and each answer is noted as a token of
// the step that asked ("open=bad:lmk-nan.lmk", "save=cancel", "question=yes"). File names are
// tokens too, resolved in a scratch folder: copies of the sample and hostile files, new names,
// a missing folder, a folder that is a regular file, a place under /proc (closed even to root)
// and names with an unknown extension.
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <functional>
#include <random>

#include "services/user_dialogs.h"

namespace plexwarp::monkey {

// The scratch folder of one walk and the meaning of the file tokens.
class MonkeyFiles {
public:
  MonkeyFiles();
  bool valid() const { return dir_.isValid(); }
  // "sample:NAME", "bad:NAME", "new:NAME", "missing:NAME", "underfile:NAME", "proc:NAME".
  QString Resolve(const QString& token) const;
  const QStringList& samples() const { return samples_; }
  const QStringList& hostile() const { return hostile_; }
  // The files the walk saved so far ("new:NAME" tokens).
  QStringList Saved() const;
  QString path() const { return dir_.path(); }

private:
  QTemporaryDir dir_;
  QStringList samples_, hostile_;
};

class MonkeyDialogs : public UserDialogs {
public:
  MonkeyDialogs(std::mt19937& rng, const MonkeyFiles& files) : rng_(rng), files_(files) {}

  // A new step: replayed answers (random ones when `random` and the queue is empty).
  void StartStep(std::deque<QString> answers, bool random) {
    replay_ = std::move(answers);
    random_ = random;
    given_.clear();
  }
  // The answers given during the step, in order.
  const QStringList& given() const { return given_; }
  // A modal dialog's script, answered like a dialog ("modal=..."); empty: none recorded.
  QString NextModalScript(const std::function<QString()>& randomScript);

  QStringList errors;

  QString openFileName(QWidget*, const FileDialogRequest& request) override;
  QString saveFileName(QWidget*, const FileDialogRequest& request) override;
  void information(QWidget*, const QString&, const QString&) override {}
  void warning(QWidget*, const QString&, const QString&) override {}
  void error(QWidget*, const QString&, const QString& text) override { errors << text; }
  Answer question(QWidget*, const QString&, const QString&, bool withCancel) override;
  std::optional<QColor> colour(QWidget*, const QColor& initial, const QString&) override;
  std::optional<QString> text(QWidget*, const QString&, const QString&,
                              const QString& initial) override;
  bool printerInstalled() override;
  bool printSetup(QWidget*, QPrinter& printer) override;
  bool openUrl(const QUrl&) override { return false; }

private:
  // The next answer of that kind: the replayed one, or one drawn by `draw`. An answer of
  // another kind in the replay (the walk went another way) gives the cancelling answer.
  QString Reply(const QString& kind, const std::function<QString()>& draw,
                const QString& cancel = QStringLiteral("cancel"));
  QString OpenToken(const FileDialogRequest& request);
  QString SaveToken(const FileDialogRequest& request);
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  std::mt19937& rng_;
  const MonkeyFiles& files_;
  std::deque<QString> replay_;
  bool random_ = true;
  QStringList given_;
};

} // namespace plexwarp::monkey
