#pragma once
// The monkey: a seeded random walk over everything a user can do in the desktop program. Each
// step is one action written as a line of text, so that a failing walk prints what it did and
// any list of lines can be run again:
//
//   menu WINDOW/Menu/Item          choose an enabled menu or tool bar item
//   click WINDOW/CONTROL           press a button (check boxes and speed buttons toggle)
//   type WINDOW/CONTROL TEXT       type into an edit and press Enter
//   spin WINDOW/CONTROL N          set a spin box
//   combo WINDOW/CONTROL N         choose entry N of a combo box
//   item WINDOW/CONTROL N          toggle the check of row N of a list
//   edit WINDOW/CONTROL TEXT       type text at the end of a text editor
//   mouse WINDOW/CONTROL KIND X,Y [X2,Y2]   left, right, drag (from X,Y to X2,Y2), or the
//                                  press and the release of a drag as steps of their own
//   key WINDOW[/CONTROL] KEY       Escape, Return or Alt+R
//   drop WINDOW FILE               drop a file on the window (FILE as the dialogs' tokens)
//   close WINDOW | resize WINDOW WxH | wait MS
//
// WINDOW is a top-level window's object name, CONTROL a child's object name (or its class and
// text, or its class and number). A step may end in " @cancel:N", " @escape:N" or " @close:N":
// at the N-th pump of a command the Cancel button is pressed, Escape typed or the main window
// closed. After " | " follow the answers the step gave to the dialogs ("open=sample:gorilla.lmk",
// "save=cancel", "modal=combo StyleList 2 & accept", ...), in the order they were asked.
//
// After every step the walk checks: no exception reached the event loop or left a command; the
// enabled and checked states of the main window's controls are those the analysis state's Can…
// queries give; no window shows results the state no longer holds; a step that ended in an
// error box or a cancel left the state as it was; the settings file reads back as the program
// holds it; no busy cursor or gauge is left behind. A closed main window is
// started again on the same settings file.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/ui_hooks.h"
#include "monkey_dialogs.h"
#include "services/qt_ui_hooks.h"

class QWidget;

namespace plexwarp {
class MainWindow;
}

namespace plexwarp::monkey {

struct Outcome {
  bool ok = true;
  QString violation; // what was found
  int failedStep = -1;
  QStringList steps; // the steps run, each with its answers
};

class MonkeyWalk {
public:
  explicit MonkeyWalk(unsigned seed);
  ~MonkeyWalk();
  MonkeyWalk(const MonkeyWalk&) = delete;
  MonkeyWalk& operator=(const MonkeyWalk&) = delete;

  // Random steps until `count` were made, the deadline passed or an invariant failed.
  Outcome RunRandom(int count, std::chrono::steady_clock::time_point deadline);
  // The steps as written (their answers included).
  Outcome Replay(const QStringList& steps);

  // Called with each step as it is done (for a log).
  std::function<void(const QString&)> onStep;

private:
  struct Candidate {
    QString action;
    double weight;
  };

  Outcome Run(int count, std::chrono::steady_clock::time_point deadline,
              const std::function<QString(int)>& next, bool random);
  // One step: done, recorded, checked. False when an invariant failed.
  bool Step(const QString& step, bool random);
  QString RandomStep();
  QString RandomModalScript(QWidget* dialog);
  std::vector<Candidate> Candidates(QWidget* window);
  void AddControlCandidates(QWidget* window, std::vector<Candidate>& out);
  void AddPlotCandidates(QWidget* window, std::vector<Candidate>& out);
  // Carries out an action; false (with a note) when its target is not there.
  bool Do(const QString& action);
  void HandleModal(QPointer<QWidget> dialog);
  void Interrupt();
  void Settle();
  void StartMainWindow();
  QStringList Violations(const std::string& before, int errorsBefore, bool replaced);
  int ErrorCount() const;

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

  std::mt19937 rng_;
  MonkeyFiles files_;
  MonkeyDialogs* dialogs_ = nullptr;
  std::unique_ptr<UserDialogs> previousDialogs_;
  MessagePump previousPump_;
  QString previousStyle_;
  std::unique_ptr<MainWindow> main_;
  QString iniFile_;
  bool random_ = true;
  // The interrupt of the running step: what, at which pump.
  QString interruptKind_;
  int interruptAt_ = 0, pumps_ = 0;
  bool cancelled_ = false;
  bool inAction_ = false;
  QStringList notes_;
  QStringList stepsDone_;
  std::vector<QPointer<QWidget>> modalsHandled_;
};

// The shortest list of steps, found by removing steps while the replay still fails with a
// violation that begins like `violation` (its first line).
QStringList Minimize(const QStringList& steps, const QString& violation, unsigned seed);

} // namespace plexwarp::monkey
