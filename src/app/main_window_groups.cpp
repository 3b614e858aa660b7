// The groups of specimens in the main window: the groups dialog, their assignment, the two-group
// test, and the repaint of the open plots that draw them.
#include <QApplication>

#include "app/groups_dialog.h"
#include "app/main_window.h"
#include "core/exception.h"
#include "core/ui_hooks.h"
#include "services/qt_ui_hooks.h"
#include "services/window_placement.h"
#include "windows/plot_area.h"

namespace plexwarp {

void MainWindow::RepaintOpenWindows() {
  // Each window and each plot area in it (a plot area drawn in a native window of its own is
  // not repainted with its window).
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == this || !window->isVisible()) continue;
    window->update();
    for (PlotArea* area : window->findChildren<PlotArea*>())
      area->update();
  }
}

void MainWindow::OpenGroupsDialog() {
  if (!groupsDialog_) groupsDialog_ = new GroupsDialog(*this);
  groupsDialog_->show();
  groupsDialog_->raise();
  groupsDialog_->activateWindow();
}

bool MainWindow::AssignGroups(const std::optional<GroupSource>& source) {
  try {
    if (source)
      state_->AssignGroups(*source);
    else if (!state_->Groups.empty())
      state_->ClearGroups();
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
    return false;
  }
  // New groups free a regression pooled within the old ones.
  CloseStaleWindows();
  RepaintOpenWindows();
  UpdateControls();
  return true;
}

void MainWindow::ShowReportWindow() {
  BringToFront(report_.window.get());
}

void MainWindow::TestGroupsCommand() {
  // The table is in the report: show it.
  if (RunAsCommand([&] { state_->TestGroups({}, {}, GroupTestOptions{}, DesktopPump()); }))
    ShowReportWindow();
}

} // namespace plexwarp
