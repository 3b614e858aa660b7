#pragma once
// The choice of two groups for a difference of means or a sequence between them: "From group"
// and "To group", each a list of the group names. OK is enabled while the two differ. The names
// can be replaced while the dialog is open (the groups changed); a chosen name that is still
// there stays chosen. OK shows the choice (SetChosen) and closes the dialog when it could.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "services/command_dialog.h"

class QComboBox;
class QPushButton;

namespace plexwarp {

class GroupPairDialog : public CommandDialog {
  Q_OBJECT
public:
  GroupPairDialog(const QString& title, QWidget* parent);

  // The names of the groups; with a first fill the second group is chosen in "To group".
  void SetNames(const std::vector<std::string>& names);
  QString fromName() const;
  QString toName() const;
  // What OK does with the two names: true when it showed them, and the dialog closes; false
  // (with the reason shown) keeps it open for another choice.
  void SetChosen(std::function<bool(const QString& from, const QString& to)> chosen);

  QComboBox* fromCombo() const { return from_; }
  QComboBox* toCombo() const { return to_; }
  QPushButton* okButton() const { return ok_; }

private:
  void UpdateOk();
  void OkCommand();

  QComboBox *from_, *to_;
  QPushButton* ok_;
  std::function<bool(const QString&, const QString&)> chosen_;
};

} // namespace plexwarp
