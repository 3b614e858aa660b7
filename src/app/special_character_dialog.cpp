/*
 * Shows a modal grid of fixed characters as tool buttons, twelve per row. Clicking a button stores
 * its character in chosen_ and accepts the dialog; Cancel or closing the window rejects it and
 * leaves chosen_ empty. Choose builds the dialog on the stack, runs it, and returns the stored
 * character only when the dialog was accepted.
 */
#include "app/special_character_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace plexwarp {

namespace {

constexpr int kColumns = 12;

const QString& Characters() {
  // Every character here is a single UTF-16 unit, so the constructor can index the string one
  // QChar per button.
  static const QString characters = QString::fromUtf8("αβγδεζηθικλμνξοπρστυφχψω"
                                                      "ΓΔΘΛΞΠΣΦΨΩ"
                                                      "±×÷·°′″‰√∞∑∏∫∂∇≈≠≡≤≥∝∈∉∩∪⊂⊃∀∃¬∧∨→←↔⇒⇔"
                                                      "⁰¹²³⁴⁵⁶⁷⁸⁹⁻₀₁₂₃₄₅₆₇₈₉"
                                                      "½¼¾µÅ€£¥¢©®™§¶†‡•…–—«»‹›„“”‘’¿¡");
  return characters;
}

} // namespace

SpecialCharacterDialog::SpecialCharacterDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Insert special character"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  const QString& characters = Characters();
  for (int i = 0; i < characters.size(); ++i) {
    const QChar c = characters.at(i);
    auto* button = new QToolButton(this);
    button->setText(QString(c));
    // The tooltip is the code point as at least four hexadecimal digits, upper-cased after
    // formatting, so α gives "U+03B1".
    button->setToolTip(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    // Square, and larger when the font needs it.
    button->setMinimumSize(30, 30);
    connect(button, &QToolButton::clicked, this, [this, c] {
      chosen_ = c;
      accept();
    });
    // Row and column come from the index: i = 12, the 13th character, starts row 1 at column 0,
    // and i = 25 lands in row 2, column 1.
    grid->addWidget(button, i / kColumns, i % kColumns);
  }
  layout->addLayout(grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

std::optional<QChar> SpecialCharacterDialog::Choose(QWidget* parent) {
  SpecialCharacterDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

} // namespace plexwarp
