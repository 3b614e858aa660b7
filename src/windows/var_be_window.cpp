/*
 * Shows ln variance of the partial warps against ln bending energy and keeps the computed vectors
 * matched with the analysis results. Source records what they were computed from: the addresses of
 * the weight matrix and of the bending energies, and the results revision. Refresh recomputes only
 * when CurrentSource differs from the stored one, while PlotProc and SaveVector refuse vectors
 * whose Source no longer matches. A paint that finds a mismatch queues a single Refresh on the
 * event loop instead of computing, so reporting and error messages happen outside painting.
 */
#include "windows/var_be_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <exception>

#include "analysis/analysis_state.h"
#include "core/ui_hooks.h"
#include "drawing/plot_text.h"
#include "io/matrix_files.h"
#include "options/var_be_plot_options.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"
#include "windows/var_be_options_dialog.h"

namespace plexwarp {

// plot_ is built on the same options object, so edits made in the options dialog reach the drawing
// without copying.
VarBEWindow::VarBEWindow(AnalysisState& state, VarBEPlotOptions& options, AddProc report,
                         PlotWindowLinks links, QWidget* parent)
    : PlotWindow(QStringLiteral("PlotVarBEF"), QStringLiteral("ln(Var) vs. ln(BE)"), QString(), true,
                 std::move(links), parent),
      state_(state), options_(options), report_(std::move(report)), plot_(options) {
  WatchOptions(options_);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  plotArea()->setFont(font);
  QMenu* file = AddFileMenu();
  QMenu* save = file->addMenu(QStringLiteral("Save"));
  save->addAction(QStringLiteral("Save ln Var PW..."), this, &VarBEWindow::SaveLnVarPW);
  save->addAction(QStringLiteral("Save lnBE ..."), this, &VarBEWindow::SaveLnBE);
  AddFileTail(file, QStringLiteral("eXit"));
  AddEditMenu(QStringLiteral("Copy bitmap"), QStringLiteral("Copy metafile"));
  AddOptionsMenu();
  AddHelpMenu(QStringLiteral("About"));
  Refresh();
  options_.setShowUniform(false);
}

// An all-empty Source (null addresses, revision 0) stands for "nothing to plot", so results that
// vanish compare unequal to computed ones and Refresh drops the vectors.
VarBEWindow::Source VarBEWindow::CurrentSource() const {
  Source source;
  if (!state_.CanPlotVarBE()) return source;
  source.weights = state_.WeightMatrix.get();
  source.energies = state_.BendingEnergies.get();
  source.revision = state_.WarpResultsRevision();
  return source;
}

void VarBEWindow::Refresh() {
  const Source current = CurrentSource();
  // Skips only when vectors exist and nothing changed; after a failed or empty computation LnBE is
  // null, so the next Refresh tries again.
  if (plot_.LnBE && current == source_) return;
  source_ = current;
  plot_.LnBE.reset();
  plot_.LnVarPW.reset();
  // Old values are cleared before computing so that nothing from earlier results survives a
  // failure or an empty source.
  plot_.values = TVarBE{};
  plot_.notice = state_.ShapeVaries() ? QString() : NoShapeVariationNotice();
  // With no weight matrix the vectors stay empty; only the notice set above is left for the plot.
  if (current.weights) {
    try {
      ComputeVarBE(report_, state_, plot_.LnBE, plot_.LnVarPW, plot_.values);
    } catch (const std::exception& error) {
      // On failure both vectors are dropped, so neither drawing nor saving uses partial results.
      plot_.LnBE.reset();
      plot_.LnVarPW.reset();
      ShowCommandError(QString::fromStdString(error.what()));
    }
  }
  // Repaints in every branch past the early return, including after an error.
  plotArea()->update();
}

// Refresh runs before the base event so that the first paint already sees current vectors.
void VarBEWindow::showEvent(QShowEvent* event) {
  Refresh();
  PlotWindow::showEvent(event);
}

void VarBEWindow::PlotProc(QPainter& painter, int width, int height, bool onScreen) {
  // Results replaced or freed since the computation (a new load, an alpha change, new partial
  // warps) are never drawn; the window computes the new ones after this paint, as a paint must
  // not write to the report or open a message.
  if (!(CurrentSource() == source_)) {
    // Only screen paints schedule a Refresh; refreshPending_ folds several paints into one queued
    // call, and the timer's context object cancels the call if the window is destroyed first.
    if (onScreen && !refreshPending_) {
      refreshPending_ = true;
      QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        Refresh();
      });
    }
    return;
  }
  plot_.PlotProc(painter, width, height, onScreen);
}

PrintLayout VarBEWindow::PrintLayoutOf() const {
  PrintLayout layout;
  layout.backgroundColor = ToTColor(options_.BackgroundColor());
  layout.busyCursor = true;
  return layout;
}

void VarBEWindow::ShowOptions() {
  PresentOptionsDialog(
      optionsDialog_, [this] { return new VarBEOptionsDialog(options_, this); },
      QStringLiteral("lmkPlotVarBEOptions"));
}

// optionsDialog_ is a QPointer, so it is null when no dialog was opened or it has been destroyed;
// an open dialog reloads so it shows the defaults.
void VarBEWindow::Defaults() {
  options_.RestoreDefaults();
  if (optionsDialog_) optionsDialog_->Load();
  plotArea()->update();
}

// A null vector means nothing was computed; the lambda keeps the vector's address, which belongs
// to plot_.
void VarBEWindow::SaveVector(const TVect* vector, const QString& title) {
  // Results replaced since the computation must not be saved under the old ones' name.
  if (!vector || !(CurrentSource() == source_)) return;
  FileDialogRequest request;
  request.title = title;
  request.types = MatrixFileTypes();
  SaveFileAs(request, [vector](const std::string& fileName) {
    plexwarp::SaveVector(*vector, fileName, 10, 5);
  });
}

void VarBEWindow::SaveLnVarPW() {
  SaveVector(plot_.LnVarPW.get(), QStringLiteral("Save log variance of partial warps vector"));
}

void VarBEWindow::SaveLnBE() {
  SaveVector(plot_.LnBE.get(), QStringLiteral("Save log bending energy vector"));
}

} // namespace plexwarp
