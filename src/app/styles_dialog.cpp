/*
 * Lets the user pick an application style. Each selection is previewed on the dialog alone, and
 * Preview, OK or Cancel applies a style to the whole application. OriginalStyle, taken from
 * ActiveWindowStyle at construction, fills the read-only field, and Cancel reapplies that field's
 * text. Preview disables the main window's controls until OK or Cancel enables them again.
 * okClose_ records whether the last action was a Preview (false) or a closing one (true).
 */
#include "app/styles_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>

#include "app/window_styles.h"
#include "options/settings_store.h"

namespace plexwarp {

StylesDialog::StylesDialog(QWidget* mainWindow)
    : QDialog(mainWindow), main_(mainWindow), OriginalStyle(ActiveWindowStyle()),
      list_(new QComboBox(this)), current_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("AvailableStylesF"));
  setWindowTitle(tr("Window styles"));
  current_->setObjectName(QStringLiteral("CurrentStyleEdit"));
  current_->setReadOnly(true);
  current_->setText(OriginalStyle);
  list_->setObjectName(QStringLiteral("StyleList"));
  list_->addItems(AvailableWindowStyles());
  // The original style is selected before the list's signal is connected, so building the dialog
  // does not trigger a preview.
  list_->setCurrentText(OriginalStyle);
  auto* preview = new QPushButton(tr("Preview"), this);
  preview->setObjectName(QStringLiteral("PreviewBtn"));
  preview->setToolTip(tr("Preview style"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  cancel->setToolTip(tr("Restore original style"));
  auto* form = new QFormLayout;
  form->addRow(tr("Current style"), current_);
  form->addRow(tr("Available Styles:"), list_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(preview);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  setMinimumSize(294, 138);
  // A change of selection restyles only this dialog; the application changes only on Preview, OK
  // or Cancel.
  connect(list_, &QComboBox::currentTextChanged, this, &StylesDialog::PreviewOnDialog);
  connect(preview, &QPushButton::clicked, this, &StylesDialog::PreviewCommand);
  connect(ok, &QPushButton::clicked, this, &StylesDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &StylesDialog::reject);
}

StylesDialog::~StylesDialog() {
  setStyle(nullptr);
}

void StylesDialog::PreviewOnDialog(const QString& name) {
  // Our themes are Fusion with colours: the dialog shows the drawing, the program the colours.
  const bool ours = WindowStyleNames().contains(name, Qt::CaseInsensitive);
  // Our themes are previewed as plain Fusion because no palette is set here. A name that
  // QStyleFactory cannot create leaves the dialog's style as it was.
  if (QStyle* style = QStyleFactory::create(ours ? QStringLiteral("Fusion") : name)) {
    // Parented to the dialog, each preview style lives until the dialog is destroyed, not just
    // until the next selection replaces it.
    style->setParent(this);
    setStyle(style);
  }
}

void StylesDialog::EnableMainWindow(bool on) {
  // Its controls and menus, not the window itself: this dialog is one of its child windows and
  // would go with it.
  if (!main_) return;
  for (QWidget* child : main_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) child->setEnabled(on);
}

void StylesDialog::PreviewCommand() {
  ApplyWindowStyle(list_->currentText());
  okClose_ = false;
  EnableMainWindow(false);
}

void StylesDialog::accept() {
  ApplyWindowStyle(list_->currentText());
  okClose_ = true;
  EnableMainWindow(true);
  // OK stores the style in effect after the apply, not the list text, so an entry that
  // ApplyWindowStyle rejects stores the previous style. Without a settings store, nothing is
  // written.
  if (SettingsStore* ini = IniFile())
    ini->WriteString(QStringLiteral("Style"), QStringLiteral("Name"), ActiveWindowStyle());
  QDialog::accept();
}

void StylesDialog::reject() {
  // Reapplies the style that was active when the dialog opened, which undoes any Preview.
  ApplyWindowStyle(current_->text());
  okClose_ = true;
  EnableMainWindow(true);
  QDialog::reject();
}

} // namespace plexwarp
