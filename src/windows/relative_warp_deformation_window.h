#pragma once
// The deformation window "RelativeWarpVisF" of the relative warp ordination window, which can
// also save the shown configuration and superimpose it on the reference.
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "core/report.h"
#include "drawing/deformation_plot.h"
#include "services/user_dialogs.h"
#include "windows/deformation_options_dialog.h"
#include "windows/deformation_view.h"
#include "windows/deformation_window.h"
#include "windows/plot_window.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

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
