/*
 * Builds the regression form and restores the choices that the main window kept from the last
 * successful run. It keeps the controls' enabled state in step with the variable choice and with
 * whether groups exist. OK checks the seed, and that a file name was given when the variable comes
 * from a covariate file. It then passes the variable, pooling, permutations and residual choice to
 * the main window's regression command. Only when that command succeeds are the choices stored
 * back and the dialog closed, so a refused run leaves both unchanged.
 */
#include "app/regression_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "core/ui_hooks.h"
#include "services/dialog_folder.h"
#include "services/file_types.h"
#include "services/form_scroll_area.h"
#include "services/help_window.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"

namespace plexwarp {

namespace {

// Shared by the constructor and UpdateControls; UpdateControls appends the size note to it when
// the variable is a size.
const QString kResidualCaption = QStringLiteral("Relative warps of the residuals");

} // namespace

RegressionDialog::RegressionDialog(MainWindow& mainWindow)
    : CommandDialog(&mainWindow), main_(mainWindow), variable_(new QComboBox(this)),
      field_(new QSpinBox(this)), file_(new QLineEdit(this)),
      browse_(new QPushButton(tr("Browse..."), this)),
      pooled_(new QCheckBox(tr("Pooled within groups"), this)), permutations_(new QSpinBox(this)),
      seed_(new QLineEdit(QString::number(kDefaultPermutationSeed), this)),
      residualWarps_(new QCheckBox(kResidualCaption, this)) {
  setObjectName(QStringLiteral("RegressionF"));
  setWindowTitle(tr("Regression"));
  // Deleted on close, so the choices outlive the dialog only through the main window's
  // regressionChoices.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::WindowModal);
  variable_->setObjectName(QStringLiteral("RegressionVariableCombo"));
  variable_->setToolTip(tr("The variable that shape is regressed on"));
  // The items must stay in the same order as Choice, because Variable and UpdateControls cast the
  // current index to it.
  variable_->addItems({tr("Log centroid size"), tr("Centroid size"), tr("Field K of VARIABLES="),
                       tr("Covariate file")});
  field_->setObjectName(QStringLiteral("RegressionFieldSpin"));
  field_->setToolTip(tr("The variable is this field of each specimen's VARIABLES= text"));
  field_->setRange(1, 999);
  field_->setValue(1);
  file_->setObjectName(QStringLiteral("RegressionFileEdit"));
  file_->setToolTip(tr("A text file with the identifier and the value of every specimen"));
  browse_->setObjectName(QStringLiteral("RegressionBrowseBtn"));
  pooled_->setObjectName(QStringLiteral("RegressionPooledCheck"));
  pooled_->setToolTip(tr("One common slope after centring each group"));
  permutations_->setObjectName(QStringLiteral("RegressionPermutationsSpin"));
  permutations_->setToolTip(tr("Permutations of the variable for the p-value (0: none)"));
  permutations_->setRange(0, 999999);
  permutations_->setValue(kDefaultPermutations);
  seed_->setObjectName(QStringLiteral("RegressionSeedEdit"));
  seed_->setToolTip(tr("The seed of the permutations: the same seed gives the same p-value"));
  // At most 19 digits, which always fit an unsigned 64-bit value. The validator still lets the
  // field be empty, and TestOptions refuses an empty field.
  seed_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,19}")), seed_));
  residualWarps_->setObjectName(QStringLiteral("ResidualWarpsCheck"));
  residualWarps_->setToolTip(
      tr("The relative warps are computed from the residuals of the regression"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));

  // The form scrolls on a screen too small for it; the buttons stay in sight below it.
  auto* form = new QWidget(this);
  auto* layout = new QGridLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("Variable:"), this), 0, 0);
  layout->addWidget(variable_, 0, 1, 1, 2);
  layout->addWidget(new QLabel(tr("Field K:"), this), 1, 0);
  layout->addWidget(field_, 1, 1, 1, 2);
  layout->addWidget(new QLabel(tr("File:"), this), 2, 0);
  layout->addWidget(file_, 2, 1);
  layout->addWidget(browse_, 2, 2);
  layout->addWidget(pooled_, 3, 0, 1, 3);
  layout->addWidget(new QLabel(tr("Permutations:"), this), 4, 0);
  layout->addWidget(permutations_, 4, 1, 1, 2);
  layout->addWidget(new QLabel(tr("Seed:"), this), 5, 0);
  layout->addWidget(seed_, 5, 1, 1, 2);
  layout->addWidget(residualWarps_, 6, 0, 1, 3);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new FormScrollArea(form, this));
  outer->addWidget(buttons);

  connect(variable_, &QComboBox::currentIndexChanged, this, &RegressionDialog::UpdateControls);
  connect(browse_, &QPushButton::clicked, this, &RegressionDialog::Browse);
  connect(buttons, &QDialogButtonBox::accepted, this, &RegressionDialog::OkCommand);
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
  // The residual check follows the analysis state, not the stored choices, which do not include
  // it.
  residualWarps_->setChecked(main_.state().ResidualWarps());
  const RegressionChoices& last = main_.regressionChoices();
  // A change of index emits currentIndexChanged and so runs UpdateControls. The explicit call
  // below also covers an index that stays at 0.
  variable_->setCurrentIndex(last.variable);
  field_->setValue(last.field);
  file_->setText(last.file);
  pooled_->setChecked(last.pooled);
  permutations_->setValue(last.permutations);
  seed_->setText(last.seed);
  UpdateControls();
  KeepWindowPlacement(this, objectName());
}

