#pragma once
// The consensus window "ConsensusF" and its options dialog "ConsensusOpF".
#include <QPointer>

#include "core/report.h"
#include "drawing/consensus_plot.h"
#include "windows/plot_options_dialog.h"
#include "windows/plot_window.h"

class QAction;
class QLineEdit;

namespace plexwarp {

class AnalysisState;
class TOptionsConsen;

class TconsensusOpF : public TPlotOptionsDialog {
  Q_OBJECT
public:
  // linksEnabled: the "Links" group is enabled only when links are loaded.
  TconsensusOpF(TOptionsConsen& options, bool linksEnabled, QWidget* owner);

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  TOptionsConsen& consen_;
  PointControls points_;
  PenControls arrowPen_, linksPen_;
  QLineEdit* maxArrowEdit_;
  TColorButton* backgroundColorBtn_;
};

class TConsensusF : public TPlotWindow {
  Q_OBJECT
public:
  TConsensusF(AnalysisState& state, TOptionsConsen& options, PlotWindowLinks links,
              QWidget* parent = nullptr);

  // Sets the surround to the window face colour and draws the plot. Returns true.
  bool plot_consen();

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;
  void ShowOptions() override;
  void Defaults() override;
  QSize PictureSize() override;

  // File > Save > "Save consensus...".
  void SaveConsensus();
  void SaveAligned();

  ConsensusPlot& plot() { return plot_; }
  TconsensusOpF* optionsDialog() const { return optionsDialog_; }
  QAction* pointsItem() const { return pointsItem_; }
  QAction* vectorsItem() const { return vectorsItem_; }
  QAction* showLinksItem() const { return showLinksItem_; }
  QAction* showUnslidItem() const { return showUnslidItem_; }

protected:
  PrintLayout PrintLayoutOf() const override;

private:
  QAction* AddCheckItem(QMenu* menu, const QString& text, bool ConsensusShow::*flag);

  AnalysisState& state_;
  TOptionsConsen& options_;
  ConsensusPlot plot_;
  QPointer<TconsensusOpF> optionsDialog_;
  QAction *pointsItem_, *vectorsItem_, *showLinksItem_, *showUnslidItem_;
};

} // namespace plexwarp
