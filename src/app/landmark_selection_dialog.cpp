/*
 * Shows one checkable list item per landmark of the loaded data, each starting with its stored
 * selection, above an "All" box and four buttons. Select all, Select none and the All box all set
 * every item through SelectAll. Any item change recounts the checks so that the All box reads
 * checked, unchecked or partial. OK passes the checks in list order to the main window and closes
 * only when it accepts them.
 */
#include "app/landmark_selection_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/main_window.h"

namespace plexwarp {

LandmarkSelectionDialog::LandmarkSelectionDialog(MainWindow& mainWindow)
    : CommandDialog(&mainWindow, Qt::Window), main_(mainWindow), list_(new QListWidget(this)),
      checkAll_(new QCheckBox(tr("All"), this)) {
  setObjectName(QStringLiteral("SelectedLMsF"));
  setWindowTitle(tr("Select landmarks"));
  // Closing by OK or Cancel deletes the dialog, so each opening builds fresh items from the
  // current state.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* group = new QGroupBox(tr("Selected landmarks"), this);
  group->setToolTip(tr("Select landmarks to use."));
  list_->setObjectName(QStringLiteral("LandmarkList"));
  checkAll_->setObjectName(QStringLiteral("CheckAll"));
  const AnalysisState& s = main_.state();
  for (int i = 1; i <= s.nLandmarks; ++i) {
    auto* item = new QListWidgetItem(QString::number(i), list_);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // A landmark beyond the stored flags starts unchecked: with five landmarks and three flags,
    // items 4 and 5 are unchecked.
    const bool on = static_cast<size_t>(i) <= s.LandmarkSelected.size() &&
                    s.LandmarkSelected[static_cast<size_t>(i - 1)];
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(checkAll_);
  groupLayout->addWidget(list_);

  auto* all = new QPushButton(tr("Select all"), this);
  all->setObjectName(QStringLiteral("SelectAllBtn"));
  auto* none = new QPushButton(tr("Select none"), this);
  none->setObjectName(QStringLiteral("SelectNoneBtn"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  auto* buttons = new QGridLayout;
  buttons->addWidget(all, 0, 0);
  buttons->addWidget(none, 0, 1);
  buttons->addWidget(ok, 1, 0);
  buttons->addWidget(cancel, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group, 1);
  layout->addLayout(buttons);
  resize(181, 514);

  connect(all, &QPushButton::clicked, this, [this] { SelectAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { SelectAll(false); });
  connect(checkAll_, &QCheckBox::clicked, this, [this](bool on) { SelectAll(on); });
  connect(list_, &QListWidget::itemChanged, this, [this] { ShowCheckAll(); });
  connect(ok, &QPushButton::clicked, this, &LandmarkSelectionDialog::OkCommand);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  ShowCheckAll();
}

// Entry i is landmark i+1, so the vector is as long as the list.
std::vector<bool> LandmarkSelectionDialog::Selection() const {
  std::vector<bool> selected;
  for (int i = 0; i < list_->count(); ++i)
    selected.push_back(list_->item(i)->checkState() == Qt::Checked);
  return selected;
}

int LandmarkSelectionDialog::nChecked() const {
  int n = 0;
  for (const bool on : Selection())
    n += on ? 1 : 0;
  return n;
}

void LandmarkSelectionDialog::SelectAll(bool on) {
  // Each setCheckState fires itemChanged; the flag stops a recount per item, leaving one recount
  // at the end.
  updating_ = true;
  for (int i = 0; i < list_->count(); ++i)
    list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  updating_ = false;
  ShowCheckAll();
}

void LandmarkSelectionDialog::ShowCheckAll() {
  if (updating_) return;
  const int n = nChecked();
  // Tristate holds only for a partial count, so a click on the box from all or none toggles
  // between checked and unchecked. With 2 of 5 checked the box shows partial.
  checkAll_->setTristate(n > 0 && n < list_->count());
  checkAll_->setCheckState(n == 0                ? Qt::Unchecked
                           : n == list_->count() ? Qt::Checked
                                                 : Qt::PartiallyChecked);
}

void LandmarkSelectionDialog::OkCommand() {
  // The analysis refuses fewer than three landmarks and says why; the dialog stays open.
  const std::vector<bool> selected = Selection();
  // A refused selection leaves the dialog open with its checks as the user left them.
  if (RunCommand([&] { return main_.ChangeLandmarkSelection(selected); })) close();
}

} // namespace plexwarp
