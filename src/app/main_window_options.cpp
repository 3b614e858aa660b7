// The option commands of the main window that do more than set a value: the uniform method,
// the alpha and landmark selection dialogs, the window styles and the about box.
#include <QAction>

#include "analysis/analysis_options.h"
#include "app/alpha_dialog.h"
#include "app/landmark_selection_dialog.h"
#include "app/main_window.h"
#include "app/program_about_box.h"
#include "app/styles_dialog.h"
#include "app/window_styles.h"
#include "core/exception.h"
#include "core/ui_hooks.h"
#include "options/settings_store.h"
#include "services/user_dialogs.h"

namespace plexwarp {

void MainWindow::ChooseUniformMethod(UniformOption method) {
  AnalysisState& s = *state_;
  // A new method discards the warp results computed with the old one, and their windows.
  if (method != s.options.UniformMethod && s.WeightMatrix) InvalidateWarpWindows();
  s.SetUniformMethod(method);
  UpdateControls();
  if (method == UniformOption::Bookstein96 && s.AlignedData && !consensusPcaAligned_)
    Dialogs().information(this, windowTitle(),
                          tr("Bookstein96 needs the consensus aligned to its principal axes:\n"
                             "load the data again and compute the consensus."));
}

void MainWindow::ChangeAlpha(double alpha) {
  const bool changed = alpha != state_->options.Alpha;
  try {
    state_->SetAlpha(alpha);
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  }
  if (changed) InvalidateWarpWindows();
  UpdateControls();
}

bool MainWindow::ChangeLandmarkSelection(const std::vector<bool>& selected) {
  try {
    state_->SetLandmarkSelection(selected);
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
    return false;
  }
  UpdateControls();
  return true;
}

void MainWindow::OpenAlphaDialog() {
  UpdateControls(); // the item's check mark follows alpha, not the click
  if (!alphaDialog_) alphaDialog_ = new AlphaDialog(*this);
  alphaDialog_->show();
  alphaDialog_->raise();
  alphaDialog_->activateWindow();
}

void MainWindow::OpenLandmarkSelection() {
  if (!landmarkSelection_) landmarkSelection_ = new LandmarkSelectionDialog(*this);
  landmarkSelection_->show();
  landmarkSelection_->raise();
  landmarkSelection_->update();
}

void MainWindow::OpenStylesDialog() {
  StylesDialog dialog(this);
  dialog.exec();
  if (SettingsStore* ini = IniFile())
    ini->WriteString(QStringLiteral("Style"), QStringLiteral("Name"), ActiveWindowStyle());
}

void MainWindow::ShowAbout() {
  if (!aboutBox_) aboutBox_ = new ProgramAboutBox(this);
  aboutBox_->show();
  aboutBox_->raise();
}

} // namespace plexwarp
