// The scores of the ordination plots and the one path from a point of their plane to spline
// coefficients, which the point picking and the relative warp sweep share.
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_state.h"
#include "analysis/ordination_scores.h"
#include "analysis/relative_warp_sweep.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "core/test_support.h"

namespace plexwarp {
namespace {

using test::MessageOf;

// Row i, column j holds 10 i + j.
Tmatrix Numbered(int rows, int cols) {
  Tmatrix m("M", Tkind::Rectangular, rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j)
      m.Putij(i, j, 10 * i + j);
  return m;
}

TEST(OrdinationScores, SpecimenScoresOfTwoColumns) {
  const Tmatrix m = Numbered(3, 4);
  struct Case {
    int cx, cy;
    std::vector<double> x, y;
  };
  const Case cases[] = {
      {1, 2, {11, 21, 31}, {12, 22, 32}},
      {4, 3, {14, 24, 34}, {13, 23, 33}},
      {2, 2, {12, 22, 32}, {12, 22, 32}},
      {0, 1, {}, {}}, // a column outside the matrix: no scores
      {1, 5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + ", " + std::to_string(c.cy));
    std::vector<double> x, y;
    SpecimenScores(m, c.cx, c.cy, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
  EXPECT_EQ(MeanScore(m, 3), 23);
  EXPECT_EQ(MeanScore(m, 5), 0);
  EXPECT_EQ(MeanScore(Numbered(0, 2), 1), 0);
}

TEST(OrdinationScores, ScoresOfAPointOfThePlane) {
  const std::unique_ptr<TVect> partial = PartialWarpPointScores(6, 2, 0.5, -2);
  ASSERT_TRUE(partial);
  EXPECT_EQ(std::vector<double>(partial->data(), partial->data() + 6),
            (std::vector<double>{0, 0, 0.5, -2, 0, 0}));
  EXPECT_FALSE(PartialWarpPointScores(6, 0, 1, 1));
  EXPECT_FALSE(PartialWarpPointScores(6, 4, 1, 1));

  // x times column 3 plus y times column 1.
  const Tmatrix v = Numbered(2, 3);
  const std::unique_ptr<TVect> relative = RelativeWarpPointScores(v, 3, 1, 2, -1);
  ASSERT_TRUE(relative);
  EXPECT_EQ(std::vector<double>(relative->data(), relative->data() + 2),
            (std::vector<double>{2 * 13 - 11, 2 * 23 - 21}));
  EXPECT_FALSE(RelativeWarpPointScores(v, 4, 1, 1, 1));
  EXPECT_FALSE(RelativeWarpPointScores(v, 1, 0, 1, 1));
}

void Analyse(AnalysisState& state) {
  state.LoadData(std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
}

void ExpectNearCoefficients(const Txy& a, const Txy& b, double tol) {
  ASSERT_EQ(a.n(), b.n());
  for (int k = 0; k < a.n(); ++k) {
    EXPECT_NEAR(a.data()[k].x, b.data()[k].x, tol) << k;
    EXPECT_NEAR(a.data()[k].y, b.data()[k].y, tol) << k;
  }
}

// The origin of the plane is the reference: its spline is the identity. Without partial warps
// there is no conversion and the coefficients stay as they were.
TEST(OrdinationScores, TheOriginIsTheIdentity) {
  AnalysisState state{AddProc{}};
  const TVect zero(12);
  std::unique_ptr<Txy> kept;
  EXPECT_FALSE(CoefficientsForScores(state, zero, kept));
  EXPECT_FALSE(kept);
  Analyse(state);
  const int p = state.Reference->nLM();
  const std::unique_ptr<TVect> origin = PartialWarpPointScores(state.nWeightColumns, 1, 0, 0);
  ASSERT_TRUE(origin);
  std::unique_ptr<Txy> coefficients, identity;
  ASSERT_TRUE(CoefficientsForScores(state, *origin, coefficients));
  IdentityCoefficients(p, identity);
  ExpectNearCoefficients(*coefficients, *identity, 1e-12);
}

// The configuration is linear in the score, and so are its coefficients: the middle frame of an
// odd number is the mean of the two ends.
TEST(OrdinationScores, RelativeWarpSweepFrames) {
  AnalysisState state{AddProc{}};
  EXPECT_EQ(MessageOf([&] { RelativeWarpSweepCoefficients(state, 1, 21); }),
            "There are no relative warps: compute them first.");
  Analyse(state);
  const std::vector<std::unique_ptr<Txy>> frames = RelativeWarpSweepCoefficients(state, 2, 21);
  ASSERT_EQ(frames.size(), 21u);
  const Txy& first = *frames.front();
  const Txy& last = *frames.back();
  Txy mean(first.n());
  for (int k = 0; k < first.n(); ++k)
    mean.data()[k] = {(first.data()[k].x + last.data()[k].x) / 2,
                      (first.data()[k].y + last.data()[k].y) / 2};
  ExpectNearCoefficients(*frames[10], mean, 1e-12);
  // The ends are the smallest and largest scores: different configurations.
  EXPECT_NE(first.data()[0].x, last.data()[0].x);
}

} // namespace
} // namespace plexwarp
