#pragma once
// The deformation window "RelativeWarpVisF" of the relative warp ordination window, which can
// also save the shown configuration and superimpose it on the reference.
#include <QWidget>
#include <functional>

#include "core/report.h"
#include "windows/deformation_view.h"
#include "windows/deformation_window.h"
#include "windows/plot_window.h"

class QAction;
class QMenu;
class QCloseEvent;

namespace plexwarp {

class AnalysisState;
class GridPlotOptions;

// "Relative warp visualization plot", which can also save the shown configuration.
class RelativeWarpDeformationWindow : public DeformationWindow {
  Q_OBJECT
public:
  // sweepWarp: the relative warp the animation without a sequence sweeps (none: no such
  // animation).
  RelativeWarpDeformationWindow(AnalysisState& state, GridPlotOptions& options, AddProc report,
                                PlotWindowLinks links, DeformationSource& source,
                                std::function<void()> onClosed, QWidget* owner,
                                std::function<int()> sweepWarp = {});

  QMenu* superimpositionMenu() const { return superimpositionMenu_; }
  QAction* superimpositionItem(Superimposition how) const;

protected:
  void VectorsToggled(bool on) override;
  Superimposition CurrentSuperimposition() const override;

private:
  QMenu* superimpositionMenu_ = nullptr;
  QAction* superimpositionItems_[3] = {};
};

} // namespace plexwarp
