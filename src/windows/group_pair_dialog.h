#pragma once
// The choice of two groups for a difference of means or a sequence between them: "From group"
// and "To group", each a list of the group names. OK is enabled while the two differ. The names
// can be replaced while the dialog is open (the groups changed); a chosen name that is still
// there stays chosen.
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace plexwarp {

class GroupPairDialog : public QDialog {
  Q_OBJECT
public:
  GroupPairDialog(const QString& title, QWidget* parent);

  // The names of the groups; with a first fill the second group is chosen in "To group".
  void SetNames(const std::vector<std::string>& names);
  QString fromName() const;
  QString toName() const;

  QComboBox* fromCombo() const { return from_; }
  QComboBox* toCombo() const { return to_; }
  QPushButton* okButton() const { return ok_; }

private:
  void UpdateOk();

  QComboBox *from_, *to_;
  QPushButton* ok_;
};

} // namespace plexwarp
