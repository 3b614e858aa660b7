// The options in force as the main window's status line and the plots' captions show them, and
// the options that belong to an analysis ending with it.
#include <gtest/gtest.h>
#include <string>

#include "analysis/analysis_state.h"
#include "analysis/options_in_force.h"
#include "core/number_format.h"

namespace plexwarp {
namespace {

const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";

TEST(OptionsInForce, SayWhatShapesTheResults) {
  AnalysisOptions o;
  EXPECT_EQ(ConsensusOptionsText(o, false),
            "Procrustes, unit centroid size, orthogonal projection");
  EXPECT_EQ(WarpOptionsText(o, false), "alpha = 0, uniform: complement");
  o.Alignment = AlignmentOption::Boas;
  o.ScaleMethod = ScaleOption::CosRho;
  o.ProjectionMethod = ProjectionOption::None;
  o.SlideMethod = SlideOption::MinD2;
  EXPECT_EQ(ConsensusOptionsText(o, true),
            "Boas, cos(rho), no projection, sliding: Chord - min d\u00B2");
  // Alpha other than 0 leaves no uniform component, and it stays so after alpha is 0 again:
  // the text shows it.
  o.Alpha = 0.5;
  o.UniformMethod = UniformOption::None;
  EXPECT_EQ(WarpOptionsText(o, true), "alpha = 0.5, uniform: none, residuals of the regression");
  const char saved = DecimalChar();
  SetDecimalChar(',');
  EXPECT_EQ(WarpOptionsText(o, false), "alpha = 0,5, uniform: none");
  SetDecimalChar(saved);
}

TEST(OptionsInForce, TheStateAfterAlphaAndBack) {
  AnalysisState state(nullptr);
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  const std::string before = OptionsInForceText(state);
  EXPECT_EQ(
      before,
      "Procrustes, unit centroid size, orthogonal projection; alpha = 0, uniform: complement");
  state.SetAlpha(0.5);
  state.SetAlpha(0);
  EXPECT_EQ(OptionsInForceText(state),
            "Procrustes, unit centroid size, orthogonal projection; alpha = 0, uniform: none");
  state.options.FormSpace = true;
  EXPECT_EQ(OptionsInForceText(state).substr(OptionsInForceText(state).size() - 12),
            ", form space");
}

// "Relative warps of the residuals" belongs to the analysis of one data set: a new load ends it,
// and the relative warps of the new data can be computed.
TEST(OptionsInForce, TheResidualWarpsEndWithANewLoad) {
  AnalysisState state(nullptr);
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  state.SetResidualWarps(true);
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  EXPECT_FALSE(state.ResidualWarps());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  EXPECT_TRUE(state.CanRelativeWarps());
}

} // namespace
} // namespace plexwarp
