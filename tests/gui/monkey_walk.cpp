/*
 * Plays a random user on the whole desktop program, one text step at a time ("click W/KEY", "menu
 * W/PATH", "type W/KEY TEXT", "mouse W/KEY drag A B", ...). A step may carry an interrupt "
 * @kind:n" and recorded dialog answers " | answer". RandomStep picks a visible, unblocked window
 * by weight, then one of the actions that Candidates offers for it. Step parses the line, hands
 * the answers to MonkeyDialogs and runs Do while a timer answers nested modal dialogs through
 * HandleModal; the message pump hook counts the command's pumps and fires Interrupt at the chosen
 * one. After each step, Violations checks the invariants, and the step is recorded with the
 * answers actually given, so Replay and Minimize can redo it.
 */
#include "monkey_walk.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>
#include <algorithm>
#include <deque>
#include <optional>

#include "analysis/analysis_state.h"
#include "app/main_window.h"
#include "app/plot_window_factories.h"
#include "app/plot_window_registry.h"
#include "app/window_styles.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "gui_test_support.h"
#include "services/qt_ui_hooks.h"
#include "support/state_snapshot.h"
#include "window_lookup.h"
#include "windows/deformation_window.h"
#include "windows/ordination_window.h"
#include "windows/plot_area.h"

namespace plexwarp::monkey {

namespace {

const QString kMain = QStringLiteral("PlexwarpF");

// The windows and dialogs that came after the first long walks, and the main window's items
// that open them: they get a larger share of the steps, so that the walks reach them as often
// as the older windows.
const QStringList kNewerWindows = {
    QStringLiteral("GroupsF"), QStringLiteral("GroupPairF"), QStringLiteral("RegressionF"),
    QStringLiteral("RegressionWindow"), QStringLiteral("RegressionVisF")};
// These main-window items weigh 1.2 in Candidates, against 0.3 for the other main menu items.
const QStringList kNewerMainItems = {QStringLiteral("GroupsMenu"), QStringLiteral("RegressionMenu"),
                                     QStringLiteral("TestGroupsMenu")};

// Spaces and slashes become underscores, so that the name fits the step syntax. A title "Save
// as/plot" gives "Save_as_plot"; no name and no title gives "Untitled".
QString NameOf(const QWidget* window) {
  QString name = window->objectName();
  if (name.isEmpty()) name = window->windowTitle();
  name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('/'), QLatin1Char('_'));
  return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

// The visible windows, in a fixed order.
QList<QWidget*> OpenWindows() {
  // Only visible Window and Dialog types are kept, and popup menus are left out.
  QList<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = widget->windowType();
    if (widget->isVisible() && !qobject_cast<QMenu*>(widget) &&
        (type == Qt::Window || type == Qt::Dialog))
      windows << widget;
  }
  // A fixed order makes the same seed pick the same window index. The sort is stable, so widgets
  // with equal names keep Qt's own order.
  std::stable_sort(windows.begin(), windows.end(),
                   [](QWidget* a, QWidget* b) { return NameOf(a) < NameOf(b); });
  return windows;
}

// Whether a modal dialog keeps the user from the window: an application-modal one from every
// other window, a window-modal one from the windows it belongs to.
bool Blocked(QWidget* window) {
  // Any other visible modal blocks the window if it is application-modal. Otherwise it blocks only
  // when one of its ancestors belongs to this window.
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window || !other->isVisible() || !other->isModal()) continue;
    if (other->windowModality() == Qt::ApplicationModal) return true;
    for (QWidget* owner = other->parentWidget(); owner; owner = owner->parentWidget())
      if (owner->window() == window) return true;
  }
  return false;
}

// Of several open windows with the same name, the first in the sorted order is taken.
QWidget* WindowNamed(const QString& name) {
  for (QWidget* window : OpenWindows())
    if (NameOf(window) == name) return window;
  return nullptr;
}

// The text a step can carry: no separators of the step's own syntax, no blanks.
QString Clean(QString text) {
  text.remove(QLatin1Char('&'));
  for (const QChar c : {QLatin1Char('/'), QLatin1Char('|'), QLatin1Char('@'), QLatin1Char(' '),
                        QLatin1Char('\n'), QLatin1Char('\t')})
    text.replace(c, QLatin1Char('_'));
  return text;
}

QString TextOf(const QWidget* widget) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    return Clean(button->text());
  return {};
}

// The widgets of a window (not those of windows inside it).
QList<QWidget*> Controls(QWidget* window) {
  QList<QWidget*> controls;
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (widget->window() == window) controls << widget;
  return controls;
}

