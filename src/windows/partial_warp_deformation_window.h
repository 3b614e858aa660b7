#pragma once
// The deformation window "PartialWarpVisF" of the partial warp ordination window.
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
