/*
 * Declares the consensus window, a PlotWindow that owns a ConsensusPlot built from an
 * AnalysisState and ConsensusPlotOptions. Both are held by reference and must outlive the window.
 * Accessors expose the plot, the options dialog and the four Options check items.
 */
#pragma once
// The consensus window "ConsensusF" and its options dialog "ConsensusOpF".
#include <QPointer>

#include "core/report.h"
#include "drawing/consensus_plot.h"
#include "windows/consensus_options_dialog.h"
#include "windows/plot_options_dialog.h"
#include "windows/plot_window.h"

class QAction;
class QLineEdit;

namespace plexwarp {

class AnalysisState;
class ConsensusPlotOptions;

class ConsensusPlotWindow : public PlotWindow {
  Q_OBJECT
public:
  ConsensusPlotWindow(AnalysisState& state, ConsensusPlotOptions& options, PlotWindowLinks links,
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
  // Null while no options dialog exists.
  ConsensusOptionsDialog* optionsDialog() const { return optionsDialog_; }
  QAction* pointsItem() const { return pointsItem_; }
  QAction* vectorsItem() const { return vectorsItem_; }
  QAction* showLinksItem() const { return showLinksItem_; }
  QAction* showUnslidItem() const { return showUnslidItem_; }

protected:
  PrintLayout PrintLayoutOf() const override;

private:
  // Adds a checkable item that writes the given ConsensusShow flag of plot_ and repaints when
  // toggled.
  QAction* AddCheckItem(QMenu* menu, const QString& text, bool ConsensusShow::*flag);

  AnalysisState& state_;
  ConsensusPlotOptions& options_;
  ConsensusPlot plot_;
  // A QPointer, so it turns null by itself once the dialog is deleted and tells whether one is
  // open.
  QPointer<ConsensusOptionsDialog> optionsDialog_;
  // The menus own these actions; the window only keeps pointers to them.
  QAction *pointsItem_, *vectorsItem_, *showLinksItem_, *showUnslidItem_;
};

} // namespace plexwarp
