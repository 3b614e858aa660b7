#pragma once
// The regression dialog "RegressionF" (Options > Regression ...): the variable that shape is
// regressed on (log centroid size, centroid size, field K of VARIABLES= or a covariate file),
// pooled within the groups or not, the permutations and their seed, and whether the relative
// warps are computed from the residuals (the size-corrected shape). OK runs the regression
// through the main window; a refused run shows the error box, changes nothing and keeps the
// dialog open. Modal for the main window only, so that the help (F1) stays usable.
#include <QString>
#include <optional>

#include "analysis/group_test.h"
#include "analysis/shape_regression.h"
#include "services/command_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace plexwarp {

class MainWindow;

// What the last regression run from the dialog chose: the next dialog of the same main window
// starts from it.
struct RegressionChoices {
  int variable = 0;
  int field = 1;
  QString file;
  bool pooled = false;
  int permutations = kDefaultPermutations;
  QString seed = QString::number(kDefaultPermutationSeed);
};

class RegressionDialog : public CommandDialog {
  Q_OBJECT
public:
  // The choices of the variable combo, in its order.
  enum class Choice { LogCentroidSize, CentroidSize, Variables, File };

  explicit RegressionDialog(MainWindow& mainWindow);

  QComboBox* variableCombo() const { return variable_; }
  QSpinBox* fieldSpin() const { return field_; }
  QLineEdit* fileEdit() const { return file_; }
  QPushButton* browseButton() const { return browse_; }
  QCheckBox* pooledCheck() const { return pooled_; }
  QSpinBox* permutationsSpin() const { return permutations_; }
  QLineEdit* seedEdit() const { return seed_; }
  QCheckBox* residualWarpsCheck() const { return residualWarps_; }

  // The variable the controls describe.
  RegressionVariable Variable() const;
  // The permutations and the seed; none (after the error box) for a seed that is no number.
  std::optional<GroupTestOptions> TestOptions() const;
  // Pooled is offered only while groups are set; the residual check follows the state.
  void UpdateControls();
  // Runs the regression and closes on success.
  void OkCommand();

protected:
  // F1 opens the manual's page on the regression.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void Browse();

  MainWindow& main_;
  QComboBox* variable_;
  QSpinBox* field_;
  QLineEdit* file_;
  QPushButton* browse_;
  QCheckBox* pooled_;
  QSpinBox* permutations_;
  QLineEdit* seed_;
  QCheckBox* residualWarps_;
};

} // namespace plexwarp
