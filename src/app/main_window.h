#pragma once
// The main window: opens the settings file, owns the analysis state, the six plot option
// objects and the report window, and closes everything in order when it closes. The program
// ends with it.
#include <QMainWindow>
#include <memory>

#include "analysis/analysis_state.h"
#include "app/plot_options.h"
#include "app/report_binding.h"

class QAction;
class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;

namespace plexwarp {

class TPlexwarpF : public QMainWindow {
  Q_OBJECT
public:
  // Opens the settings file iniFileName and builds the window in the order of the program's
  // start.
  explicit TPlexwarpF(const QString& iniFileName, QWidget* parent = nullptr);
  ~TPlexwarpF() override;

  // Loads a data file as "Data" does after its dialog; failures go to the error box.
  void LoadDataFile(const QString& fileName);

  AnalysisState& state() { return *state_; }
  // The program's report: one call, one line in the report window.
  const AddProc& Report() const { return report_.add; }
  QWidget* reportWindow() const { return report_.window.get(); }
  TOptionsConsen& PlotConsensusOptions() { return *plotConsensusOptions_; }
  TOptionsOrd& PWOrdinationOptions() { return *pwOrdinationOptions_; }
  TOptionsGrid& PWVisualizationOptions() { return *pwVisualizationOptions_; }
  TOptionsOrd& RWOrdinationOptions() { return *rwOrdinationOptions_; }
  TOptionsGrid& RWVisualizationOptions() { return *rwVisualizationOptions_; }
  TOptionsBEVar& BEVarOptions() { return *beVarOptions_; }

  // The decimal character of all numbers ("." or ","), with its menu check.
  void SetDecimalCharacter(char c);

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  class Gauge;

  void BuildControls();
  void BuildMenus();
  void ApplyStoredStyle();
  void ApplyStoredDecimalChar();
  void OpenDataCommand();
  void RunCommand(bool (AnalysisState::*command)());
  // Enabled states of the commands from the workflow state, in one place.
  void UpdateControls();
  void Shutdown();

  char originalDecimalSeparator_ = '.';
  bool shutDown_ = false;
  std::unique_ptr<Gauge> gauge_;
  std::unique_ptr<AnalysisState> state_;
  std::unique_ptr<TOptionsConsen> plotConsensusOptions_;
  std::unique_ptr<TOptionsOrd> pwOrdinationOptions_;
  std::unique_ptr<TOptionsGrid> pwVisualizationOptions_;
  std::unique_ptr<TOptionsOrd> rwOrdinationOptions_;
  std::unique_ptr<TOptionsGrid> rwVisualizationOptions_;
  std::unique_ptr<TOptionsBEVar> beVarOptions_;
  TReportWindow report_;

  QPushButton* dataBtn_ = nullptr;
  QLabel* dataLab_ = nullptr;
  QLabel* dataLab2_ = nullptr;
  QLabel* otherLab_ = nullptr;
  QProgressBar* gaugeBar_ = nullptr;
  QPushButton* consensusBtn_ = nullptr;
  QPushButton* partialWarpsBtn_ = nullptr;
  QPushButton* relativeWarpsBtn_ = nullptr;
  QAction* decimalPointItem_ = nullptr;
  QAction* decimalCommaItem_ = nullptr;
};

} // namespace plexwarp
