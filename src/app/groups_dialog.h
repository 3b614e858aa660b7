#pragma once
// The groups dialog "GroupsF" (Options > Groups ...): where the groups of specimens come from
// (the identifiers without their trailing digits, the part before a separator or the first N
// characters; field K of VARIABLES=; a group file; none), the rule's parameter, and a preview
// of the groups that choice finds with their counts, computed by the engine's functions and not
// applied until OK. OK assigns them through the main window; a refused assignment shows the
// error box, changes nothing and keeps the dialog open. The dialog is modal for the main window
// only, so that the help (F1) stays usable.
#include <optional>

#include "analysis/grouping.h"
#include "services/command_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace plexwarp {

class MainWindow;

class GroupsDialog : public CommandDialog {
  Q_OBJECT
public:
  // The choices of the source combo, in its order.
  enum class Choice { TrailingDigits, Separator, FirstCharacters, Variables, File, None };

  explicit GroupsDialog(MainWindow& mainWindow);

  QComboBox* sourceCombo() const { return source_; }
  QLineEdit* separatorEdit() const { return separator_; }
  QSpinBox* countSpin() const { return count_; }
  QSpinBox* fieldSpin() const { return field_; }
  QLineEdit* fileEdit() const { return file_; }
  QListWidget* previewList() const { return preview_; }
  QLabel* previewLabel() const { return summary_; }

  // The source the controls describe; none for "None".
  std::optional<GroupSource> Source() const;
  // Recomputes the preview from the controls and the loaded data.
  void UpdatePreview();
  // Assigns the groups (or clears them for "None") and closes on success.
  void OkCommand();

protected:
  // F1 opens the manual's page on groups.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void Browse();
  void UpdateParameterControls();

  MainWindow& main_;
  QComboBox* source_;
  QLineEdit* separator_;
  QSpinBox* count_;
  QSpinBox* field_;
  QLineEdit* file_;
  QPushButton* browse_;
  QListWidget* preview_;
  QLabel* summary_;
};

} // namespace plexwarp