// Tries three keys in turn: a unique object name; class:text when the text is unique among buttons
// of that class, e.g. "QPushButton:OK"; and finally class#index. The index counts the earlier
// widgets of the same class in Controls order, as in "QPushButton#3".
QString KeyOf(QWidget* window, QWidget* widget) {
  const QList<QWidget*> all = Controls(window);
  const QString name = widget->objectName();
  if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
      std::count_if(all.begin(), all.end(), [&](QWidget* w) { return w->objectName() == name; }) ==
          1)
    return Clean(name);
  const QString cls = QString::fromLatin1(widget->metaObject()->className());
  const QString text = TextOf(widget);
  const auto same = [&](QWidget* w) { return QLatin1String(w->metaObject()->className()) == cls; };
  if (!text.isEmpty() && std::count_if(all.begin(), all.end(), [&](QWidget* w) {
                           return same(w) && TextOf(w) == text;
                         }) == 1)
    return cls + QLatin1Char(':') + text;
  int index = 0;
  for (QWidget* w : all) {
    if (w == widget) break;
    if (same(w)) ++index;
  }
  return cls + QLatin1Char('#') + QString::number(index);
}

// Keys are recomputed for each control and the first match wins. The cost is quadratic in the
// number of controls, but the result is the same key KeyOf produced when the step was chosen.
QWidget* ControlByKey(QWidget* window, const QString& key) {
  for (QWidget* widget : Controls(window))
    if (KeyOf(window, widget) == key) return widget;
  return nullptr;
}

// A control of the window's own that the user reaches: shown, enabled, not a part of another
// control (the arrows of a spin box, the clear button of an edit) or of Qt's own furniture.
bool Reachable(QWidget* widget) {
  if (!widget->isVisible() || !widget->isEnabled()) return false;
  if (widget->objectName().startsWith(QLatin1String("qt_"))) return false;
  // Walks up to the window. A widget inside a spin box, combo box, line edit or menu bar is a part
  // of that control, not a control of its own.
  for (QWidget* parent = widget->parentWidget(); parent && !parent->isWindow();
       parent = parent->parentWidget())
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent) ||
        qobject_cast<QLineEdit*>(parent) || qobject_cast<QMenuBar*>(parent))
      return false;
  return true;
}

// The leaf items of a window's menus and tool bars, by their caption paths.
struct MenuEntry {
  QString path;
  QAction* action;
};

// Recursively builds the caption paths. A path starts with '/' because the top call passes an
// empty prefix.
void CollectEntries(const QString& prefix, const QList<QAction*>& actions,
                    std::vector<MenuEntry>& out) {
  for (QAction* action : actions) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QString path = prefix + QLatin1Char('/') + Clean(action->text());
    if (QMenu* menu = action->menu()) {
      // The user opens the menu before choosing: what it updates then is in effect.
      emit menu->aboutToShow();
      // A disabled submenu is not entered, since the user cannot open it.
      if (action->isEnabled()) CollectEntries(path, menu->actions(), out);
    } else if (!qobject_cast<QWidgetAction*>(action)) {
      out.push_back({path, action});
    }
  }
}

