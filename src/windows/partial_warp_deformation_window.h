#pragma once
// The deformation window "PartialWarpVisF" of the partial warp ordination window.
#include <QWidget>
#include <functional>

#include "core/report.h"
#include "windows/deformation_view.h"
#include "windows/deformation_window.h"
#include "windows/plot_window.h"

class QCloseEvent;

namespace plexwarp {

class AnalysisState;
class GridPlotOptions;

// "Partial warp visualization plot".
class PartialWarpDeformationWindow : public DeformationWindow {
  Q_OBJECT
public:
  PartialWarpDeformationWindow(AnalysisState& state, GridPlotOptions& options, AddProc report,
                               PlotWindowLinks links, DeformationSource& source,
                               std::function<void()> onClosed, QWidget* owner);

protected:
  void closeEvent(QCloseEvent* event) override;
};

} // namespace plexwarp
