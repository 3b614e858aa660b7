/*
 * Builds the consensus window: its menus, the Options check items that switch parts of the plot on
 * and off, the legend drag, and the commands behind them. All drawing, whether on screen, for
 * sizing or for printing, goes through the ConsensusPlot member, which reads the shared analysis
 * state and options that the options dialog and Defaults change. Saving the consensus goes through
 * SaveFileAs, while saving aligned results is left to the handler in the window's links.
 */
#include "windows/consensus_plot_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <exception>

#include "analysis/analysis_state.h"
#include "analysis/result_output.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "drawing/plot_surround.h"
#include "options/consensus_plot_options.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"
#include "windows/consensus_options_dialog.h"
#include "windows/legend_drag.h"

namespace plexwarp {

ConsensusPlotWindow::ConsensusPlotWindow(AnalysisState& state, ConsensusPlotOptions& options,
                                         PlotWindowLinks links, QWidget* parent)
    : PlotWindow(QStringLiteral("ConsensusF"), QStringLiteral("Consensus"),
                 QStringLiteral("ConsensusF"), false, std::move(links), parent),
      state_(state), options_(options), plot_(state, options) {
  WatchOptions(options_);
  QMenu* file = AddFileMenu();
  QMenu* save = file->addMenu(QStringLiteral("Save"));
  save->addAction(QStringLiteral("Save consensus..."), this, &ConsensusPlotWindow::SaveConsensus);
  save->addAction(QStringLiteral("Save aligned..."), this, &ConsensusPlotWindow::SaveAligned)
      ->setEnabled(static_cast<bool>(links_.saveAligned));
  AddFileTail(file, QStringLiteral("eXit"));
  AddEditMenu(QStringLiteral("Copy as bitmap"), QStringLiteral("Copy as metafile"));
  QMenu* menu = AddOptionsMenu();
  pointsItem_ = AddCheckItem(menu, QStringLiteral("Points"), &ConsensusShow::Points);
  vectorsItem_ = AddCheckItem(menu, QStringLiteral("Vectors"), &ConsensusShow::Vectors);
  showLinksItem_ = AddCheckItem(menu, QStringLiteral("Show links"), &ConsensusShow::ShowLinks);
  showUnslidItem_ = AddCheckItem(menu, QStringLiteral("Show unslid"), &ConsensusShow::ShowUnslid);
  // These items are disabled when there is no unslid reference or there are no links, whatever
  // their check state.
  showUnslidItem_->setEnabled(state_.UnslidReference != nullptr);
  showLinksItem_->setEnabled(state_.nLinks > 0);
  AddHelpMenu(QStringLiteral("About..."));
  // The drag reads the legend's rectangle and the place it moves through lambdas, so it always
  // sees the plot's current values.
  new LegendDrag(
      plotArea(), [this] { return plot_.legendRect(); },
      [this]() -> std::optional<QPointF>& { return plot_.legendPlace; });
}

QAction* ConsensusPlotWindow::AddCheckItem(QMenu* menu, const QString& text,
                                           bool ConsensusShow::*flag) {
  QAction* item = menu->addAction(text);
  item->setCheckable(true);
  // The lambda captures the member pointer, so this one helper serves all four flags; each toggle
  // writes its flag and repaints.
  connect(item, &QAction::toggled, this, [this, flag](bool on) {
    plot_.show.*flag = on;
    plotArea()->update();
  });
  return item;
}

bool ConsensusPlotWindow::plot_consen() {
  SetPlotSurroundToWindowFace();
  plotArea()->update();
  return true;
}

void ConsensusPlotWindow::PlotProc(QPainter& painter, int width, int height, bool onScreen) {
  // "Show unslid" counts only while the window has unslid data to show.
  plot_.show.ShowUnslid = showUnslidItem_->isChecked() && showUnslidItem_->isEnabled();
  plot_.PlotProc(painter, width, height, onScreen);
}

QSize ConsensusPlotWindow::PictureSize() {
  // The extent of a drawing at the paint box's size.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plot_.PlotProc(painter, plotArea()->width(), plotArea()->height(), false);
  return plot_.extent();
}

PrintLayout ConsensusPlotWindow::PrintLayoutOf() const {
  PrintLayout layout;
  layout.title = QStringLiteral("Consensus configuration");
  layout.backgroundColor = ToTColor(options_.BackgroundColor());
  // Printing this plot shows the busy cursor.
  layout.busyCursor = true;
  return layout;
}

void ConsensusPlotWindow::ShowOptions() {
  // The factory runs only when no dialog is open, so the links group takes its enabled state from
  // the link count at that moment.
  PresentOptionsDialog(
      optionsDialog_,
      [this] { return new ConsensusOptionsDialog(options_, state_.nLinks > 0, this); }, {});
}

void ConsensusPlotWindow::Defaults() {
  options_.RestoreDefaults();
  // Closes an open dialog so that it does not show values from before the reset.
  if (optionsDialog_) optionsDialog_->close();
  plotArea()->update();
}

void ConsensusPlotWindow::SaveConsensus() {
  // Returns without a word when the state has nothing to save.
  if (!state_.CanSaveConsensus()) return;
  FileDialogRequest request;
  request.title = QStringLiteral("Save consensus configuration");
  // The name, types and extension of the main window's Save > "Consensus ...".
  request.types = ConsensusFileTypes();
  // Gives kConsensusBaseName with the extension of the first consensus file type.
  request.ProposeName(kConsensusBaseName);
  // As the main window writes it: a name of another type is refused, not passed over.
  SaveFileAs(request,
             [this](const std::string& fileName) { WriteConsensusResult(state_, fileName); });
}

void ConsensusPlotWindow::SaveAligned() {
  // Does nothing when the window was given no handler.
  if (links_.saveAligned) links_.saveAligned();
}

} // namespace plexwarp