std::vector<MenuEntry> MenuEntries(QWidget* window) {
  std::vector<MenuEntry> entries;
  // Only the window's own menu bar counts, not one inside a child widget. Tool bar items follow
  // under "[tool_bar]".
  if (auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
    CollectEntries(QString(), bar->actions(), entries);
  for (QToolBar* bar : window->findChildren<QToolBar*>())
    if (bar->window() == window && bar->isVisible())
      CollectEntries(QStringLiteral("/[tool_bar]"), bar->actions(), entries);
  for (MenuEntry& entry : entries)
    entry.path.remove(0, 1); // the leading separator
  return entries;
}

// "12,30" gives (12,30). Any other form gives QPoint(), which is (0,0).
QPoint ParsePoint(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  return parts.size() == 2 ? QPoint(parts[0].toInt(), parts[1].toInt()) : QPoint();
}

QString PointText(QPoint p) {
  return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// The texts typed into edits: numbers in both decimal characters, points, junk and extremes.
QString RandomText(std::mt19937& rng, bool pointEdit) {
  const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // Point edits get a pair of coordinates two times out of three. Each coordinate is drawn in
  // [-0.15, 0.15] and formatted "%6.4f", as in "-0.0123,0.1400".
  if (pointEdit && pick(3) > 0) {
    const auto coordinate = [&] {
      const double value = std::uniform_real_distribution<double>(-0.15, 0.15)(rng);
      return QString::fromStdString(Format("%6.4f", {value})).trimmed();
    };
    return coordinate() + QLatin1Char(',') + coordinate();
  }
  static const QStringList kTexts = {QStringLiteral("0"),           QStringLiteral("1"),
                                     QStringLiteral("-1"),          QStringLiteral("0.5"),
                                     QStringLiteral("0,5"),         QStringLiteral("2"),
                                     QStringLiteral("abc"),         QStringLiteral(""),
                                     QStringLiteral("1e309"),       QStringLiteral("-1e309"),
                                     QStringLiteral("NaN"),         QStringLiteral("99999999999"),
                                     QStringLiteral("0.1,0.1"),     QStringLiteral("x,y"),
                                     QStringLiteral("1,"),          QStringLiteral(",1"),
                                     QStringLiteral("1e300,1e300"), QStringLiteral("-0"),
                                     QStringLiteral("3.14159"),     QStringLiteral("7")};
  return kTexts[pick(int(kTexts.size()))];
}

} // namespace

// ---- Set-up

MonkeyWalk::MonkeyWalk(unsigned seed) : rng_(seed) {
  // Exceptions that reach the event loop are collected rather than ending the process. The lists
  // are emptied so that an earlier walk does not show up in this one.
  test::CatchEscapingExceptions() = true;
  test::EscapedExceptions().clear();
  test::ErrorBoxes().clear();
  // The dialogs hold references to rng_ and files_, members of this walk. The destructor
  // reinstalls the previous dialogs, so these never outlive it.
  auto dialogs = std::make_unique<MonkeyDialogs>(rng_, files_);
  dialogs_ = dialogs.get();
  previousDialogs_ = InstallDialogs(std::move(dialogs));
  previousStyle_ = ActiveWindowStyle();
  RegisterConsensusAndVarBEWindows();
  RegisterOrdinationWindows();

  // The pumps of the commands: where the interrupts of a step happen.
  previousPump_ = InstallMessagePump([this] {
    ++pumps_;
    // For "@cancel:3" the interrupt is queued from the third pump on, while the command runs.
    // Extra queued calls do nothing, because Interrupt clears the kind first.
    if (!interruptKind_.isEmpty() && pumps_ >= interruptAt_ && CancellableCommandRunning()) {
      // Through the window system's queue, as the user's click or key arrives.
      QTimer::singleShot(0, [this] { Interrupt(); });
    }
    if (previousPump_) previousPump_();
  });

  // The settings live in the walk's scratch folder, and a restarted main window reads the same
  // file.
  iniFile_ = files_.path() + QStringLiteral("/Plexwarp.INI");
  StartMainWindow();
}

MonkeyWalk::~MonkeyWalk() {
  // The main window goes first. The remaining windows are closed, and events and deferred
  // deletions flushed, before the factories are unregistered and the hooks restored.
  main_.reset();
  for (QWidget* window : OpenWindows())
    window->close();
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  UnregisterPlotWindows();
  InstallMessagePump(std::move(previousPump_));
  InstallDialogs(std::move(previousDialogs_));
  if (!previousStyle_.isEmpty()) ApplyWindowStyle(previousStyle_);
  test::CatchEscapingExceptions() = false;
}

void MonkeyWalk::StartMainWindow() {
  main_ = std::make_unique<MainWindow>(iniFile_);
  // cancelled_ is reset by Step and read by Violations to tell a cancelled step from a refused
  // one.
  QObject::connect(main_.get(), &MainWindow::commandCancelled, [this] { cancelled_ = true; });
  main_->show();
  Settle();
}

void MonkeyWalk::Settle() {
  // A second pass handles the events and deletions that the first one posted.
  for (int pass = 0; pass < 2; ++pass) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// ---- Walks

Outcome MonkeyWalk::Run(int count, std::chrono::steady_clock::time_point deadline,
                        const std::function<QString(int)>& next, bool random) {
  Outcome outcome;
  random_ = random;
  // Stops at the first failing step or at the deadline. The failing step itself is in `steps`, and
  // failedStep is its index in this run.
  for (int i = 0; i < count && std::chrono::steady_clock::now() < deadline; ++i) {
    if (!Step(next(i), random)) {
      outcome.ok = false;
      outcome.failedStep = i;
      outcome.violation = notes_.join(QLatin1Char('\n'));
      break;
    }
  }
  // stepsDone_ holds every step this walk has run, with the answers given, ready to be replayed.
  outcome.steps = stepsDone_;
  return outcome;
}

Outcome MonkeyWalk::RunRandom(int count, std::chrono::steady_clock::time_point deadline) {
  return Run(
      count, deadline, [this](int) { return RandomStep(); }, true);
}

Outcome MonkeyWalk::Replay(const QStringList& steps) {
  // No deadline: every recorded step is replayed.
  return Run(
      int(steps.size()), std::chrono::steady_clock::time_point::max(),
      [&steps](int i) { return steps[i]; }, false);
}

bool MonkeyWalk::Step(const QString& step, bool random) {
  // The action, its interrupt and its recorded answers.
  QStringList parts = step.split(QStringLiteral(" | "));
  QString action = parts.takeFirst();
  interruptKind_.clear();
  if (const qsizetype at = action.lastIndexOf(QStringLiteral(" @")); at >= 0) {
    const QString interrupt = action.mid(at + 2);
    action.truncate(at);
    interruptKind_ = interrupt.section(QLatin1Char(':'), 0, 0);
    interruptAt_ = interrupt.section(QLatin1Char(':'), 1).toInt();
  }
  // The interrupt is written back in the same form, so the recorded line parses to the same step.
  const QString interruptText =
      interruptKind_.isEmpty() ? QString()
                               : QStringLiteral(" @%1:%2").arg(interruptKind_).arg(interruptAt_);
  dialogs_->StartStep(std::deque<QString>(parts.begin(), parts.end()), random);
  notes_.clear();
  pumps_ = 0;
  cancelled_ = false;
  modalsHandled_.clear();
  // A modal dialog open before the step without an event loop of its own (shown by an earlier
  // step) is a window of the next steps, not a question this step asks: it is not answered
  // from the step's pumps, where no user could reach it.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->isModal()) modalsHandled_.push_back(widget);

  // Kept to notice a main window replaced during the step.
  MainWindow* mainBefore = main_.get();
  std::string before;
  try {
    // If the snapshot fails, the failure is noted as a violation and `before` stays empty.
    before = test::Snapshot(main_->state());
  } catch (const std::exception& e) {
    notes_ << QStringLiteral("VIOLATION: the state before the step cannot be read: ") +
                  QString::fromUtf8(e.what());
  }
  const int errorsBefore = ErrorCount();

  // Modal dialogs are answered from the queue of their nested event loop.
  QTimer modalWatch;
  // Polls every 2 ms. The timer also fires inside the nested event loop of a modal dialog, which
  // is how such dialogs get answered.
  modalWatch.setInterval(2);
  QObject::connect(&modalWatch, &QTimer::timeout, [this] {
    // Only a dialog whose event loop holds the action up; one that does not is a window of the
    // next steps.
    QWidget* modal = QApplication::activeModalWidget();
    // Only while the action runs: a modal left open after the step becomes a target of later
    // steps.
    if (!modal || !inAction_) return;
    for (const QPointer<QWidget>& handled : modalsHandled_)
      if (handled == modal) return;
    modalsHandled_.push_back(modal);
    QPointer<QWidget> dialog(modal);
    // Handled from the queue rather than inside the timer slot. The QPointer lets HandleModal
    // notice a dialog deleted in the meantime.
    QTimer::singleShot(0, [this, dialog] { HandleModal(dialog); });
  });
  modalWatch.start();
  try {
    inAction_ = true;
    const bool done = Do(action);
    inAction_ = false;
    // A missing target is only noted: it is not a violation, because a replayed walk can go
    // another way.
    if (!done) notes_ << QStringLiteral("(not done: its target is not there)");
    Settle();
  } catch (const std::exception& e) {
    inAction_ = false;
    notes_ << QStringLiteral("VIOLATION: an exception left the action: ") +
                  QString::fromUtf8(e.what());
  }
  modalWatch.stop();
  // Cleared so that no pump after the step can fire the interrupt.
  interruptKind_.clear();

  // The answers that were actually given are recorded, not the ones passed in, so the line matches
  // what happened.
  QString recorded = action + interruptText;
  for (const QString& answer : dialogs_->given())
    recorded += QStringLiteral(" | ") + answer;

  try {
    // A closed main window ends the program: it starts again on the same settings.
    bool replaced = false;
    // A hidden main window means it was closed. It is destroyed and started again on the same
    // settings file before the checks run.
    if (!main_->isVisible()) {
      main_.reset();
      Settle();
      StartMainWindow();
      replaced = true;
    }
    const QStringList found =
        Violations(before, errorsBefore, replaced || main_.get() != mainBefore);
    for (const QString& violation : found)
      notes_ << QStringLiteral("VIOLATION: ") + violation;
  } catch (const std::exception& e) {
    notes_ << QStringLiteral("VIOLATION: an exception came up after the step: ") +
                  QString::fromUtf8(e.what());
  }
  if (onStep) onStep(recorded);
  stepsDone_ << recorded;
  // Only notes beginning with "VIOLATION" fail the step. "(not done...)" notes do not.
  return std::none_of(notes_.begin(), notes_.end(), [](const QString& note) {
    return note.startsWith(QLatin1String("VIOLATION"));
  });
}

int MonkeyWalk::ErrorCount() const {
  return int(test::ErrorBoxes().size() + dialogs_->errors.size());
}

// ---- Choosing a step

QString MonkeyWalk::RandomStep() {
  QList<QWidget*> windows = OpenWindows();
  // Windows behind a modal dialog cannot be reached by the user.
  windows.removeIf(Blocked);
  std::vector<double> weights;
  for (QWidget* window : windows) {
    // Option dialogs and the smaller windows get their share next to the main window.
    double weight = 1.5;
    if (window == main_.get())
      weight = 2.5;
    else if (kNewerWindows.contains(window->objectName()))
      weight = 3;
    else if (qobject_cast<OrdinationWindow*>(window))
      weight = 2.5;
    else if (qobject_cast<DeformationWindow*>(window))
      weight = 2;
    weights.push_back(weight);
  }
  // With no reachable window, the step just waits, giving queued work time to finish.
  if (windows.isEmpty()) return QStringLiteral("wait 10");
  QWidget* window = windows[std::discrete_distribution<int>(weights.begin(), weights.end())(rng_)];
  const std::vector<Candidate> candidates = Candidates(window);
  if (candidates.empty()) return QStringLiteral("wait 10");
  std::vector<double> w;
  for (const Candidate& c : candidates)
    w.push_back(c.weight);
  QString action = candidates[std::discrete_distribution<int>(w.begin(), w.end())(rng_)].action;
  // Now and then the command the step starts is interrupted at one of its pumps.
  if (window == main_.get() && Chance(0.2)) {
    const int roll = Pick(10);
    const QString kind = roll < 6   ? QStringLiteral("cancel")
                         : roll < 9 ? QStringLiteral("escape")
                                    : QStringLiteral("close");
    action += QStringLiteral(" @%1:%2").arg(kind).arg(1 + Pick(8));
  }
  return action;
}

std::vector<MonkeyWalk::Candidate> MonkeyWalk::Candidates(QWidget* window) {
  std::vector<Candidate> out;
  const QString name = NameOf(window);
  const bool isMain = window == main_.get();
  // Only enabled items are offered. On the main window, Exit weighs 0.05, the newer items 1.2 and
  // the others 0.3; on other windows every item weighs 1.
  for (const MenuEntry& entry : MenuEntries(window))
    if (entry.action->isEnabled())
      out.push_back({QStringLiteral("menu ") + name + QLatin1Char('/') + entry.path,
                     !isMain                                                ? 1.0
                     : entry.path == QLatin1String("File/eXit")             ? 0.05
                     : kNewerMainItems.contains(entry.action->objectName()) ? 1.2
                                                                            : 0.3});
  AddControlCandidates(window, out);
  AddPlotCandidates(window, out);
  out.push_back({QStringLiteral("close ") + name, isMain ? 0.1 : 0.6});
  // Each side is small one time in five (20–119 px). Otherwise the width is 150–1149 and the
  // height 100–899.
  out.push_back({QStringLiteral("resize %1 %2x%3")
                     .arg(name)
                     .arg(Chance(0.2) ? 20 + Pick(100) : 150 + Pick(1000))
                     .arg(Chance(0.2) ? 20 + Pick(100) : 100 + Pick(800)),
                 0.4});
  out.push_back({QStringLiteral("key ") + name + QStringLiteral(" Escape"), 0.2});
  out.push_back({QStringLiteral("key ") + name + QStringLiteral(" Return"), 0.2});
  // Waits of 20–619 ms weigh more in deformation windows, where timers are likely to run during
  // the wait.
  out.push_back({QStringLiteral("wait %1").arg(20 + Pick(600)),
                 qobject_cast<DeformationWindow*>(window) ? 1.5 : 0.2});
  if (isMain) {
    out.push_back({QStringLiteral("key ") + name + QStringLiteral("/DataBtn Alt+R"), 0.1});
    // A file dropped on the window loads as "Data" does.
    const QStringList& samples = files_.samples();
    const QStringList& hostile = files_.hostile();
    // The dropped file is a sample seven times in ten, a hostile file otherwise.
    const QString file = Chance(0.7)
                             ? QStringLiteral("sample:") + samples[Pick(int(samples.size()))]
                             : QStringLiteral("bad:") + hostile[Pick(int(hostile.size()))];
    out.push_back({QStringLiteral("drop ") + name + QLatin1Char(' ') + file, 0.3});
  }
  return out;
}

void MonkeyWalk::AddControlCandidates(QWidget* window, std::vector<Candidate>& out) {
  const QString name = NameOf(window);
  const bool isMain = window == main_.get();
  for (QWidget* widget : Controls(window)) {
    if (!Reachable(widget)) continue;
    const QString target = name + QLatin1Char('/') + KeyOf(window, widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      // Tool bar buttons of items are chosen as items.
      if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction()) continue;
      // The main window's Close ends the program: now and then.
      const bool ends = isMain && button->objectName() == QLatin1String("CloseBtn");
      out.push_back({QStringLiteral("click ") + target, ends ? 0.05 : isMain ? 4.0 : 2.0});
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->isReadOnly()) {
      const bool pointEdit = edit->objectName() == QLatin1String("VisPointEdit");
      out.push_back(
          {QStringLiteral("type ") + target + QLatin1Char(' ') + RandomText(rng_, pointEdit),
           pointEdit ? 2.0 : 1.5});
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      // Computed in long long, so that a range spanning all of int does not overflow, then capped
      // at 1000. For 0..99999 the values are 0..999, and three times in ten an extreme is chosen
      // instead.
      const long long span =
          std::min<long long>(static_cast<long long>(spin->maximum()) - spin->minimum() + 1, 1000);
      const int value = Chance(0.3) ? (Chance(0.5) ? spin->minimum() : spin->maximum())
                                    : spin->minimum() + Pick(int(span));
      out.push_back({QStringLiteral("spin %1 %2").arg(target).arg(value), 1.0});
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->count() > 0) {
      out.push_back({QStringLiteral("combo %1 %2").arg(target).arg(Pick(combo->count())), 1.0});
    } else if (auto* list = qobject_cast<QListWidget*>(widget); list && list->count() > 0) {
      out.push_back({QStringLiteral("item %1 %2").arg(target).arg(Pick(list->count())), 1.0});
    } else if (auto* text = qobject_cast<QTextEdit*>(widget); text && !text->isReadOnly()) {
      out.push_back({QStringLiteral("edit ") + target + QStringLiteral(" Monkey_was_here"), 0.5});
    }
  }
}

void MonkeyWalk::AddPlotCandidates(QWidget* window, std::vector<Candidate>& out) {
  const QString name = NameOf(window);
  for (PlotArea* area : window->findChildren<PlotArea*>()) {
    if (area->window() != window || !area->isVisible()) continue;
    const QString target = name + QLatin1Char('/') + KeyOf(window, area);
    const auto anywhere = [&] {
      // Pick(n) needs n of at least 1, since uniform_int_distribution(0, -1) is not a valid range;
      // an area of zero size still gives (0,0).
      return QPoint(Pick(std::max(1, area->width())), Pick(std::max(1, area->height())));
    };
    out.push_back(
        {QStringLiteral("mouse ") + target + QStringLiteral(" right ") + PointText(anywhere()),
         0.3});
    auto* ordination = qobject_cast<OrdinationWindow*>(window);
    // Only ordination windows get left clicks and drags. Other plot areas only get right clicks.
    if (!ordination) continue;
    out.push_back(
        {QStringLiteral("mouse ") + target + QStringLiteral(" left ") + PointText(anywhere()),
         3.0});
    // A drag starts at the point's marker when there is one.
    const QPoint from = ordination->VisPoint() && Chance(0.8)
                            ? ordination->VisPointPixel() + QPoint(Pick(5) - 2, Pick(5) - 2)
                            : anywhere();
    // One drag in ten ends outside the area, below and to the left: x from -50 to -21, y from the
    // area's height to 39 px past it.
    const QPoint to = Chance(0.1) ? QPoint(-50 + Pick(30), area->height() + Pick(40)) : anywhere();
    out.push_back({QStringLiteral("mouse ") + target + QStringLiteral(" drag ") + PointText(from) +
                       QLatin1Char(' ') + PointText(to),
                   2.0});
    // A drag the user leaves halfway (the button held while something else happens), and the
    // release that ends it wherever the mouse is then.
    out.push_back(
        {QStringLiteral("mouse ") + target + QStringLiteral(" press ") + PointText(from), 0.3});
    // Press and release are separate candidates, so other steps can happen while the button is
    // held.
    out.push_back(
        {QStringLiteral("mouse ") + target + QStringLiteral(" release ") + PointText(to), 0.3});
  }
}

QString MonkeyWalk::RandomModalScript(QWidget* dialog) {
  QStringList script;
  std::vector<Candidate> candidates;
  AddControlCandidates(dialog, candidates);
  // At most two actions are taken. Candidates naming OK or Cancel are skipped without replacement,
  // so a script can end up with fewer.
  const int actions = Pick(3);
  for (int i = 0; i < actions && !candidates.empty(); ++i) {
    const Candidate& c = candidates[size_t(Pick(int(candidates.size())))];
    // The buttons that end the dialog are the script's last word.
    if (c.action.contains(QLatin1String("OK")) || c.action.contains(QLatin1String("Cancel")))
      continue;
    script << c.action;
  }
  // Accept 55% of the time, reject otherwise. A script reads, for example, "combo
  // GroupPairF/FromGroupCombo 1 & accept".
  script << (Chance(0.55) ? QStringLiteral("accept") : QStringLiteral("reject"));
  return script.join(QStringLiteral(" & "));
}

// ---- Doing a step

void MonkeyWalk::HandleModal(QPointer<QWidget> dialog) {
  if (!dialog || !dialog->isVisible()) return;
  // The recorded modal script is used when the replay has one; otherwise a script is drawn for
  // this dialog.
  const QString script = dialogs_->NextModalScript([&] { return RandomModalScript(dialog); });
  for (const QString& action : script.split(QStringLiteral(" & "))) {
    // Checked again before each action, since the previous action may have closed or deleted the
    // dialog.
    if (!dialog || !dialog->isVisible()) return;
    auto* box = qobject_cast<QDialog*>(dialog.data());
    if (action == QLatin1String("accept") || action == QLatin1String("reject")) {
      const bool accept = action == QLatin1String("accept");
      QPushButton* ending = nullptr;
      bool shown = false;
      // Looks for a visible button labelled OK or Cancel, with Clean applied to the label. A
      // disabled one marks the button as shown without being pressed.
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (Clean(button->text()) == (accept ? QLatin1String("OK") : QLatin1String("Cancel")) &&
            button->isVisible()) {
          shown = true;
          if (button->isEnabled()) ending = button;
        }
      // A greyed-out OK is not pressed: the user cannot; the dialog is left with Cancel below.
      if (ending)
        ending->click();
      else if (box && !shown)
        accept ? box->accept() : box->reject();
    } else {
      // Actions name the dialog by its window name, and WindowNamed finds it among the open
      // windows.
      Do(action);
    }
  }
  // A dialog that refused its answer is left with Cancel.
  if (dialog && dialog->isVisible())
    if (auto* box = qobject_cast<QDialog*>(dialog.data())) box->reject();
}

void MonkeyWalk::Interrupt() {
  const QString kind = interruptKind_;
  // Cleared first, so that duplicate interrupts queued by later pumps return at once.
  interruptKind_.clear();
  if (kind.isEmpty() || !main_ || !CancellableCommandRunning()) return;
  if (kind == QLatin1String("close")) {
    main_->close();
    return;
  }
  auto* cancel = main_->findChild<QPushButton*>(QStringLiteral("GaugeCancelBtn"));
  if (kind == QLatin1String("cancel")) {
    // Clicks Cancel when it is visible. Otherwise a violation is noted and the step falls through
    // to Escape.
    if (cancel && cancel->isVisible()) {
      QTest::mouseClick(cancel, Qt::LeftButton);
      return;
    }
    notes_ << QStringLiteral("VIOLATION: a cancellable command runs without its Cancel button");
  }
  QTest::keyClick(main_.get(), Qt::Key_Escape);
}

bool MonkeyWalk::Do(const QString& action) {
  // "spin RegressionF/RegressionPermutationsSpin 999" gives the verb "spin", the target
  // "RegressionF/RegressionPermutationsSpin" and the rest "999". Returning false means the target
  // is not there.
  const QString verb = action.section(QLatin1Char(' '), 0, 0);
  const QString target = action.section(QLatin1Char(' '), 1, 1);
  const QString rest = action.section(QLatin1Char(' '), 2);
  if (verb == QLatin1String("wait")) {
    QTest::qWait(target.toInt());
    return true;
  }
  if (verb == QLatin1String("menu")) {
    // "menu PlexwarpF/Options/Slide_max_iters_=/1" names the window "PlexwarpF" and the item
    // "Options/Slide_max_iters_=/1". The item is compared with freshly collected entry paths.
    const QString path = action.mid(verb.size() + 1);
    QWidget* window = WindowNamed(path.section(QLatin1Char('/'), 0, 0));
    if (!window) return false;
    const QString item = path.section(QLatin1Char('/'), 1);
    for (const MenuEntry& entry : MenuEntries(window))
      if (entry.path == item) {
        if (!entry.action->isEnabled()) return false;
        entry.action->trigger();
        return true;
      }
    return false;
  }
  QWidget* window = WindowNamed(target.section(QLatin1Char('/'), 0, 0));
  if (!window) return false;
  // A target without a slash acts on the window itself, as in "key PlexwarpF Escape".
  const QString key = target.section(QLatin1Char('/'), 1);
  if (verb == QLatin1String("close")) {
    window->close();
    return true;
  }
  if (verb == QLatin1String("drop")) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(files_.Resolve(rest))});
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    // A window that refuses the drag gets no drop, and the step still counts as done.
    if (!enter.isAccepted()) return true;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return true;
  }
  if (verb == QLatin1String("resize")) {
    window->resize(rest.section(QLatin1Char('x'), 0, 0).toInt(),
                   rest.section(QLatin1Char('x'), 1).toInt());
    return true;
  }
  QWidget* control = key.isEmpty() ? window : ControlByKey(window, key);
  // A hidden or disabled control cannot be used, so the step is marked as not done.
  if (!control || !control->isVisible() || !control->isEnabled()) return false;
  if (verb == QLatin1String("key")) {
    if (rest == QLatin1String("Alt+R"))
      QTest::keyClick(control, Qt::Key_R, Qt::AltModifier);
    else
      QTest::keyClick(control, rest == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
    return true;
  }
  if (verb == QLatin1String("click")) {
    // A click on a widget that is not a button does nothing, but the step still counts as done.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) button->click();
    return true;
  }
  if (verb == QLatin1String("type")) {
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit) return false;
    // Select all, then Backspace, empties the edit; Return commits the typed text.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, rest);
    QTest::keyClick(edit, Qt::Key_Return);
    return true;
  }
  if (verb == QLatin1String("edit")) {
    auto* text = qobject_cast<QTextEdit*>(control);
    if (!text) return false;
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, rest);
    return true;
  }
  if (verb == QLatin1String("spin")) {
    // QSpinBox clamps the value to its range.
    if (auto* spin = qobject_cast<QSpinBox*>(control)) spin->setValue(rest.toInt());
    return true;
  }
  if (verb == QLatin1String("combo")) {
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo || rest.toInt() >= combo->count()) return false;
    combo->setCurrentIndex(rest.toInt());
    // setCurrentIndex alone does not emit activated, the signal a user's choice emits, so it is
    // emitted here.
    emit combo->activated(rest.toInt());
    return true;
  }
  if (verb == QLatin1String("item")) {
    auto* list = qobject_cast<QListWidget*>(control);
    if (!list || rest.toInt() >= list->count()) return false;
    QListWidgetItem* item = list->item(rest.toInt());
    // Toggles the item, as a click on its check box would.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    return true;
  }
  if (verb == QLatin1String("mouse")) {
    const QString kind = rest.section(QLatin1Char(' '), 0, 0);
    const QPoint from = ParsePoint(rest.section(QLatin1Char(' '), 1, 1));
    if (kind == QLatin1String("right")) {
      QTest::mouseClick(control, Qt::RightButton, {}, from);
    } else if (kind == QLatin1String("left")) {
      QTest::mouseClick(control, Qt::LeftButton, {}, from);
    } else if (kind == QLatin1String("press")) {
      QTest::mousePress(control, Qt::LeftButton, {}, from);
    } else if (kind == QLatin1String("release")) {
      // Moves first, so the release happens where the mouse ends up.
      QTest::mouseMove(control, from);
      QTest::mouseRelease(control, Qt::LeftButton, {}, from);
    } else {
      const QPoint to = ParsePoint(rest.section(QLatin1Char(' '), 2, 2));
      QTest::mousePress(control, Qt::LeftButton, {}, from);
      // The drag moves in thirds: from (0,0) to (30,60) it passes (10,20), (20,40) and (30,60).
      for (int k = 1; k <= 3; ++k)
        QTest::mouseMove(control, from + (to - from) * k / 3);
      QTest::mouseRelease(control, Qt::LeftButton, {}, to);
    }
    return true;
  }
  return false;
}

} // namespace plexwarp::monkey

