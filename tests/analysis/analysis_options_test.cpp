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
  std::set<int> codes;
  std::set<std::string> words, labels;
  for (const OptionChoice<E>& choice : Choices<E>()) {
    SCOPED_TRACE(choice.word);
    EXPECT_TRUE(codes.insert(choice.code()).second);
    EXPECT_TRUE(words.insert(choice.word).second);
    EXPECT_TRUE(labels.insert(choice.label).second);
    EXPECT_EQ(OptionOfCode<E>(choice.code()), choice.value);
    EXPECT_EQ(OptionOfWord<E>(choice.word), choice.value);
    EXPECT_EQ(&ChoiceOf(choice.value), &choice);
  }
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

// The codes are the numbers the engine computes with.
TEST(AnalysisOptions, CodesAreTheEnginesNumbers) {
  EXPECT_EQ(ChoiceOf(ScaleOption::CosRho).code(), kScaleCosRho);
  EXPECT_EQ(ChoiceOf(ScaleOption::UnitSize).code(), kScaleUnitSize);
  EXPECT_EQ(ChoiceOf(ProjectionOption::Orthogonal).code(), kProjectOrthogonal);
  EXPECT_EQ(ChoiceOf(ProjectionOption::Stereographic).code(), kProjectStereographic);
  EXPECT_EQ(ChoiceOf(ProjectionOption::None).code(), kProjectNone);
  EXPECT_EQ(ChoiceOf(SlideOption::MinD2).code(), kSlideMinD2);
  EXPECT_EQ(ChoiceOf(SlideOption::MinBendingEnergy).code(), kSlideMinBendingEnergy);
  EXPECT_EQ(ChoiceOf(UniformOption::None).code(), kUniformNone);
  EXPECT_EQ(ChoiceOf(UniformOption::Bookstein96).code(), kUniformBookstein96);
  EXPECT_EQ(ChoiceOf(UniformOption::Complement).code(), kUniformComplement);
  EXPECT_EQ(ChoiceOf(UniformOption::Regression).code(), kUniformRegression);
}

TEST(AnalysisOptions, ReportTextsAndUsageWords) {
  EXPECT_EQ(ScaleMethodText(kScaleCosRho), "Alignment scaling method = cos(rho)");
  EXPECT_EQ(ScaleMethodText(kScaleUnitSize), "Alignment scaling method = unit centroid size");
  EXPECT_EQ(ScaleMethodText(7), "Alignment scaling method = 7");
  EXPECT_EQ(ProjectionMethodText(kProjectStereographic),
            "Alignment projection method = stereographic");
  EXPECT_EQ(ProjectionMethodText(9), "Alignment projection method = 9");
  EXPECT_EQ(OptionWords<UniformOption>(), "bookstein96, complement, none, regression");
  EXPECT_EQ(OptionWords<ProjectionOption>(), "none, orthogonal, stereographic");
}

} // namespace
} // namespace plexwarp
