/*
 * Lets the user choose where the specimens' groups come from and shows the groups that choice
 * would give before committing. Source reads the combo box's index as a Choice and turns it into a
 * GroupSource, or none. UpdateParameterControls enables only the control that choice uses. Every
 * change of the choice or a parameter rebuilds the preview from the main window's specimen labels
 * and variables through GroupingOfSource, and preview errors appear in the summary line rather
 * than in a box. OK passes the source to MainWindow::AssignGroups through RunCommand and closes
 * only when that returns true.
 */
#include "app/groups_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "core/exception.h"
#include "services/dialog_folder.h"
#include "services/file_types.h"
#include "services/form_scroll_area.h"
#include "services/help_window.h"
#include "services/user_dialogs.h"
#include "services/window_placement.h"

namespace plexwarp {

namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

} // namespace

GroupsDialog::GroupsDialog(MainWindow& mainWindow)
    : CommandDialog(&mainWindow), main_(mainWindow), source_(new QComboBox(this)),
      separator_(new QLineEdit(QStringLiteral("_"), this)), count_(new QSpinBox(this)),
      field_(new QSpinBox(this)), file_(new QLineEdit(this)),
      browse_(new QPushButton(tr("Browse..."), this)), preview_(new QListWidget(this)),
      summary_(new QLabel(this)) {
  setObjectName(QStringLiteral("GroupsF"));
  setWindowTitle(tr("Groups"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Window modality blocks the main window but not other top-level windows.
  setWindowModality(Qt::WindowModal);
  source_->setObjectName(QStringLiteral("GroupSourceCombo"));
  source_->setToolTip(tr("Where the groups of the specimens come from"));
  // Source casts the current index to Choice, so these items must stay in the order of Choice's
  // values.
  source_->addItems({tr("Identifiers without trailing digits"),
                     tr("Identifiers: the part before a separator"),
                     tr("Identifiers: the first N characters"), tr("Field K of VARIABLES="),
                     tr("Group file"), tr("None")});
  separator_->setObjectName(QStringLiteral("GroupSeparatorEdit"));
  separator_->setToolTip(tr("The group is the part of each identifier before this text"));
  count_->setObjectName(QStringLiteral("GroupCountSpin"));
  count_->setToolTip(tr("The group is this many first characters of each identifier"));
  // Character counts and field numbers start at 1 and never reach 0; both default to the first.
  count_->setRange(1, 999);
  count_->setValue(1);
  field_->setObjectName(QStringLiteral("GroupFieldSpin"));
  field_->setToolTip(tr("The group is this field of each specimen's VARIABLES= text"));
  field_->setRange(1, 999);
  field_->setValue(1);
  file_->setObjectName(QStringLiteral("GroupFileEdit"));
  file_->setToolTip(tr("A text file with the group of every specimen"));
  browse_->setObjectName(QStringLiteral("GroupBrowseBtn"));
  preview_->setObjectName(QStringLiteral("GroupPreviewList"));
  preview_->setToolTip(tr("The groups found, with the number of specimens of each"));
  summary_->setObjectName(QStringLiteral("GroupPreviewLabel"));
  summary_->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));

  // The form scrolls on a screen too small for it; the buttons stay in sight below it.
  auto* form = new QWidget(this);
  auto* layout = new QGridLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("Source:"), this), 0, 0);
  layout->addWidget(source_, 0, 1, 1, 2);
  layout->addWidget(new QLabel(tr("Separator:"), this), 1, 0);
  layout->addWidget(separator_, 1, 1, 1, 2);
  layout->addWidget(new QLabel(tr("Characters N:"), this), 2, 0);
  layout->addWidget(count_, 2, 1, 1, 2);
  layout->addWidget(new QLabel(tr("Field K:"), this), 3, 0);
  layout->addWidget(field_, 3, 1, 1, 2);
  layout->addWidget(new QLabel(tr("File:"), this), 4, 0);
  layout->addWidget(file_, 4, 1);
  layout->addWidget(browse_, 4, 2);
  layout->addWidget(new QLabel(tr("Groups found:"), this), 5, 0, 1, 3);
  layout->addWidget(preview_, 6, 0, 1, 3);
  layout->addWidget(summary_, 7, 0, 1, 3);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new FormScrollArea(form, this));
  outer->addWidget(buttons);

  // A new choice first switches which parameter control is enabled, then rebuilds the preview for
  // that choice.
  connect(source_, &QComboBox::currentIndexChanged, this, [this] {
    UpdateParameterControls();
    UpdatePreview();
  });
  connect(separator_, &QLineEdit::textChanged, this, &GroupsDialog::UpdatePreview);
  connect(count_, &QSpinBox::valueChanged, this, &GroupsDialog::UpdatePreview);
  connect(field_, &QSpinBox::valueChanged, this, &GroupsDialog::UpdatePreview);
  // The file is re-read only when editing ends (Return or focus loss), not at every typed
  // character.
  connect(file_, &QLineEdit::editingFinished, this, &GroupsDialog::UpdatePreview);
  connect(browse_, &QPushButton::clicked, this, &GroupsDialog::Browse);
  connect(buttons, &QDialogButtonBox::accepted, this, &GroupsDialog::OkCommand);
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
  // The widgets got their values before the connections existed, so both updates run once here and
  // the dialog opens with matching controls and a preview.
  UpdateParameterControls();
  UpdatePreview();
  KeepWindowPlacement(this, objectName());
}

