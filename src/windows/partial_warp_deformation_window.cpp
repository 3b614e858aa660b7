/*
 * Implements the partial warp deformation window as a DeformationWindow of the PartialWarp kind,
 * with one addition. When the window closes, it stores whether vectors are shown into the shared
 * grid plot options and saves them, before the base close handling runs.
 */
#include "windows/partial_warp_deformation_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>
#include <exception>

#include "analysis/analysis_state.h"
#include "analysis/relative_warp_sweep.h"
#include "core/ui_hooks.h"
#include "drawing/animation_files.h"
#include "drawing/deformation_frames.h"
#include "io/point_list_files.h"
#include "options/grid_plot_options.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"

namespace plexwarp {

PartialWarpDeformationWindow::PartialWarpDeformationWindow(
    AnalysisState& state, GridPlotOptions& options, AddProc report, PlotWindowLinks links,
    DeformationSource& source, std::function<void()> onClosed, QWidget* owner)
    : DeformationWindow(DeformationKind::PartialWarp, state, options, std::move(report),
                        std::move(links), source, std::move(onClosed), owner) {}

void PartialWarpDeformationWindow::closeEvent(QCloseEvent* event) {
  // The display chosen last is the one the next window opens with.
  options_.setVectors(vectorsItem()->isChecked());
  // Save writes the setting out at once, so it persists even if the base close handling deletes
  // the window.
  options_.Save();
  // The base handler then does the rest of the closing unchanged.
  DeformationWindow::closeEvent(event);
}

} // namespace plexwarp
