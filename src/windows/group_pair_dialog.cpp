/*
 * Builds the dialog for choosing two groups and keeps its OK button in step with the choice. The
 * constructor lays out and wires the widgets, and SetNames refills both lists while keeping the
 * names already chosen. UpdateOk runs after every change of either list, and OkCommand hands the
 * two names to the callback given to SetChosen, closing the dialog only when that succeeds.
 */
#include "windows/group_pair_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

namespace plexwarp {

GroupPairDialog::GroupPairDialog(const QString& title, QWidget* parent)
    : CommandDialog(parent), from_(new QComboBox(this)), to_(new QComboBox(this)),
      ok_(new QPushButton(tr("OK"), this)) {
  setObjectName(QStringLiteral("GroupPairF"));
  setWindowTitle(title);
  // The dialog deletes itself once closed, so a holder of its pointer must not use it after that.
  setAttribute(Qt::WA_DeleteOnClose);
  from_->setObjectName(QStringLiteral("FromGroupCombo"));
  to_->setObjectName(QStringLiteral("ToGroupCombo"));
  ok_->setObjectName(QStringLiteral("OKBtn"));
  ok_->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(tr("From group:"), this), 0, 0);
  layout->addWidget(from_, 0, 1, 1, 2);
  layout->addWidget(new QLabel(tr("To group:"), this), 1, 0);
  layout->addWidget(to_, 1, 1, 1, 2);
  layout->addWidget(cancel, 2, 1);
  layout->addWidget(ok_, 2, 2);
  connect(ok_, &QPushButton::clicked, this, &GroupPairDialog::OkCommand);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QComboBox* combo : {from_, to_})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { UpdateOk(); });
}

void GroupPairDialog::SetNames(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names)
    list << QString::fromStdString(name);
  QStringList shown;
  for (int i = 0; i < from_->count(); ++i)
    shown << from_->itemText(i);
  // An unchanged, non-empty list leaves both choices alone; an empty list always goes on and
  // clears both combos.
  if (shown == list && !list.isEmpty()) return;
  const bool first = from_->count() == 0 && to_->count() == 0;
  for (QComboBox* combo : {from_, to_}) {
    const QString chosen = combo->currentText();
    // Blocking signals keeps the clear and refill from running UpdateOk at each step; it runs once
    // after both combos are done.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(list);
    // indexOf gives -1 for a name that is gone, and max turns that into the first item: a chosen
    // "male" removed from ["female","male"] falls back to "female".
    combo->setCurrentIndex(std::max(0, static_cast<int>(list.indexOf(chosen))));
  }
  // On a first fill with ["female","male"], From shows "female" and To shows "male", so OK starts
  // enabled.
  if (first && list.size() > 1) {
    const QSignalBlocker block(to_);
    to_->setCurrentIndex(1);
  }
  UpdateOk();
}

QString GroupPairDialog::fromName() const {
  return from_->currentText();
}

QString GroupPairDialog::toName() const {
  return to_->currentText();
}

void GroupPairDialog::SetChosen(std::function<bool(const QString&, const QString&)> chosen) {
  chosen_ = std::move(chosen);
}

void GroupPairDialog::OkCommand() {
  const QString from = fromName(), to = toName();
  // With no callback set the command yields false and the dialog stays open; accept closes it only
  // when RunCommand reports true.
  if (RunCommand([&] { return chosen_ && chosen_(from, to); })) accept();
}

void GroupPairDialog::UpdateOk() {
  // An index of -1 means an empty list; two equal names also disable OK.
  ok_->setEnabled(from_->currentIndex() >= 0 && to_->currentIndex() >= 0 &&
                  from_->currentText() != to_->currentText());
}

} // namespace plexwarp
