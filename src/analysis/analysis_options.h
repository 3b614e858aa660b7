#pragma once
// The values of the analysis options (scaling, projection, alignment, Boas size, slide method,
// uniform method) and their catalogue: for each value, the code the menus store, the
// word of the batch command, the caption of the Options menu and the text of the report. The
// batch command's parser, the main window's Options menu and the consensus report read their
// words, captions and texts here and nowhere else.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plexwarp {

enum class ScaleOption : std::uint8_t { CosRho = 0, UnitSize = 1 };
enum class ProjectionOption : std::uint8_t { Orthogonal = 0, Stereographic = 1, None = 2 };
enum class AlignmentOption : std::uint8_t { Boas = 0, Procrustes = 1 };
enum class BoasSizeOption : std::uint8_t { CsBeforeSliding = 0, CsOfFixedLandmarks = 1 };
enum class SlideOption : std::uint8_t { MinD2 = 1, MinBendingEnergy = 2 };
enum class UniformOption : std::uint8_t {
  None = 0,
  Bookstein96 = 2,
  Complement = 3,
  Regression = 4
};

template <typename E> struct OptionChoice {
  E value;
  const char* word;   // of the batch command
  const char* label;  // of the Options menu
  const char* report; // of the report; empty where the report does not name the value
  // The number the settings and the menus store.
  int code() const { return static_cast<int>(value); }
};

// The number of a value (of one that is no value as well, for messages).
template <typename E> int CodeOf(E value) {
  return static_cast<int>(value);
}

// Every value of the option, in the order of the menu.
template <typename E> std::span<const OptionChoice<E>> Choices();
template <> std::span<const OptionChoice<ScaleOption>> Choices();
template <> std::span<const OptionChoice<ProjectionOption>> Choices();
template <> std::span<const OptionChoice<AlignmentOption>> Choices();
template <> std::span<const OptionChoice<BoasSizeOption>> Choices();
template <> std::span<const OptionChoice<SlideOption>> Choices();
template <> std::span<const OptionChoice<UniformOption>> Choices();

// The entry of a value (every value of the enums has one).
template <typename E> const OptionChoice<E>& ChoiceOf(E value) {
  for (const OptionChoice<E>& choice : Choices<E>())
    if (choice.value == value) return choice;
  return Choices<E>().front();
}

// Whether the catalogue has the value (a value cast from a wrong number has none).
template <typename E> bool IsChoice(E value) {
  for (const OptionChoice<E>& choice : Choices<E>())
    if (choice.value == value) return true;
  return false;
}

// The value of a code, or none for a number that is no value.
template <typename E> std::optional<E> OptionOfCode(int code) {
  for (const OptionChoice<E>& choice : Choices<E>())
    if (choice.code() == code) return choice.value;
  return std::nullopt;
}

// The value of a batch-command word, or none.
template <typename E> std::optional<E> OptionOfWord(std::string_view word) {
  for (const OptionChoice<E>& choice : Choices<E>())
    if (word == choice.word) return choice.value;
  return std::nullopt;
}

// The words of the batch command in alphabetical order, "a, b, c", for its usage messages.
template <typename E> std::string OptionWords() {
  std::vector<std::string> sorted;
  for (const OptionChoice<E>& choice : Choices<E>())
    sorted.emplace_back(choice.word);
  std::sort(sorted.begin(), sorted.end());
  std::string words;
  for (const std::string& word : sorted)
    words += (words.empty() ? "" : ", ") + word;
  return words;
}

} // namespace plexwarp
