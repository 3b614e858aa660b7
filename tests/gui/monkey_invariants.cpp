// The invariants the monkey checks after every step (monkey_walk.h).
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <optional>

#include "analysis/analysis_state.h"
#include "app/main_window.h"
#include "core/number_format.h"
#include "gui_test_support.h"
#include "monkey_walk.h"
#include "options/ini_document.h"
#include "options/settings_store.h"
#include "services/qt_ui_hooks.h"
#include "support/state_snapshot.h"
#include "window_lookup.h"
#include "windows/ordination_window.h"
#include "windows/plot_options_dialog.h"

namespace plexwarp::monkey {

namespace {

// Messages of the engine that warn without refusing: the command goes on and may change the
// state.
const QStringList kWarnings = {QStringLiteral("Too few tokens in input parameter line")};

// Pairs an object name, looked up on the main window when the check runs, with a predicate over
// the analysis state. The predicate is called after each step, so it always reads the state the
// step left behind.
struct ControlRule {
  const char* name;
  std::function<bool(const AnalysisState&)> holds;
};

// The enabled state of every control of the workflow, from the state's queries.
const std::vector<ControlRule>& EnabledRules() {
  // Built once, on the first call. Every name here must exist on the main window as an action or a
  // widget: a missing one is reported as "no control NAME", unlike the names in CheckedRules.
  static const std::vector<ControlRule> rules = {
      {"DataBtn", [](const AnalysisState&) { return true; }},
      {"OpenDataMenu", [](const AnalysisState&) { return true; }},
      {"ConsensusBtn", [](const AnalysisState& s) { return s.CanConsensus(); }},
      {"ConsensusMenu", [](const AnalysisState& s) { return s.CanConsensus(); }},
      {"PartialWarpsBtn",
       [](const AnalysisState& s) {
         // Partial warps can be started when the state allows them or a reference is set, but not
         // once a weight matrix exists. The button and the menu item carry the same rule, so both
         // grey out together.
         return (s.CanPartialWarps() || s.Reference) && !s.WeightMatrix;
       }},
      {"PartialWarpsMenu",
       [](const AnalysisState& s) {
         return (s.CanPartialWarps() || s.Reference) && !s.WeightMatrix;
       }},
      {"RelativeWarpsBtn",
       [](const AnalysisState& s) { return s.CanRelativeWarps() && !s.RWScores; }},
      {"RelativeWarpsMenu",
       [](const AnalysisState& s) { return s.CanRelativeWarps() && !s.RWScores; }},
      {"PlotConsensusBtn", [](const AnalysisState& s) { return s.CanPlotConsensus(); }},
      {"PlotConsensusMenu", [](const AnalysisState& s) { return s.CanPlotConsensus(); }},
      {"PlotPartialWarpsBtn", [](const AnalysisState& s) { return s.CanPlotPartialWarps(); }},
      {"PlotPartialWarpsMenu", [](const AnalysisState& s) { return s.CanPlotPartialWarps(); }},
      {"ln_Var_vs_BE_btn", [](const AnalysisState& s) { return s.CanPlotVarBE(); }},
      {"PlotRelativeWarpsBtn", [](const AnalysisState& s) { return s.CanPlotRelativeWarps(); }},
      {"PlotRelativeWarpsMenu", [](const AnalysisState& s) { return s.CanPlotRelativeWarps(); }},
      {"SaveConsensusMenu", [](const AnalysisState& s) { return s.CanSaveConsensus(); }},
      {"SaveAlignedMenu", [](const AnalysisState& s) { return s.CanSaveAlignedSpecimens(); }},
      {"SaveBoasAlignedMenu", [](const AnalysisState& s) { return s.CanSaveAlignedSpecimens(); }},
      {"SaveCentroidSizeMenu", [](const AnalysisState& s) { return s.CanSaveCentroidSizes(); }},
      {"SaveBendingEnergyMenu", [](const AnalysisState& s) { return s.CanSaveBendingEnergy(); }},
      {"SavePrincipalWarpsMenu", [](const AnalysisState& s) { return s.CanSavePrincipalWarps(); }},
      {"SaveUMatrixMenu", [](const AnalysisState& s) { return s.CanSaveUniformMatrix(); }},
      {"SaveWeightMatrixMenu", [](const AnalysisState& s) { return s.CanSaveWeightMatrix(); }},
      {"SaveJustUniformMenu",
       [](const AnalysisState& s) {
         // The state's own query is not enough here: the item also needs a uniform method other
         // than None.
         return s.CanSaveJustUniform() && s.options.UniformMethod != UniformOption::None;
       }},
      {"SaveRWScoresMenu", [](const AnalysisState& s) { return s.CanSaveRelativeWarpScores(); }},
      {"SaveRMatrixMenu", [](const AnalysisState& s) { return s.CanSaveRMatrix(); }},
      {"SaveEigenvectorsMenu", [](const AnalysisState& s) { return s.CanSaveEigenvectors(); }},
      {"OpenlinkfileMenu", [](const AnalysisState& s) { return s.CanLoadLinks(); }},
      {"RemoveLinksMenu", [](const AnalysisState& s) { return s.CanRemoveLinks(); }},
      {"OpenslidersfileMenu", [](const AnalysisState& s) { return s.CanLoadSliders(); }},
      {"RemoveSlidersMenu", [](const AnalysisState& s) { return s.CanRemoveSliders(); }},
      {"SelectLandmarksMenu", [](const AnalysisState& s) { return s.RawData != nullptr; }},
      {"GroupsMenu", [](const AnalysisState& s) { return s.nSpecimens > 0; }},
      {"TestGroupsMenu", [](const AnalysisState& s) { return s.CanTestGroups(); }},
      {"SlideMenu", [](const AnalysisState& s) { return s.Sliders != nullptr; }},
      {"FormSpaceMenu", [](const AnalysisState& s) { return !s.WeightMatrix; }},
      {"PCAAlignMenu",
       [](const AnalysisState& s) {
         // The PCA alignment item is the only control here that depends on an option alone. It is
         // disabled while the uniform method is Bookstein96.
         return s.options.UniformMethod != UniformOption::Bookstein96;
       }},
  };
  return rules;
}

// The check marks that show option values and loaded inputs.
const std::vector<ControlRule>& CheckedRules() {
  // Check marks are compared only for actions that exist. An absent name is skipped silently, and
  // widgets are not looked at.
  static const std::vector<ControlRule> rules = {
      {"OpenslidersfileMenu", [](const AnalysisState& s) { return s.Sliders != nullptr; }},
      {"SlideMenu",
       [](const AnalysisState& s) { return s.Sliders && s.options.SlideSemilandmarks; }},
      {"FormSpaceMenu", [](const AnalysisState& s) { return s.options.FormSpace; }},
      {"AlphaZeroMenu", [](const AnalysisState& s) { return s.options.Alpha == 0; }},
      {"AlphaMenu", [](const AnalysisState& s) { return s.options.Alpha != 0; }},
      {"PCAAlignMenu", [](const AnalysisState& s) { return s.options.PCAAlignReference; }},
      {"Flip180Menu", [](const AnalysisState& s) { return s.options.Flip180; }},
      {"SlideRecursiveMenu", [](const AnalysisState& s) { return s.options.SlideRecursive; }},
  };
  return rules;
}

// The plot windows and what they show.
const std::vector<ControlRule>& WindowRules() {
  // Each rule only limits a visible window: a hidden or absent plot window passes whatever the
  // state says.
  static const std::vector<ControlRule> rules = {
      {"ConsensusF", [](const AnalysisState& s) { return s.CanPlotConsensus(); }},
      {"PartialWarpOrdF", [](const AnalysisState& s) { return s.CanPlotPartialWarps(); }},
      {"RelativeWarpOrdF", [](const AnalysisState& s) { return s.CanPlotRelativeWarps(); }},
      {"PlotVarBEF", [](const AnalysisState& s) { return s.CanPlotVarBE(); }},
  };
  return rules;
}

// The first line where two snapshots differ.
QString FirstDifference(const std::string& a, const std::string& b) {
  const QStringList la = QString::fromStdString(a).split(QLatin1Char('\n'));
  const QStringList lb = QString::fromStdString(b).split(QLatin1Char('\n'));
  for (int i = 0; i < std::max(la.size(), lb.size()); ++i) {
    // Past the end of the shorter snapshot, the missing line compares as a null QString. A null
    // QString equals an empty one, so a trailing empty line on one side alone is not reported.
    const QString x = i < la.size() ? la[i] : QString();
    const QString y = i < lb.size() ? lb[i] : QString();
    if (x != y)
      return QStringLiteral("line %1: \"%2\" became \"%3\"").arg(i + 1).arg(x.left(80), y.left(80));
  }
  return {};
}

} // namespace

// `before` is the snapshot taken before the step, and `errorsBefore` is the error count at that
// time. `replaced` is set when the main window was made anew, which skips the unchanged-state
// check below. An empty list means the step kept every invariant.
QStringList MonkeyWalk::Violations(const std::string& before, int errorsBefore, bool replaced) {
  QStringList found;
  if (!test::EscapedExceptions().isEmpty()) {
    found << QStringLiteral("an exception reached the event loop: ") +
                 test::EscapedExceptions().join(QStringLiteral("; "));
    // The exceptions caught by the test support are cleared once reported, so the next step does
    // not report them again.
    test::EscapedExceptions().clear();
  }
  if (BusyDepth() != 0 || QApplication::overrideCursor())
    found << QStringLiteral("the busy cursor was left on (depth %1)").arg(BusyDepth());
  if (CancellableCommandRunning()) found << QStringLiteral("a command is still marked as running");
  // Every window and dialog exists at most once for the window it belongs to (shown or hidden):
  // one made at each use and never freed would pile up. (Each ordination window has a pair
  // dialog of its own, each deformation window its options dialog.)
  QMap<QString, int> windowsByName;
  // Counts the top-level widgets, hidden ones included, by name. Menus, unnamed widgets and Qt's
  // own "qt_" widgets are skipped. Two "GroupPairF of PartialWarpOrdF" entries give "2 windows
  // named GroupPairF of PartialWarpOrdF".
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (!qobject_cast<QMenu*>(widget) && !widget->objectName().isEmpty() &&
        !widget->objectName().startsWith(QLatin1String("qt_"))) {
      QString name = widget->objectName();
      // The owner's window name is added so that per-window dialogs of different owners are
      // counted apart.
      if (const QWidget* owner = widget->parentWidget())
        name += QStringLiteral(" of ") + owner->window()->objectName();
      ++windowsByName[name];
    }
  for (auto it = windowsByName.cbegin(); it != windowsByName.cend(); ++it)
    if (it.value() > 1)
      found << QStringLiteral("%1 windows named %2").arg(it.value()).arg(it.key());

  // Step restarts the main window before this runs, so main_ is set here.
  const MainWindow& main = *main_;
  const AnalysisState& s = main_->state();
  // The gauge and its Cancel button must be hidden between steps. A missing one passes this check,
  // but the next check requires the Cancel button to exist.
  for (const char* name : {"Gauge", "GaugeCancelBtn"})
    if (auto* widget = main.findChild<QWidget*>(QLatin1String(name)); widget && !widget->isHidden())
      found << QStringLiteral("%1 is still shown").arg(QLatin1String(name));
  if (!main.findChild<QWidget*>(QStringLiteral("GaugeCancelBtn")))
    found << QStringLiteral("the main window has no Cancel button");

  // The controls follow the state's queries.
  const auto enabled = [&main](const char* name) -> std::optional<bool> {
    if (auto* action = main.findChild<QAction*>(QLatin1String(name))) return action->isEnabled();
    if (auto* widget = main.findChild<QWidget*>(QLatin1String(name))) return widget->isEnabled();
    return std::nullopt;
  };
  for (const ControlRule& rule : EnabledRules()) {
    const std::optional<bool> now = enabled(rule.name);
    if (!now)
      found << QStringLiteral("no control %1").arg(QLatin1String(rule.name));
    else if (*now != rule.holds(s))
      found << QStringLiteral("%1 is %2 but the state says %3")
                   .arg(QLatin1String(rule.name), *now ? "enabled" : "disabled",
                        rule.holds(s) ? "enabled" : "disabled");
  }
  for (const ControlRule& rule : CheckedRules()) {
    auto* action = main.findChild<QAction*>(QLatin1String(rule.name));
    if (action && action->isChecked() != rule.holds(s))
      found << QStringLiteral("%1 is %2 but the state says %3")
                   .arg(QLatin1String(rule.name), action->isChecked() ? "checked" : "unchecked",
                        rule.holds(s) ? "checked" : "unchecked");
  }
  // The labels show what is loaded.
  if (s.nLandmarks > 0 && !s.DataFileName.empty()) {
    const QString counts = QString::fromStdString(
        Format("%d specimens with %d landmarks", {s.nSpecimens, s.nLandmarks}));
    if (auto* label = main.findChild<QLabel*>(QStringLiteral("Data_lab2"));
        label && label->text() != counts)
      found << QStringLiteral("Data_lab2 shows \"%1\" for %2").arg(label->text(), counts);
  }
  if (auto* label = main.findChild<QLabel*>(QStringLiteral("OtherLab"))) {
    const QString counts =
        QString::fromStdString(Format("%d links, %d sliders", {s.nLinks, s.nSliders}));
    // With no links and no sliders, the literal "No links, no sliders" is accepted as well as "0
    // links, 0 sliders".
    const bool none = s.nLinks == 0 && s.nSliders == 0;
    if (label->text() != counts &&
        !(none && label->text() == QLatin1String("No links, no sliders")))
      found << QStringLiteral("OtherLab shows \"%1\" for %2").arg(label->text(), counts);
  }

  // No window shows results the state no longer holds.
  for (const ControlRule& rule : WindowRules())
    if (QWidget* window = FindForm(QLatin1String(rule.name));
        window && window->isVisible() && !rule.holds(s))
      found << QStringLiteral("%1 is open without its results").arg(QLatin1String(rule.name));
  // A view window may only be open while its ordination window is visible and holds either a point
  // or a sequence.
  for (const auto& [view, owner] : {std::pair{"PartialWarpVisF", "PartialWarpOrdF"},
                                    std::pair{"RelativeWarpVisF", "RelativeWarpOrdF"}}) {
    QWidget* window = FindForm(QLatin1String(view));
    if (!window || !window->isVisible()) continue;
    auto* ordination = qobject_cast<OrdinationWindow*>(FindForm(QLatin1String(owner)));
    if (!ordination || !ordination->isVisible() ||
        !(ordination->VisPoint() || ordination->VisSeq()))
      found << QStringLiteral("%1 is open without a point or sequence in %2")
                   .arg(QLatin1String(view), QLatin1String(owner));
  }

  // A refused or cancelled step changes nothing.
  if (!replaced) {
    // Error boxes and the dialogs' errors are joined in the same order that ErrorCount sums them.
    // The first errorsBefore entries, counted before the step, are dropped.
    QStringList errors = test::ErrorBoxes() + dialogs_->errors;
    errors = errors.mid(errorsBefore);
    // Warnings that only warn do not count as a refusal. They are matched by prefix because the
    // engine appends details.
    errors.removeIf([](const QString& e) {
      return std::any_of(kWarnings.begin(), kWarnings.end(),
                         [&e](const QString& w) { return e.startsWith(w); });
    });
    const std::string after = test::Snapshot(s);
    // Only a cancelled step, or one that produced an error, must leave the snapshot unchanged.
    // Successful steps may change it freely.
    if ((cancelled_ || !errors.isEmpty()) && after != before)
      found << QStringLiteral("a %1 step changed the state (%2): %3")
                   .arg(cancelled_ ? "cancelled" : "refused",
                        errors.isEmpty() ? QString() : errors.join(QStringLiteral("; ")).left(200),
                        FirstDifference(before, after));
  }

  // The settings file holds what the program holds.
  if (const SettingsStore* ini = IniFile(); ini && ini->lastError().isEmpty()) {
    // The file on disk is read and parsed again, then compared as text with the document the
    // program holds. This is skipped while the store reports an error, because the file may then
    // be behind.
    const QByteArray bytes = test::ReadBytes(ini->fileName());
    if (IniDocument::Parse(bytes.toStdString()).Text() != ini->ini().Text())
      found << QStringLiteral("the settings file does not read back as the program holds it");
  }
  return found;
}

} // namespace plexwarp::monkey
