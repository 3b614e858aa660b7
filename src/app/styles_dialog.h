#pragma once
// The window style chooser "AvailableStylesF": previews a style on itself when it is selected,
// on the whole program with Preview (the main window waits meanwhile), keeps it with OK (and
// stores it in [Style] Name) and puts the original back with Cancel or the window's close box.
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace plexwarp {

class StylesDialog : public QDialog {
  Q_OBJECT
public:
  explicit StylesDialog(QWidget* mainWindow);
  // The preview styles are the dialog's children: it lets go of them first.
  ~StylesDialog() override;
  QComboBox* StyleList() const { return list_; }
  QLineEdit* CurrentStyle() const { return current_; }
  bool OKclose() const { return okClose_; }
  void PreviewCommand();
  void accept() override;
  // Cancel, Escape and the close box.
  void reject() override;

private:
  void PreviewOnDialog(const QString& name);
  void EnableMainWindow(bool on);

  QWidget* main_;
  QString OriginalStyle;
  bool okClose_ = true;
  QComboBox* list_;
  QLineEdit* current_;
};

} // namespace plexwarp