std::optional<GroupSource> GroupsDialog::Source() const {
  GroupSource source;
  switch (static_cast<Choice>(source_->currentIndex())) {
  // The three identifier choices set only the rule and leave kind at GroupSource's default.
  case Choice::TrailingDigits:
    source.rule.kind = IdentifierRule::Kind::WithoutTrailingDigits;
    break;
  case Choice::Separator:
    source.rule.kind = IdentifierRule::Kind::BeforeSeparator;
    source.rule.separator = separator_->text().toStdString();
    break;
  case Choice::FirstCharacters:
    source.rule.kind = IdentifierRule::Kind::FirstCharacters;
    source.rule.count = count_->value();
    break;
  case Choice::Variables:
    source.kind = GroupSource::Kind::Variables;
    source.field = field_->value();
    break;
  case Choice::File:
    source.kind = GroupSource::Kind::File;
    // encodeName gives the name in the local 8-bit file-name encoding.
    source.fileName = QFile::encodeName(file_->text()).toStdString();
    break;
  case Choice::None:
    // None means no grouping and is returned as an empty optional.
    return std::nullopt;
  }
  return source;
}

void GroupsDialog::UpdateParameterControls() {
  const auto choice = static_cast<Choice>(source_->currentIndex());
  separator_->setEnabled(choice == Choice::Separator);
  count_->setEnabled(choice == Choice::FirstCharacters);
  field_->setEnabled(choice == Choice::Variables);
  file_->setEnabled(choice == Choice::File);
  browse_->setEnabled(choice == Choice::File);
}

void GroupsDialog::UpdatePreview() {
  // Clearing first means every early return leaves the list empty rather than showing the groups
  // of an earlier choice.
  preview_->clear();
  const AnalysisState& state = main_.state();
  const std::optional<GroupSource> source = Source();
  // With no specimens loaded there is nothing to preview, whatever the source.
  if (state.nSpecimens == 0) {
    summary_->setText(tr("Load a data file before the groups."));
    return;
  }
  if (!source) {
    summary_->setText(tr("No groups: every specimen is drawn alike."));
    return;
  }
  // An empty file name brings a request for a file instead of an attempt to read one.
  if (source->kind == GroupSource::Kind::File && file_->text().isEmpty()) {
    summary_->setText(tr("Choose a group file."));
    return;
  }
  try {
    const Grouping grouping =
        GroupingOfSource(*source, state.SpecimenLabels, state.SpecimenVariables);
    // counts[g] is the number of specimens in group g, in the same order as grouping.names.
    const std::vector<int> counts = grouping.Counts();
    for (int g = 0; g < grouping.nGroups(); ++g)
      preview_->addItem(QStringLiteral("%1 (%2)")
                            .arg(Text(grouping.names[static_cast<size_t>(g)]))
                            .arg(counts[static_cast<size_t>(g)]));
    // Example: 12 specimens in one group read "1 group of 12 specimens."; in three groups they
    // read "3 groups of 12 specimens.".
    summary_->setText(
        grouping.nGroups() == 1
            ? tr("1 group of %1 specimens.").arg(state.nSpecimens)
            : tr("%1 groups of %2 specimens.").arg(grouping.nGroups()).arg(state.nSpecimens));
  } catch (const ElmkException& e) {
    // A source that raises ElmkException shows the exception's message in place of the summary.
    summary_->setText(Text(e.what()));
  }
}

void GroupsDialog::Browse() {
  FileDialogRequest request;
  request.title = tr("Open group file");
  request.types = GroupFileTypes();
  const QString fileName = AskOpenFileName(this, request);
  // A cancelled file dialog returns an empty name and leaves the edit as it was.
  if (fileName.isEmpty()) return;
  file_->setText(fileName);
  // setText does not emit editingFinished, so the preview is rebuilt here.
  UpdatePreview();
}

void GroupsDialog::keyPressEvent(QKeyEvent* event) {
  // The help key opens the dialog's help topic; other keys get the usual dialog handling.
  if (!HelpKeyShowsContext(event, kHelpGroupsDialog)) QDialog::keyPressEvent(event);
}

void GroupsDialog::OkCommand() {
  // The source is read again at OK, so it matches the controls as they stand now.
  const std::optional<GroupSource> source = Source();
  if (RunCommand([&] { return main_.AssignGroups(source); })) close();
}

} // namespace plexwarp
