#pragma once
// The alpha dialog "lmkAlphaF": the relative warps' alpha, typed with the program's decimal
// character. OK changes alpha through the main window (report, warp invalidation, menu states).
#include <QDialog>

class QLineEdit;

namespace plexwarp {

class TPlexwarpF;

class TAlphaF : public QDialog {
  Q_OBJECT
public:
  explicit TAlphaF(TPlexwarpF& mainWindow);
  QLineEdit* AlphaEdit() const { return edit_; }
  // Accepts the typed value; an invalid one is refused with an error box and the dialog stays.
  void OkCommand();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  TPlexwarpF& main_;
  QLineEdit* edit_;
};

} // namespace plexwarp
