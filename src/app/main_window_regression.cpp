// The shape regression in the main window: its dialog, the command, and the regression window
// opened afresh with each result.
#include "app/main_window.h"
#include "app/regression_dialog.h"
#include "services/qt_ui_hooks.h"

namespace plexwarp {

void MainWindow::OpenRegressionDialog() {
  if (!state_->CanRegress()) return;
  if (!regressionDialog_) regressionDialog_ = new RegressionDialog(*this);
  regressionDialog_->show();
  regressionDialog_->raise();
  regressionDialog_->activateWindow();
}

bool MainWindow::RegressCommand(const RegressionVariable& variable, bool pooled,
                                const GroupTestOptions& testOptions, bool residualWarps) {
  if (!RunAsCommand([&] { state_->Regress(variable, pooled, testOptions, DesktopPump()); }))
    return false;
  if (residualWarps != state_->ResidualWarps()) {
    // The relative warps of the other data go, with their windows.
    state_->SetResidualWarps(residualWarps);
    ClosePlotWindows({PlotWindowKind::RelativeWarpOrdination});
    UpdateControls();
  }
  ShowReportWindow();
  // The window of the previous regression shows this one from the start.
  ClosePlotWindows({PlotWindowKind::Regression});
  DisplayPlot(PlotWindowKind::Regression);
  return true;
}

} // namespace plexwarp
