#include "app/alpha_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/help_window.h"
#include "app/main_window.h"
#include "app/window_placement.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"

namespace plexwarp {

TAlphaF::TAlphaF(TPlexwarpF& mainWindow)
    : QDialog(&mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint), main_(mainWindow),
      edit_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("lmkAlphaF"));
  setWindowTitle(tr("Alpha"));
  setAttribute(Qt::WA_DeleteOnClose);
  edit_->setObjectName(QStringLiteral("AlphaEdit"));
  edit_->setToolTip(tr("Enter value for alpha"));
  edit_->setText(QString::fromStdString(Format("%5.3f", {main_.state().options.Alpha})));
  edit_->installEventFilter(this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(tr("alpha:"), this), 0, 0);
  layout->addWidget(edit_, 0, 1, 1, 2);
  layout->addWidget(cancel, 1, 1);
  layout->addWidget(ok, 1, 2);
  setMinimumSize(174, 67);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  connect(ok, &QPushButton::clicked, this, &TAlphaF::OkCommand);
  KeepWindowPlacement(this, QStringLiteral("lmkAlphaF"));
}

bool TAlphaF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without a character (Delete, the arrows) and Backspace edit as usual; of the
    // characters only a number's are taken.
    if (text.isEmpty() || key->key() == Qt::Key_Backspace) return false;
    const QChar c = text.front();
    const bool numeric = c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char(DecimalChar());
    return !(numeric && text.size() == 1 && c.unicode() < 128);
  }
  return QDialog::eventFilter(watched, event);
}

void TAlphaF::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelpContext(kHelpAlphaDialog);
    return;
  }
  QDialog::keyPressEvent(event);
}

void TAlphaF::OkCommand() {
  double alpha = 0;
  if (!TryParseDouble(edit_->text().toStdString(), alpha)) {
    ShowErrorBox("Invalid value for alpha");
    return;
  }
  main_.ChangeAlpha(alpha);
  close();
}

} // namespace plexwarp
