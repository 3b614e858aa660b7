#pragma once
// A grid of the characters a scientific report needs and keyboards lack (Greek letters,
// mathematical signs, super- and subscript digits, typographic marks); a click picks one.
#include <QChar>
#include <QDialog>
#include <optional>

namespace plexwarp {

class SpecialCharacterDialog : public QDialog {
  Q_OBJECT

public:
  explicit SpecialCharacterDialog(QWidget* parent = nullptr);

  // Shows the dialog; the picked character, none when the user closed it.
  static std::optional<QChar> Choose(QWidget* parent);

  std::optional<QChar> chosen() const { return chosen_; }

private:
  std::optional<QChar> chosen_;
};

} // namespace plexwarp
