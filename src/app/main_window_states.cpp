// Every enabled and checked state of the main window, computed from the analysis state after
// each command: no handler sets a state of its own.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "analysis/analysis_options.h"
#include "analysis/options_in_force.h"
#include "app/main_window.h"
#include "app/option_menu_items.h"

namespace plexwarp {

namespace {

void Enable(bool on, std::initializer_list<QObject*> controls) {
  for (QObject* control : controls) {
    if (auto* action = qobject_cast<QAction*>(control))
      action->setEnabled(on);
    else if (auto* widget = qobject_cast<QWidget*>(control))
      widget->setEnabled(on);
  }
}

// A button of the workflow that is disabled says in its tooltip what it waits for: its hint,
// then the reason on a line of its own, and the reason in the status bar. An enabled button
// shows its hint alone.
void Explain(QPushButton* button, const QString& reason) {
  static const char* const kHint = "plexwarpHint";
  if (!button->property(kHint).isValid()) button->setProperty(kHint, button->toolTip());
  const QString hint = button->property(kHint).toString();
  const bool explained = !button->isEnabled() && !reason.isEmpty();
  button->setToolTip(explained ? hint + QLatin1Char('\n') + reason : hint);
  // The status bar says it too while the pointer rests on the button.
  button->setStatusTip(explained ? reason : hint);
}

void CheckValue(QActionGroup* group, int value) {
  for (QAction* item : group->actions())
    item->setChecked(item->data().toInt() == value);
}

} // namespace

void MainWindow::UpdateControls() {
  const AnalysisState& s = *state_;
  const AnalysisOptions& o = s.options;
  const bool dataLoaded = s.RawData || s.AlignedData;

  // The workflow: each step once the previous one has produced its results.
  Enable(s.CanConsensus(), {consensusBtn_, items_.consensus});
  // A reference read from a file enables the partial warps before any consensus: the command
  // then says what is missing.
  Enable((s.CanPartialWarps() || s.Reference) && !s.WeightMatrix,
         {partialWarpsBtn_, items_.partialWarps});
  // A failed run leaves no scores behind and can be tried again.
  Enable(s.CanRelativeWarps() && !s.RWScores, {relativeWarpsBtn_, items_.relativeWarps});
  Enable(s.CanPlotConsensus(), {plotConsensusBtn_, items_.plotConsensus});
  Enable(s.CanPlotPartialWarps(), {plotPartialWarpsBtn_, items_.plotPartialWarps});
  Enable(s.CanPlotVarBE(), {lnVarVsBEBtn_});
  Enable(s.CanPlotRelativeWarps(), {plotRelativeWarpsBtn_, items_.plotRelativeWarps});
  Enable(s.Regression != nullptr, {regressionBtn_});
  ExplainWorkflow(dataLoaded);

  // The Save submenu: an item for each result that exists.
  Enable(s.CanSaveConsensus(), {items_.saveConsensus});
  Enable(s.CanSaveAlignedSpecimens(), {items_.saveAligned, items_.saveBoas});
  Enable(s.CanSaveCentroidSizes(), {items_.saveCentroidSize});
  Enable(s.CanSaveBendingEnergy(), {items_.saveBendingEnergy});
  Enable(s.CanSavePrincipalWarps(), {items_.savePrincipalWarps});
  Enable(s.CanSaveUniformMatrix(), {items_.saveUMatrix});
  Enable(s.CanSaveWeightMatrix(), {items_.saveWeights});
  Enable(s.CanSaveJustUniform() && o.UniformMethod != UniformOption::None,
         {items_.saveJustUniform});
  Enable(s.CanSaveRelativeWarpScores(), {items_.saveScores});
  Enable(s.CanSaveRMatrix(), {items_.saveRMatrix});
  Enable(s.CanSaveEigenvectors(), {items_.saveEigenvectors});
  Enable(s.CanSaveRegression(), {items_.saveRegressionCoefficients, items_.savePredictedSmallest,
                                 items_.savePredictedLargest, items_.saveRegressionResiduals});

  // Inputs that belong to loaded data.
  Enable(s.CanLoadLinks(), {items_.openLinks});
  Enable(s.CanRemoveLinks(), {items_.removeLinks});
  // Sliders serve the consensus only: they change while its raw data are there.
  Enable(s.CanLoadSliders(), {items_.openSliders});
  Enable(s.CanRemoveSliders(), {items_.removeSliders});
  items_.openSliders->setChecked(s.Sliders != nullptr);
  Enable(s.RawData != nullptr, {items_.selectLandmarks});
  // Groups belong to the loaded specimens; the test needs the consensus and two groups.
  Enable(s.nSpecimens > 0, {items_.groups});
  Enable(s.CanTestGroups(), {items_.testGroups});
  Enable(s.CanRegress(), {items_.regression});
  // The dialog of a regression that can no longer run (a new load) goes.
  if (!s.CanRegress() && regressionDialog_) regressionDialog_->close();
  Enable(s.Sliders != nullptr, {items_.slideSemilandmarks});
  items_.slideSemilandmarks->setChecked(s.Sliders && o.SlideSemilandmarks);

  // The consensus options belong to its results: fixed from the consensus to the next load. A
  // consensus that failed leaves them free, to try again with others.
  Enable(!s.AlignedData, {items_.alignmentMenu, items_.boasSizeMenu, items_.scaleCosRho,
                          items_.scaleOne, items_.orthogonal, items_.stereographic});
  // The relative warps read it; the partial warps fix the space of their scores.
  Enable(!s.WeightMatrix, {items_.formSpace});
  items_.formSpace->setChecked(o.FormSpace);

  items_.alphaZero->setChecked(o.Alpha == 0);
  items_.alphaDialog->setChecked(o.Alpha != 0);
  // With alpha other than 0 there is no uniform component.
  Enable(o.Alpha == 0, {items_.uniformMenu});
  CheckOption(items_.uniform, o.UniformMethod);
  Enable(o.UniformMethod != UniformOption::Bookstein96, {items_.pcaAlign});
  items_.pcaAlign->setChecked(o.PCAAlignReference);
  items_.flip180->setChecked(o.Flip180);
  CheckOption(items_.slideMethod, o.SlideMethod);
  CheckValue(items_.slideMaxIters, o.SlideMaxIters);
  items_.slideRecursive->setChecked(o.SlideRecursive);
  CheckOption(items_.scale, o.ScaleMethod);
  CheckOption(items_.projection, o.ProjectionMethod);
  CheckOption(items_.alignment, o.Alignment);
  CheckOption(items_.boasSize, o.BoasSize);
  optionsLab_->setText(QString::fromStdString(OptionsInForceText(s)));
}

void MainWindow::ExplainWorkflow(bool dataLoaded) {
  const AnalysisState& s = *state_;
  const QString needConsensus = QStringLiteral("Compute the consensus first.");
  const QString needPartialWarps = QStringLiteral("Compute the partial warps first.");
  Explain(consensusBtn_, !dataLoaded ? QStringLiteral("Load a data file first.")
                         : s.AlignedData
                             ? QStringLiteral("The consensus is computed: load the data file "
                                              "again for a new one.")
                             : QString());
  Explain(partialWarpsBtn_,
          s.WeightMatrix ? QStringLiteral("The partial warps are computed.") : needConsensus);
  Explain(relativeWarpsBtn_,
          s.RWScores         ? QStringLiteral("The relative warps are computed.")
          : !s.ShapeVaries() ? QStringLiteral("The specimens have no shape variation.")
          : !s.WeightMatrix  ? needPartialWarps
          : s.ResidualWarps() && !s.Regression
              ? QStringLiteral("The relative warps of the residuals need the regression: run "
                               "it, or clear the option, in Options > Regression ...")
              : QString());
  Explain(plotConsensusBtn_, needConsensus);
  Explain(plotPartialWarpsBtn_, needPartialWarps);
  Explain(lnVarVsBEBtn_, needPartialWarps);
  Explain(plotRelativeWarpsBtn_, QStringLiteral("Compute the relative warps first."));
  Explain(regressionBtn_, QStringLiteral("Run a regression first (Options > Regression ...)."));
}

} // namespace plexwarp