namespace plexwarp::monkey {

namespace {

// The kind of a violation: its first line without the numbers in it.
QString KindOf(const QString& violation) {
  // The digits are removed so that "2 windows named X" and "3 windows named X" count as the same
  // kind of violation.
  for (const QString& line : violation.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("VIOLATION"))) {
      QString kind = line;
      kind.remove(QRegularExpression(QStringLiteral("[0-9]+")));
      return kind;
    }
  return {};
}

} // namespace

QStringList Minimize(const QStringList& steps, const QString& violation, unsigned seed) {
  const QString kind = KindOf(violation);
  const auto fails = [&](const QStringList& list) {
    // Each trial is a fresh walk with the same seed: a new main window and a new scratch folder,
    // replaying the recorded answers.
    MonkeyWalk walk(seed);
    const Outcome outcome = walk.Replay(list);
    return !outcome.ok && KindOf(outcome.violation) == kind;
  };
  QStringList list = steps;
  // Halves, quarters, ... and at last single steps, removed while the replay still fails.
  for (qsizetype chunks = 2; list.size() > 1;) {
    // Rounds up: 9 steps in 2 chunks gives a size of 5, removing steps 0–4 and then 5–8.
    const qsizetype size = (list.size() + chunks - 1) / chunks;
    bool removed = false;
    for (qsizetype start = 0; start < list.size(); start += size) {
      QStringList shorter = list;
      shorter.remove(start, std::min(size, list.size() - start));
      // The empty list is never tried. A shorter list is kept only if it fails with the same kind
      // of violation.
      if (!shorter.isEmpty() && fails(shorter)) {
        list = shorter;
        // After a removal the search grows one chunk coarser, but never below 2.
        chunks = std::max<qsizetype>(chunks - 1, 2);
        removed = true;
        break;
      }
    }
    if (removed) continue;
    // When no single step can be removed, the list is final: removing any one step would make the
    // failure go away.
    if (size == 1) break;
    // Halves the chunk size, capped at one step per chunk: 9 steps go from 2 chunks to 4, of size
    // 3.
    chunks = std::min(list.size(), chunks * 2);
  }
  return list;
}

} // namespace plexwarp::monkey
