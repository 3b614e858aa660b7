// The groups of specimens in the main window: the groups dialog, their assignment, the two-group
// test, and the repaint of the open plots that draw them.
#include <QApplication>

#include "app/groups_dialog.h"
#include "app/main_window.h"
#include "core/exception.h"
#include "core/ui_hooks.h"
#include "services/qt_ui_hooks.h"

namespace plexwarp {

void MainWindow::RepaintOpenWindows() {
  // A repaint of each window repaints its plot area with it.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->isVisible()) window->update();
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
  if (!report_.window) return;
  report_.window->show();
  report_.window->raise();
}

void MainWindow::TestGroupsCommand() {
  // The table is in the report: show it.
  if (RunAsCommand([&] { state_->TestGroups({}, {}, GroupTestOptions{}, DesktopPump()); }))
    ShowReportWindow();
}

} // namespace plexwarp
