#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/group_shapes.h"
#include "analysis/grouping.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "core/test_support.h"

namespace plexwarp {
namespace {

using test::MessageOf;

// The gorilla sample with its two groups from the identifiers (female, male), analysed with the
// given alpha.
class GroupShapesTest : public ::testing::TestWithParam<double> {
protected:
  void SetUp() override {
    state_.LoadData(std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk", WorkPump::None());
    ASSERT_TRUE(state_.Consensus(WorkPump::None()));
    state_.SetAlpha(GetParam());
    ASSERT_TRUE(state_.PartialWarps(WorkPump::None()));
    ASSERT_TRUE(state_.RelativeWarps(WorkPump::None()));
    state_.GroupsFromIdentifiers({});
    ASSERT_EQ(state_.Groups.nGroups(), 2);
  }

  // The configuration of the group's mean weight-matrix row, summed here specimen by specimen.
  std::unique_ptr<TSpecimen> MeanOfWeights(int group) const {
    const Tmatrix& w = *state_.WeightMatrix;
    TVect mean(w.nCols());
    const std::vector<int> members = state_.Groups.Members(group);
    for (const int i : members)
      for (int j = 1; j <= w.nCols(); ++j)
        mean.data()[j - 1] += w.Getij(i + 1, j) / static_cast<double>(members.size());
    return ShapeForScores(state_, mean);
  }

  AnalysisState state_{AddProc{}};
};

void ExpectSamePoints(const TSpecimen& a, const TSpecimen& b, double tolerance) {
  ASSERT_EQ(a.nLM(), b.nLM());
  for (int k = 1; k <= a.nLM(); ++k) {
    EXPECT_NEAR(a.GetXY(k).x, b.GetXY(k).x, tolerance) << "landmark " << k;
    EXPECT_NEAR(a.GetXY(k).y, b.GetXY(k).y, tolerance) << "landmark " << k;
  }
}

// Both windows' means are the configuration of the group's mean weights, and the relative warp
// mean lies on the mean marker: its scores on each relative warp are the group's mean scores.
TEST_P(GroupShapesTest, MeanShapeIsTheGroupsMeanInEveryColumn) {
  for (int g = 0; g < 2; ++g) {
    SCOPED_TRACE(g);
    const std::unique_ptr<TSpecimen> expected = MeanOfWeights(g);
    const std::unique_ptr<TSpecimen> relative = GroupMeanShape(state_, ScoreKind::RelativeWarps, g);
    const std::unique_ptr<TSpecimen> partial = GroupMeanShape(state_, ScoreKind::PartialWarps, g);
    EXPECT_EQ(relative->ID, state_.Groups.names[static_cast<size_t>(g)]);
    ExpectSamePoints(*relative, *expected, 1e-9);
    ExpectSamePoints(*partial, *expected, 1e-12);

    const std::unique_ptr<TVect> v = GroupMeanWarpScores(state_, ScoreKind::RelativeWarps, g);
    const Tmatrix& right = *state_.RWRightVectors;
    const std::vector<int> members = state_.Groups.Members(g);
    for (const int axis : {1, 2, 3}) {
      double onAxis = 0, mean = 0;
      for (int r = 1; r <= right.nRows(); ++r)
        onAxis += v->data()[r - 1] * right.Getij(r, axis);
      for (const int i : members)
        mean += state_.RWScores->Getij(i + 1, axis) / static_cast<double>(members.size());
      EXPECT_NEAR(onAxis, mean, 1e-12) << "relative warp " << axis;
    }
  }
}

// With alpha 0 the weights and the uniform component hold all of the aligned specimens' shape:
// the mean configuration is the mean of the aligned specimens up to their tangent projection
// (on the gorilla sample 2e-8 of the centroid size).
TEST_P(GroupShapesTest, MeanShapeIsCloseToTheMeanAlignedSpecimen) {
  if (GetParam() != 0) GTEST_SKIP() << "the warps are scaled";
  const TdataList aligned = GroupMeanConfigurations(*state_.AlignedData, state_.Groups);
  for (int g = 0; g < 2; ++g)
    ExpectSamePoints(*GroupMeanShape(state_, ScoreKind::RelativeWarps, g), aligned[g],
                     1e-6 * state_.Reference->csize);
}

// The change's spline maps the start's landmarks onto start + factor (end - start).
TEST_P(GroupShapesTest, DifferenceOfMeansMapsOneMeanOntoTheOther) {
  const ShapeChange change = GroupMeanDifference(state_, ScoreKind::RelativeWarps, 0, 1);
  ExpectSamePoints(*change.from, *GroupMeanShape(state_, ScoreKind::RelativeWarps, 0), 0);
  ExpectSamePoints(*change.to, *GroupMeanShape(state_, ScoreKind::RelativeWarps, 1), 0);
  for (const double factor : {1.0, 0.0, 2.5, -1.0}) {
    SCOPED_TRACE(factor);
    std::unique_ptr<Txy> c;
    ChangeCoefficients(change, factor, c);
    for (int k = 1; k <= change.from->nLM(); ++k) {
      const Tcoords a = change.from->GetXY(k), b = change.to->GetXY(k);
      const Tcoords mapped = SplineMap(*change.from, c.get(), a);
      EXPECT_NEAR(mapped.x, a.x + factor * (b.x - a.x), 1e-9);
      EXPECT_NEAR(mapped.y, a.y + factor * (b.y - a.y), 1e-9);
    }
  }
  // From the consensus to a mean: the spline of the reference, as a picked point's.
  const ShapeChange toMean = GroupMeanChange(state_, ScoreKind::PartialWarps, 1);
  ExpectSamePoints(*toMean.from, *state_.Reference, 0);
  std::unique_ptr<Txy> c;
  ChangeCoefficients(toMean, 1, c);
  for (int k = 1; k <= toMean.to->nLM(); ++k) {
    const Tcoords mapped = SplineMap(*state_.Reference, c.get(), state_.Reference->GetXY(k));
    EXPECT_NEAR(mapped.x, toMean.to->GetXY(k).x, 1e-9);
    EXPECT_NEAR(mapped.y, toMean.to->GetXY(k).y, 1e-9);
  }
}

// The frames run evenly from one mean to the other, both ends exactly.
TEST_P(GroupShapesTest, SequenceRunsFromOneMeanToTheOther) {
  const std::vector<std::unique_ptr<Txy>> frames =
      GroupMeanSequence(state_, ScoreKind::RelativeWarps, 1, 0, 5);
  ASSERT_EQ(frames.size(), 5u);
  const std::unique_ptr<TSpecimen> a = GroupMeanShape(state_, ScoreKind::RelativeWarps, 1);
  const std::unique_ptr<TSpecimen> b = GroupMeanShape(state_, ScoreKind::RelativeWarps, 0);
  const TSpecimen& ref = *state_.Reference;
  for (size_t f = 0; f < frames.size(); ++f) {
    const double t = static_cast<double>(f) / 4;
    for (int k = 1; k <= ref.nLM(); ++k) {
      const Tcoords mapped = SplineMap(ref, frames[f].get(), ref.GetXY(k));
      EXPECT_NEAR(mapped.x, (1 - t) * a->GetXY(k).x + t * b->GetXY(k).x, 1e-9) << f;
      EXPECT_NEAR(mapped.y, (1 - t) * a->GetXY(k).y + t * b->GetXY(k).y, 1e-9) << f;
    }
  }
  EXPECT_EQ(MessageOf([&] { GroupMeanSequence(state_, ScoreKind::RelativeWarps, 0, 1, 1); }),
            "A sweep needs at least two frames.");
}

INSTANTIATE_TEST_SUITE_P(Alphas, GroupShapesTest, ::testing::Values(0.0, -1.0));

TEST(GroupShapes, Refusals) {
  AnalysisState state{AddProc{}};
  EXPECT_EQ(MessageOf([&] { GroupMeanShape(state, ScoreKind::RelativeWarps, 0); }),
            "There are no relative warps: compute them first.");
  EXPECT_EQ(MessageOf([&] { GroupMeanShape(state, ScoreKind::PartialWarps, 0); }),
            "There are no partial warps: compute them first.");
  state.LoadData(std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  EXPECT_EQ(MessageOf([&] { GroupMeanShape(state, ScoreKind::PartialWarps, 0); }),
            "There are no groups.");
  state.GroupsFromIdentifiers({});
  for (const int group : {-1, 2})
    EXPECT_EQ(MessageOf([&] { GroupMeanDifference(state, ScoreKind::PartialWarps, 0, group); }),
              "There is no group " + std::to_string(group + 1) + "; there are 2.");
  std::unique_ptr<Txy> none;
  EXPECT_EQ(MessageOf([&] { ChangeCoefficients(ShapeChange{}, 1, none); }),
            "There is no change of shape to show.");
  EXPECT_EQ(none, nullptr);
}

} // namespace
} // namespace plexwarp