RegressionVariable RegressionDialog::Variable() const {
  RegressionVariable variable;
  // The log centroid size case leaves the variable as it was default-constructed.
  switch (static_cast<Choice>(variable_->currentIndex())) {
  case Choice::LogCentroidSize:
    break;
  case Choice::CentroidSize:
    variable.kind = RegressionVariable::Kind::CentroidSize;
    break;
  case Choice::Variables:
    variable.kind = RegressionVariable::Kind::VariablesField;
    variable.field = field_->value();
    break;
  case Choice::File:
    variable.kind = RegressionVariable::Kind::File;
    // encodeName converts the text to the local 8-bit file system encoding before it becomes a
    // std::string.
    variable.fileName = QFile::encodeName(file_->text()).toStdString();
    break;
  }
  return variable;
}

std::optional<GroupTestOptions> RegressionDialog::TestOptions() const {
  GroupTestOptions options;
  options.permutations = permutations_->value();
  bool ok = false;
  // An empty field sets ok to false; the parsed 0 is then discarded along with the options.
  options.seed = seed_->text().toULongLong(&ok);
  if (!ok) {
    ShowErrorBox("The seed must be a whole number from 0 to 18446744073709551615.");
    return std::nullopt;
  }
  return options;
}

void RegressionDialog::UpdateControls() {
  const auto choice = static_cast<Choice>(variable_->currentIndex());
  field_->setEnabled(choice == Choice::Variables);
  file_->setEnabled(choice == Choice::File);
  browse_->setEnabled(choice == Choice::File);
  // Without groups the pooled check is cleared as well as disabled, so a tick left over from
  // earlier cannot reach OkCommand.
  const bool groups = !main_.state().Groups.empty();
  if (!groups) pooled_->setChecked(false);
  pooled_->setEnabled(groups);
  // The residuals of a regression on size are size-corrected shape; on anything else they are
  // shape corrected for that variable.
  const bool size = choice == Choice::LogCentroidSize || choice == Choice::CentroidSize;
  // For example, choosing Centroid size shows the caption followed by " (size-corrected shape)",
  // while choosing Covariate file shows it alone.
  residualWarps_->setText(size ? kResidualCaption + tr(" (size-corrected shape)")
                               : kResidualCaption);
}

void RegressionDialog::showEvent(QShowEvent* event) {
  // The groups may have changed while the dialog was hidden.
  UpdateControls();
  CommandDialog::showEvent(event);
}

void RegressionDialog::Browse() {
  FileDialogRequest request;
  request.title = tr("Open covariate file");
  // Covariate files are offered with the same file types as group files.
  request.types = GroupFileTypes();
  const QString fileName = AskOpenFileName(this, request);
  // An empty result leaves the field unchanged.
  if (!fileName.isEmpty()) file_->setText(fileName);
}

void RegressionDialog::keyPressEvent(QKeyEvent* event) {
  // Every other key goes to QDialog, which keeps its own Escape and Enter handling.
  if (!HelpKeyShowsContext(event, kHelpRegressionDialog)) QDialog::keyPressEvent(event);
}

void RegressionDialog::OkCommand() {
  const std::optional<GroupTestOptions> options = TestOptions();
  // The seed is checked first, so a bad seed shows its error even when no covariate file has been
  // chosen.
  if (!options) return;
  if (static_cast<Choice>(variable_->currentIndex()) == Choice::File && file_->text().isEmpty()) {
    ShowErrorBox("Choose a covariate file.");
    return;
  }
  const RegressionVariable variable = Variable();
  const bool pooled = pooled_->isChecked(), residualWarps = residualWarps_->isChecked();
  // A false result leaves the dialog open and the stored choices untouched.
  if (!RunCommand([&] { return main_.RegressCommand(variable, pooled, *options, residualWarps); }))
    return;
  // Stored only after a successful run, in the field order of RegressionChoices; the seed is kept
  // as the typed text.
  main_.regressionChoices() = {variable_->currentIndex(), field_->value(), file_->text(), pooled,
                               permutations_->value(),    seed_->text()};
  // With WA_DeleteOnClose this also deletes the dialog, so no member may be used after this call.
  close();
}

} // namespace plexwarp
