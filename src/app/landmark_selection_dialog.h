#pragma once
// The landmark selection dialog "SelectedLMsF": one check box per landmark of the loaded data.
// OK hands the selection to the analysis; fewer than three landmarks are refused with the
// reason and the dialog stays open.
#include <vector>

#include "services/command_dialog.h"

class QCheckBox;
class QListWidget;

namespace plexwarp {

class MainWindow;

class LandmarkSelectionDialog : public CommandDialog {
  Q_OBJECT
public:
  explicit LandmarkSelectionDialog(MainWindow& mainWindow);
  QListWidget* Items() const { return list_; }
  std::vector<bool> Selection() const;
  int nChecked() const;
  void SelectAll(bool on);
  void OkCommand();

private:
  void ShowCheckAll();

  MainWindow& main_;
  QListWidget* list_;
  QCheckBox* checkAll_;
  bool updating_ = false;
};

} // namespace plexwarp
