/*
 * Builds the relative warp deformation window on top of the shared deformation window and adds a
 * "Superimposition" submenu of three checkable items. The submenu sits in the options menu just
 * before the show-links item. The checked item is what CurrentSuperimposition reports to the base
 * class. The submenu is enabled only while vectors are on, following VectorsToggled, and picking
 * any item repaints the plot area.
 */
#include "windows/relative_warp_deformation_window.h"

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

RelativeWarpDeformationWindow::RelativeWarpDeformationWindow(
    AnalysisState& state, GridPlotOptions& options, AddProc report, PlotWindowLinks links,
    DeformationSource& source, std::function<void()> onClosed, QWidget* owner,
    std::function<int()> sweepWarp)
    : DeformationWindow(DeformationKind::RelativeWarp, state, options, std::move(report),
                        std::move(links), source, std::move(onClosed), owner) {
  sweepWarp_ = std::move(sweepWarp);
  UpdateAnimationItem();
  superimpositionMenu_ = new QMenu(QStringLiteral("Superimposition"), this);
  superimpositionMenu_->setObjectName(QStringLiteral("SuperimpositionMenu"));
  auto* group = new QActionGroup(this);
  const struct {
    Superimposition how;
    const char* text;
    const char* name;
  } items[] = {{Superimposition::Procrustes, "Procrustes fit", "ProcrustesMnu"},
               {Superimposition::Resistant, "resistant fit", "ResistantMnu"},
               {Superimposition::None, "none", "NoneMnu"}};
  for (const auto& item : items) {
    QAction* action = superimpositionMenu_->addAction(QString::fromLatin1(item.text));
    action->setObjectName(QString::fromLatin1(item.name));
    action->setCheckable(true);
    group->addAction(action);
    // Each action sits in the slot given by its enumerator's integer value. superimpositionItem
    // and CurrentSuperimposition both index by that value, so the three enumerators must lie in 0
    // to 2.
    superimpositionItems_[static_cast<int>(item.how)] = action;
  }
  // The item in slot 0 starts checked. A QActionGroup is exclusive by default, so exactly one item
  // stays checked from here on.
  superimpositionItems_[0]->setChecked(true);
  // qOverload<> selects the update() that takes no arguments; the triggered action is not used.
  connect(group, &QActionGroup::triggered, plotArea(), qOverload<>(&QWidget::update));
  optionsMenu()->insertMenu(showLinksItem(), superimpositionMenu_);
  // The menu stays disabled until VectorsToggled(true) turns it on.
  superimpositionMenu_->setEnabled(false);
}

QAction* RelativeWarpDeformationWindow::superimpositionItem(Superimposition how) const {
  return superimpositionItems_[static_cast<int>(how)];
}

Superimposition RelativeWarpDeformationWindow::CurrentSuperimposition() const {
  // The null check skips any slot that holds no action. If no item is checked, the loop falls
  // through to Procrustes.
  for (int k = 0; k < 3; ++k)
    if (superimpositionItems_[k] && superimpositionItems_[k]->isChecked())
      return static_cast<Superimposition>(k);
  return Superimposition::Procrustes;
}

void RelativeWarpDeformationWindow::VectorsToggled(bool on) {
  // The menu state and the stored vectors option both change before the base handler runs.
  superimpositionMenu_->setEnabled(on);
  options_.setVectors(on);
  DeformationWindow::VectorsToggled(on);
}

} // namespace plexwarp
