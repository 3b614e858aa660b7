#pragma once
// The alpha dialog "lmkAlphaF": the relative warps' alpha, typed with the program's decimal
// character. OK changes alpha through the main window (report, warp invalidation, menu states).
#include "services/command_dialog.h"

class QLineEdit;

namespace plexwarp {

class MainWindow;

class AlphaDialog : public CommandDialog {
  Q_OBJECT
public:
  explicit AlphaDialog(MainWindow& mainWindow);
  QLineEdit* AlphaEdit() const { return edit_; }
  // Accepts the typed value; an invalid one is refused with an error box and the dialog stays.
  void OkCommand();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  MainWindow& main_;
  QLineEdit* edit_;
};

} // namespace plexwarp
