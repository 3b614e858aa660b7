/*
 * Checks that each analysis option enum has a consistent catalogue of choices. Every choice's
 * code, word and label must be distinct, lookups by code and by word must give back the choice's
 * value, and ChoiceOf must return that very catalogue entry. A second test pins the codes to fixed
 * numbers, including the gap at 1 among the uniform methods. A third checks the report texts,
 * which fall back to the bare number for a value outside the catalogue, and the word lists used in
 * usage messages, which are expected in alphabetical order.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "analysis/analysis_options.h"
#include "analysis/partial_warps.h"
#include "analysis/procrustes.h"
#include "analysis/sliding.h"

namespace plexwarp {
namespace {

// Every option's catalogue: distinct codes, words and captions, and a value found again from its
// code and its word.
template <typename E> void CheckCatalogue() {
  // Each set catches duplicates: insert's second member is false when the key is already present,
  // which fails the expectation.
  std::set<int> codes;
  std::set<std::string> words, labels;
  for (const OptionChoice<E>& choice : Choices<E>()) {
    SCOPED_TRACE(choice.word);
    EXPECT_TRUE(codes.insert(choice.code()).second);
    EXPECT_TRUE(words.insert(choice.word).second);
    EXPECT_TRUE(labels.insert(choice.label).second);
    EXPECT_EQ(OptionOfCode<E>(choice.code()), choice.value);
    EXPECT_EQ(OptionOfWord<E>(choice.word), choice.value);
    // Comparing addresses requires ChoiceOf to return a reference into the same catalogue that
    // Choices iterates, not a copy of the entry.
    EXPECT_EQ(&ChoiceOf(choice.value), &choice);
  }
  // A code and a word that belong to no catalogue must give an empty lookup result.
  EXPECT_FALSE(OptionOfCode<E>(-1));
  EXPECT_FALSE(OptionOfWord<E>("Unit"));
}

TEST(AnalysisOptions, EveryCatalogueFindsItsValuesAgain) {
  CheckCatalogue<ScaleOption>();
  CheckCatalogue<ProjectionOption>();
  CheckCatalogue<AlignmentOption>();
  CheckCatalogue<BoasSizeOption>();
  CheckCatalogue<SlideOption>();
  CheckCatalogue<UniformOption>();
}

// The codes are the long-standing numbers of the options (uniform method 0, 2, 3, 4, ...).
TEST(AnalysisOptions, CodesAreTheLongStandingNumbers) {
  const struct {
    int code;
    int expected;
  } cases[] = {
      {ChoiceOf(ScaleOption::CosRho).code(), 0},
      {ChoiceOf(ScaleOption::UnitSize).code(), 1},
      {ChoiceOf(ProjectionOption::Orthogonal).code(), 0},
      {ChoiceOf(ProjectionOption::Stereographic).code(), 1},
      {ChoiceOf(ProjectionOption::None).code(), 2},
      {ChoiceOf(AlignmentOption::Boas).code(), 0},
      {ChoiceOf(AlignmentOption::Procrustes).code(), 1},
      {ChoiceOf(BoasSizeOption::CsBeforeSliding).code(), 0},
      {ChoiceOf(BoasSizeOption::CsOfFixedLandmarks).code(), 1},
      {ChoiceOf(SlideOption::MinD2).code(), 1},
      {ChoiceOf(SlideOption::MinBendingEnergy).code(), 2},
      {ChoiceOf(UniformOption::None).code(), 0},
      {ChoiceOf(UniformOption::Bookstein96).code(), 2},
      {ChoiceOf(UniformOption::Complement).code(), 3},
      {ChoiceOf(UniformOption::Regression).code(), 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.code, c.expected);
  // 1 is not a uniform-method choice, so IsChoice rejects it, yet CodeOf still returns the
  // underlying number without consulting the catalogue.
  EXPECT_FALSE(IsChoice(static_cast<UniformOption>(1)));
  EXPECT_EQ(CodeOf(static_cast<UniformOption>(1)), 1);
}

TEST(AnalysisOptions, ReportTextsAndUsageWords) {
  EXPECT_EQ(ScaleMethodText(ScaleOption::CosRho), "Alignment scaling method = cos(rho)");
  EXPECT_EQ(ScaleMethodText(ScaleOption::UnitSize),
            "Alignment scaling method = unit centroid size");
  // For a value outside the catalogue, the text ends with the raw number, here 7.
  EXPECT_EQ(ScaleMethodText(static_cast<ScaleOption>(7)), "Alignment scaling method = 7");
  EXPECT_EQ(ProjectionMethodText(ProjectionOption::Stereographic),
            "Alignment projection method = stereographic");
  EXPECT_EQ(ProjectionMethodText(static_cast<ProjectionOption>(9)),
            "Alignment projection method = 9");
  EXPECT_EQ(OptionWords<UniformOption>(), "bookstein96, complement, none, regression");
  EXPECT_EQ(OptionWords<ProjectionOption>(), "none, orthogonal, stereographic");
}

} // namespace
} // namespace plexwarp
