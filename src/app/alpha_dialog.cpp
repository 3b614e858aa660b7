#include "app/alpha_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "app/main_window.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "services/help_window.h"
#include "services/window_placement.h"

namespace plexwarp {

namespace {

// Takes the characters of a number only: digits, the minus sign and the program's decimal
// character (read at each edit, as the Options menu may change it meanwhile). Letters and any
// other character are refused whether typed or pasted; the line edit's own keys (select all,
// undo, copy and paste, Home, End) and Enter for OK work as everywhere.
class NumberCharacters : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (const QChar c : input)
      if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-') &&
          c != QLatin1Char(DecimalChar()))
        return Invalid;
    return Acceptable;
  }
};

} // namespace

AlphaDialog::AlphaDialog(MainWindow& mainWindow)
    : CommandDialog(&mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint), main_(mainWindow),
      edit_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("lmkAlphaF"));
  setWindowTitle(tr("Alpha"));
  setAttribute(Qt::WA_DeleteOnClose);
  edit_->setObjectName(QStringLiteral("AlphaEdit"));
  edit_->setToolTip(tr("Enter value for alpha"));
  edit_->setText(QString::fromStdString(Format("%5.3f", {main_.state().options.Alpha})));
  edit_->setValidator(new NumberCharacters(edit_));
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
  connect(ok, &QPushButton::clicked, this, &AlphaDialog::OkCommand);
  KeepWindowPlacement(this, QStringLiteral("lmkAlphaF"));
}

void AlphaDialog::keyPressEvent(QKeyEvent* event) {
  if (!HelpKeyShowsContext(event, kHelpAlphaDialog)) QDialog::keyPressEvent(event);
}

void AlphaDialog::OkCommand() {
  double alpha = 0;
  if (!TryParseDouble(edit_->text().toStdString(), alpha)) {
    ShowErrorBox("Invalid value for alpha");
    return;
  }
  if (RunCommand([&] {
        main_.ChangeAlpha(alpha);
        return true;
      }))
    close();
}

} // namespace plexwarp
