#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis/analysis_state.h"
#include "analysis/relative_warp_sweep.h"
#include "analysis/spline_map.h"
#include "core/test_support.h"

namespace plexwarp {
namespace {

using test::MessageOf;

void Analyse(AnalysisState& state, double alpha) {
  state.LoadData(std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk");
  ASSERT_TRUE(state.Consensus());
  if (alpha != 0) state.SetAlpha(alpha);
  ASSERT_TRUE(state.PartialWarps());
  ASSERT_TRUE(state.RelativeWarps());
}

// With and without the alpha weighting: the range is the extreme scores of the column, score 0
// is the reference, the shape moves linearly with the score, and the spline coefficients carry
// every reference landmark onto the shape.
TEST(RelativeWarpSweep, ShapesAlongOneRelativeWarp) {
  for (const double alpha : {0.0, -1.0}) {
    SCOPED_TRACE(alpha);
    AnalysisState state{AddProc{}};
    Analyse(state, alpha);
    const Tmatrix& scores = *state.RWScores;
    for (const int warp : {1, 2}) {
      const TScoreRange range = RelativeWarpScoreRange(state, warp);
      bool seenMin = false, seenMax = false;
      for (int i = 1; i <= scores.nRows(); ++i) {
        EXPECT_GE(scores.Getij(i, warp), range.min);
        EXPECT_LE(scores.Getij(i, warp), range.max);
        seenMin |= scores.Getij(i, warp) == range.min;
        seenMax |= scores.Getij(i, warp) == range.max;
      }
      EXPECT_TRUE(seenMin && seenMax);
      EXPECT_LT(range.min, 0);
      EXPECT_GT(range.max, 0);
    }

    const TSpecimen& ref = *state.Reference;
    const auto zero = RelativeWarpShape(state, 1, 0);
    const auto one = RelativeWarpShape(state, 1, 1);
    const double s = RelativeWarpScoreRange(state, 1).max;
    const auto atMax = RelativeWarpShape(state, 1, s);
    const auto coefficients = RelativeWarpCoefficients(state, 1, s);
    ASSERT_EQ(coefficients->n(), ref.nLM() + 3);
    double moved = 0;
    for (int i = 1; i <= ref.nLM(); ++i) {
      const Tcoords r = ref.GetXY(i), d = one->GetXY(i), m = atMax->GetXY(i);
      EXPECT_EQ(zero->GetXY(i).x, r.x);
      EXPECT_EQ(zero->GetXY(i).y, r.y);
      EXPECT_NEAR(m.x - r.x, s * (d.x - r.x), 1e-12);
      EXPECT_NEAR(m.y - r.y, s * (d.y - r.y), 1e-12);
      moved += std::hypot(m.x - r.x, m.y - r.y);
      const Tcoords mapped = SplineMap(ref, coefficients.get(), r);
      EXPECT_NEAR(mapped.x, m.x, 1e-9);
      EXPECT_NEAR(mapped.y, m.y, 1e-9);
    }
    EXPECT_GT(moved, 1e-3);
  }
}

TEST(RelativeWarpSweep, MissingResultsAndWarpsThatDoNotExist) {
  AnalysisState state{AddProc{}};
  EXPECT_EQ(MessageOf([&] { RelativeWarpScoreRange(state, 1); }),
            "There are no relative warps: compute them first.");
  EXPECT_EQ(MessageOf([&] { RelativeWarpCoefficients(state, 1, 0.1); }),
            "There are no partial warps: compute them first.");
  Analyse(state, 0);
  const int n = state.RWScores->nCols();
  for (const int warp : {0, n + 1})
    EXPECT_EQ(MessageOf([&] { RelativeWarpShape(state, warp, 0.1); }),
              "There is no relative warp " + std::to_string(warp) + "; there are " +
                  std::to_string(n) + ".");
}

TEST(RelativeWarpSweep, SweepScoresIncludeBothEnds) {
  EXPECT_EQ(SweepScores({-1, 2}, 4), (std::vector<double>{-1, 0, 1, 2}));
  const std::vector<double> odd = SweepScores({-0.3, 0.7}, 21);
  ASSERT_EQ(odd.size(), 21u);
  EXPECT_EQ(odd.front(), -0.3);
  EXPECT_EQ(odd.back(), 0.7);
  for (size_t k = 1; k < odd.size(); ++k)
    EXPECT_NEAR(odd[k] - odd[k - 1], 0.05, 1e-15);
  EXPECT_EQ(MessageOf([] { SweepScores({0, 1}, 1); }), "A sweep needs at least two frames.");
}

} // namespace
} // namespace plexwarp
