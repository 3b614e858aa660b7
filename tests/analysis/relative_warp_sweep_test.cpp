/*
 * Checks the two helpers behind a relative-warp sweep: the score range of one relative warp, read
 * from the scores of a full analysis of the gorilla sample, and the evenly spaced scores of the
 * sweep's frames from one end of a range to the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_state.h"
#include "analysis/relative_warp_sweep.h"
#include "core/test_support.h"

namespace plexwarp {
namespace {

using test::MessageOf;

// Runs load, consensus, partial warps and relative warps in that order; an ASSERT here returns
// only from this helper, not from the calling test.
void Analyse(AnalysisState& state) {
  state.LoadData(std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
}

// The range holds every score of the column and both ends are scores of specimens; the scores
// are centred, so the range straddles 0.
TEST(RelativeWarpSweep, ScoreRangeOfARelativeWarp) {
  AnalysisState state{AddProc{}};
  // Before any analysis there are no scores, so the range must refuse.
  EXPECT_EQ(MessageOf([&] { RelativeWarpScoreRange(state, 1); }),
            "There are no relative warps: compute them first.");
  Analyse(state);
  const Tmatrix& scores = *state.RWScores;
  // The first, second and last columns.
  for (const int warp : {1, 2, scores.nCols()}) {
    SCOPED_TRACE(warp);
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
  const int n = scores.nCols();
  // 0 and n + 1 lie just outside the warps numbered from 1.
  for (const int warp : {0, n + 1})
    EXPECT_EQ(MessageOf([&] { RelativeWarpScoreRange(state, warp); }),
              "There is no relative warp " + std::to_string(warp) + "; there are " +
                  std::to_string(n) + ".");
}

TEST(RelativeWarpSweep, SweepScoresIncludeBothEnds) {
  // Four frames from -1 to 2 step by (2 - -1) / 3 = 1.
  EXPECT_EQ(SweepScores({-1, 2}, 4), (std::vector<double>{-1, 0, 1, 2}));
  // 21 frames over 1.0 step by 1.0 / 20 = 0.05, and both ends must come out exactly.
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
