#pragma once
// The main window: opens the settings file, owns the analysis state, the six plot option
// objects and the report window, offers the workflow load -> consensus -> partial warps ->
// relative warps with its options, and closes everything in order when it closes. The program
// ends with it.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include "analysis/analysis_state.h"
#include "app/plot_window_registry.h"
#include "app/report_binding.h"
#include "options/consensus_plot_options.h"
#include "options/grid_plot_options.h"
#include "options/ordination_plot_options.h"
#include "options/regression_plot_options.h"
#include "options/var_be_plot_options.h"
#include "services/file_types.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

namespace plexwarp {

struct FileDialogRequest;
struct RegressionChoices;

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  // Opens the settings file iniFileName and builds the window in the order of the program's
  // start.
  explicit MainWindow(const QString& iniFileName, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Loads a data file as "Data" does after its dialog; failures go to the error box.
  void LoadDataFile(const QString& fileName);

  AnalysisState& state() { return *state_; }
  // The program's report: one call, one line in the report window.
  const AddProc& Report() const { return report_.add; }
  QWidget* reportWindow() const { return report_.window.get(); }
  // The open plot window of that kind, or null.
  QWidget* plotWindow(PlotWindowKind kind) const { return plotWindows_[static_cast<int>(kind)]; }
  // File > Save > "Procrustes Aligned specimens...", which the consensus window offers too.
  QAction* saveAlignedItem() const { return items_.saveAligned; }
  ConsensusPlotOptions& PlotConsensusOptions() { return *plotConsensusOptions_; }
  OrdinationPlotOptions& PWOrdinationOptions() { return *pwOrdinationOptions_; }
  GridPlotOptions& PWVisualizationOptions() { return *pwVisualizationOptions_; }
  OrdinationPlotOptions& RWOrdinationOptions() { return *rwOrdinationOptions_; }
  GridPlotOptions& RWVisualizationOptions() { return *rwVisualizationOptions_; }
  VarBEPlotOptions& BEVarOptions() { return *beVarOptions_; }

  // The decimal character of all numbers ("." or ","), with its menu check.
  void SetDecimalCharacter(char c);

  // Changes alpha as "Alpha=0" and the alpha dialog do: the report, the warp invalidation and
  // the menu states.
  void ChangeAlpha(double alpha);
  // The landmark selection of the dialog; false (after the error box) when refused.
  bool ChangeLandmarkSelection(const std::vector<bool>& selected);
  // Computes every enabled and checked state of the window from the analysis state.
  void UpdateControls();
  // Assigns the groups of the specimens (none: clears them) through the analysis state; the open
  // plots repaint with them. False (after the error box) when refused: nothing changed.
  bool AssignGroups(const std::optional<GroupSource>& source);
  // The regression plot's options, which the regression window draws with.
  RegressionPlotOptions& RegressionOptions() { return *regressionOptions_; }
  // Actions > "Test groups": the two-group test of every pair of groups, written to the report.
  void TestGroupsCommand();
  // The regression of the dialog as a command: its table goes to the report, the relative warps
  // follow the residual choice, and the regression window opens afresh. False (after the error
  // box or a cancel) when it did not run: nothing changed.
  bool RegressCommand(const RegressionVariable& variable, bool pooled,
                      const GroupTestOptions& testOptions, bool residualWarps);

signals:
  // A command stopped by Cancel, Escape or a close before it finished.
  void commandCancelled();

public:
  // Shows the report window in front (after a command that wrote a table, File > View report),
  // brought back when it was minimised.
  void ShowReportWindow();
  // The choices of the last regression run from its dialog.
  RegressionChoices& regressionChoices() { return *regressionChoices_; }

  // The items of the Save submenu.
  enum class SaveItem {
    Consensus,
    Aligned,
    BoasAligned,
    BendingEnergy,
    PrincipalWarps,
    CentroidSize,
    UMatrix,
    Weights,
    JustUniform,
    Scores,
    RMatrix,
    Eigenvectors,
    RegressionCoefficients,
    PredictedSmallest,
    PredictedLargest,
    RegressionResiduals
  };

protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The tooltips of the disabled workflow buttons: what each waits for.
  void ExplainWorkflow(bool dataLoaded);
  class Gauge;

  // main_window_controls.cpp / main_window_menus.cpp
  void BuildControls();
  void BuildMenus();
  void BuildFileMenu();
  void BuildActionsMenu();
  void BuildOptionsMenu();
  void BuildHelpMenu();
  QMenu* BuildSaveMenu(QMenu* parent);
  void ApplyStoredStyle();
  void ApplyStoredDecimalChar();

  // main_window_options.cpp
  void ChooseUniformMethod(UniformOption method);
  void OpenAlphaDialog();
  void OpenLandmarkSelection();
  void OpenStylesDialog();
  void ShowAbout();
  // main_window_groups.cpp
  void OpenGroupsDialog();
  // main_window_regression.cpp
  void OpenRegressionDialog();
  // Closes the windows whose results the last command freed (the regression window without a
  // regression).
  void CloseStaleWindows();
  // Every open window repaints: the plots read links, sliders and groups at every paint.
  void RepaintOpenWindows();

  // load_commands.cpp
  void OpenDataCommand();
  void OpenReferenceCommand();
  void OpenLinksCommand();
  void OpenSlidersCommand();
  // "Link file" and "Sliders file": the state's load of the chosen file, then the label and the
  // states.
  void LoadInput(const QString& title,
                 void (AnalysisState::*load)(const std::string&, const WorkPump&));
  // "Remove links" and "Remove sliders": the state's command, then the label and the states.
  void RemoveInput(void (AnalysisState::*remove)());
  // The chosen file of an open dialog (empty when cancelled), starting in the folder last used.
  QString ChooseInputFile(const QString& title, const FileTypes& types);
  // The label of links and sliders; the open plots repaint with what is loaded now.
  void ShowLinksAndSliders();

  // save_commands.cpp
  void SaveResult(SaveItem item);

  // Runs a computation; an error of the program goes to the error box. Cancel, Escape or a
  // close of the window stop it at its next pump point, with the state as before it.
  void RunCommand(bool (AnalysisState::*command)(const WorkPump&));
  // Runs work as a command (RunCancellable) that shows its error in the error box and reports
  // a cancel; then CommandEnded. True when the work finished.
  bool RunAsCommand(const std::function<void()>& work);
  // Runs work as a command that Cancel (shown meanwhile), Escape or a close of the window stop;
  // CommandCancelled passes to the caller.
  void RunCancellable(const std::function<void()>& work);
  // A cancelled command leaves a report line, no message box.
  void ReportCancelled();
  // After every command that may be cancelled: the controls, and a close asked for meanwhile.
  void CommandEnded();
  void DisplayPlot(PlotWindowKind kind);
  void ClosePlotWindows(std::initializer_list<PlotWindowKind> kinds);
  void InvalidateWarpWindows();
  void Shutdown();

  char originalDecimalSeparator_ = '.';
  bool shutDown_ = false;
  bool closeAfterCommand_ = false;
  // The consensus was aligned to its principal axes (Bookstein96 needs that).
  bool consensusPcaAligned_ = false;
  std::unique_ptr<Gauge> gauge_;
  std::unique_ptr<AnalysisState> state_;
  std::unique_ptr<ConsensusPlotOptions> plotConsensusOptions_;
  std::unique_ptr<OrdinationPlotOptions> pwOrdinationOptions_;
  std::unique_ptr<GridPlotOptions> pwVisualizationOptions_;
  std::unique_ptr<OrdinationPlotOptions> rwOrdinationOptions_;
  std::unique_ptr<GridPlotOptions> rwVisualizationOptions_;
  std::unique_ptr<VarBEPlotOptions> beVarOptions_;
  std::unique_ptr<RegressionPlotOptions> regressionOptions_;
  ReportBinding report_;
  // The windows the main window opens, each at most once; null when closed.
  std::array<QPointer<QWidget>, kPlotWindowKindCount> plotWindows_;
  QPointer<QWidget> alphaDialog_;
  QPointer<QWidget> landmarkSelection_;
  QPointer<QWidget> groupsDialog_;
  QPointer<QWidget> regressionDialog_;
  QPointer<QWidget> aboutBox_;

  // Controls.
  QPushButton* dataBtn_ = nullptr;
  QPushButton* referenceBtn_ = nullptr;
  QLabel* dataLab_ = nullptr;
  QLabel* dataLab2_ = nullptr;
  QLabel* otherLab_ = nullptr;
  QLabel* optionsLab_ = nullptr;
  std::unique_ptr<RegressionChoices> regressionChoices_;
  QProgressBar* gaugeBar_ = nullptr;
  QPushButton* gaugeCancelBtn_ = nullptr;
  QPushButton* consensusBtn_ = nullptr;
  QPushButton* partialWarpsBtn_ = nullptr;
  QPushButton* relativeWarpsBtn_ = nullptr;
  QPushButton* plotConsensusBtn_ = nullptr;
  QPushButton* plotPartialWarpsBtn_ = nullptr;
  QPushButton* lnVarVsBEBtn_ = nullptr;
  QPushButton* plotRelativeWarpsBtn_ = nullptr;
  QPushButton* regressionBtn_ = nullptr;

  // Menu items whose states follow the analysis.
  struct Items {
    QAction *openLinks = nullptr, *openSliders = nullptr, *removeLinks = nullptr,
            *removeSliders = nullptr;
    QAction *consensus = nullptr, *plotConsensus = nullptr, *partialWarps = nullptr,
            *plotPartialWarps = nullptr, *relativeWarps = nullptr, *plotRelativeWarps = nullptr;
    QAction *saveConsensus = nullptr, *saveAligned = nullptr, *saveBoas = nullptr,
            *saveBendingEnergy = nullptr, *savePrincipalWarps = nullptr,
            *saveCentroidSize = nullptr, *saveUMatrix = nullptr, *saveWeights = nullptr,
            *saveJustUniform = nullptr, *saveScores = nullptr, *saveRMatrix = nullptr,
            *saveEigenvectors = nullptr, *saveRegressionCoefficients = nullptr,
            *savePredictedSmallest = nullptr, *savePredictedLargest = nullptr,
            *saveRegressionResiduals = nullptr;
    QAction *decimalPoint = nullptr, *decimalComma = nullptr;
    QAction *alphaZero = nullptr, *alphaDialog = nullptr, *formSpace = nullptr, *pcaAlign = nullptr,
            *flip180 = nullptr, *selectLandmarks = nullptr, *slideSemilandmarks = nullptr,
            *slideRecursive = nullptr, *groups = nullptr, *testGroups = nullptr,
            *regression = nullptr;
    QMenu *uniformMenu = nullptr, *alignmentMenu = nullptr, *boasSizeMenu = nullptr;
    QActionGroup *uniform = nullptr, *slideMethod = nullptr, *slideMaxIters = nullptr,
                 *scale = nullptr, *projection = nullptr, *alignment = nullptr, *boasSize = nullptr;
    QAction *scaleCosRho = nullptr, *scaleOne = nullptr, *orthogonal = nullptr,
            *stereographic = nullptr, *projectNone = nullptr;
  } items_;
};

} // namespace plexwarp
