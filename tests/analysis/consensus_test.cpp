// The GPA routine: iterations, scaling, projections, a given reference, refusals and the gauge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/consensus.h"
#include "analysis_fixtures.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/progress_gauge.h"
#include "core/test_support.h"
#include "core/ui_hooks.h"

namespace plexwarp::test {
namespace {

// Three triangles far apart in shape: the GPA is still moving after 16 passes.
const std::vector<std::vector<double>> kSlowTriangles = {
    {4, -3, -8, 4, 1, 8}, {8, 1, 9, 9, -4, 6}, {-2, -4, 4, 8, 4, -3}};

// Installs UI hooks that record busy begin and end calls into busy; TearDown installs empty hooks,
// so later code cannot call back into a destroyed fixture.
class Consensus : public ::testing::Test {
protected:
  void SetUp() override {
    UiHooks hooks;
    hooks.BeginBusy = [this] { busy.push_back("begin"); };
    hooks.EndBusy = [this] { busy.push_back("end"); };
    InstallUiHooks(hooks);
  }
  void TearDown() override { InstallUiHooks(UiHooks{}); }

  // The raw data is rebuilt on each call, but reference is kept. A present reference is fitted to
  // without iterating, so tests that run twice reset it in between. This always returns true;
  // failures surface as exceptions.
  bool Gpa(const std::vector<std::vector<double>>& coords, const ConsensusSettings& settings,
           ProgressGauge* gauge = nullptr) {
    raw = MakeData(coords);
    ComputeConsensus(report.add(), gauge, WorkPump::None(), reference, *raw, aligned, range,
                     settings, rightVectors, &history);
    return true;
  }

  Lines report;
  std::vector<std::string> busy;
  std::unique_ptr<TdataList> raw;
  std::unique_ptr<TSpecimen> reference;
  std::unique_ptr<TdataList> aligned;
  TDataRange range;
  std::unique_ptr<Tmatrix> rightVectors;
  GpaHistory history;
};

TEST_F(Consensus, TwoIdenticalSpecimensNeedOnePass) {
  ASSERT_TRUE(Gpa({kHexagons[1], kHexagons[1]}, {}));
  // Identical specimens converge in one pass with a change below 1e-30.
  ASSERT_EQ(history.gpaChanges.size(), 1u);
  EXPECT_LT(history.gpaChanges[0], 1e-30);
  ASSERT_GE(report.lines.size(), 3u);
  // The report is a heading, a column header, then one line per pass.
  EXPECT_EQ(report.lines[0], "@H.....GPA iterations .....");
  EXPECT_EQ(report.lines[1], " iter     change");
  EXPECT_EQ(report.lines[2], "    1 0.00000000");
  EXPECT_EQ(reference->ID, "Consensus configuration");
}

TEST_F(Consensus, StopsAfterSixteenPassesWithoutConvergence) {
  ASSERT_TRUE(Gpa(kSlowTriangles, {}));
  ASSERT_EQ(history.gpaChanges.size(), 16u);
  EXPECT_GT(history.gpaChanges.back(), 1e-7);
  EXPECT_EQ(report.lines[17], "   16 " + Format("%10.8f", {history.gpaChanges.back()}));
}

TEST_F(Consensus, ScaleMethodSetsTheSizeOfTheAlignedSpecimens) {
  ConsensusSettings cosRho;
  cosRho.scaleMethod = ScaleOption::CosRho;
  cosRho.projectionMethod = ProjectionOption::None;
  // Scaling by cos rho leaves each aligned size in (0.9, 1); the unit option gives 1 to within
  // 1e-14.
  ASSERT_TRUE(Gpa(kHexagons, cosRho));
  for (const auto& s : *aligned) {
    EXPECT_LT(s->csize, 1);
    EXPECT_GT(s->csize, 0.9);
  }
  ConsensusSettings unit;
  unit.projectionMethod = ProjectionOption::None;
  reference.reset();
  ASSERT_TRUE(Gpa(kHexagons, unit));
  for (const auto& s : *aligned)
    EXPECT_NEAR(s->csize, 1, 1e-14);
}

TEST_F(Consensus, ProjectionNoneLeavesTheFittedSpecimens) {
  ConsensusSettings none;
  none.projectionMethod = ProjectionOption::None;
  ASSERT_TRUE(Gpa(kHexagons, none));
  std::unique_ptr<TdataList> fitted;
  aligned->CopyTo(fitted);
  // Orthogonal projection is the default, so projecting the unprojected fit afterwards must
  // reproduce the default run exactly.
  ProjectOrthogonal(*fitted, *reference);
  reference.reset();
  ASSERT_TRUE(Gpa(kHexagons, {}));
  for (int i = 0; i < aligned->Count(); ++i)
    for (int k = 1; k <= 6; ++k) {
      EXPECT_DOUBLE_EQ((*fitted)[i].GetXY(k).x, (*aligned)[i].GetXY(k).x);
      EXPECT_DOUBLE_EQ((*fitted)[i].GetXY(k).y, (*aligned)[i].GetXY(k).y);
    }
}

TEST_F(Consensus, FirstPassNormalizesTheRawDataAndNamesTheAlignedSpecimens) {
  raw = MakeData(kHexagons);
  (*raw)[1].ID = "";
  (*raw)[1].OrigScale = 0.25;
  // The report and history pointers may be null.
  ASSERT_NO_THROW(ComputeConsensus(nullptr, nullptr, WorkPump::None(), reference, *raw, aligned,
                                   range, {}, rightVectors));
  // The first pass normalizes the raw specimens in place to unit centroid size.
  for (const auto& s : *raw)
    EXPECT_NEAR(s->csize, 1, 1e-15);
  EXPECT_EQ((*aligned)[0].ID, "Spec-1");
  // An empty ID gives "Aligned " plus the 1-based position, and OrigScale is carried over to the
  // aligned specimen.
  EXPECT_EQ((*aligned)[1].ID, "Aligned 2");
  EXPECT_EQ((*aligned)[1].OrigScale, 0.25);
  // The box holds the consensus and every aligned specimen.
  for (const auto& s : *aligned)
    for (int k = 1; k <= 6; ++k) {
      EXPECT_LE(range.xMin, s->GetXY(k).x);
      EXPECT_GE(range.xMax, s->GetXY(k).x);
      EXPECT_LE(range.yMin, s->GetXY(k).y);
      EXPECT_GE(range.yMax, s->GetXY(k).y);
    }
  EXPECT_LT(range.xMin, range.xMax);
  EXPECT_LT(range.yMin, range.yMax);
}

TEST_F(Consensus, GivenReferenceIsFittedToWithoutIterating) {
  auto given = MakeData({{0, 0, 4, 0, 4, 2, 2, 3, 0, 2, -1, 1}});
  std::unique_ptr<TSpecimen> fixed;
  (*given)[0].CopyTo(fixed);
  fixed->ID = "Ref";
  reference = std::move(fixed);
  ConsensusSettings pca;
  pca.pcaAlign = true;
  ASSERT_TRUE(Gpa(kHexagons, pca));
  // Even with pcaAlign set, a given reference produces no report lines, no history and no right
  // vectors, and the reference is left untouched.
  EXPECT_TRUE(report.lines.empty());
  EXPECT_TRUE(history.gpaChanges.empty());
  EXPECT_FALSE(rightVectors);
  EXPECT_EQ(reference->ID, "Ref");
  EXPECT_EQ(reference->GetXY(3).x, 4); // untouched
  const auto data = MakeData(kHexagons);
  EXPECT_EQ((*raw)[2].GetXY(1).x, (*data)[2].GetXY(1).x); // raw data not normalized
  // The expected specimen is raw specimen 3 fitted to the given reference and then normalized to
  // unit size.
  std::unique_ptr<Txy> expected;
  FitToReference(*(*data)[2].xy(), *reference, expected);
  TSpecimen unit(6, 2);
  for (int k = 1; k <= 6; ++k)
    unit.PutXY(k, expected->GetXY(k));
  unit.Normalize();
  for (int k = 1; k <= 6; ++k)
    EXPECT_DOUBLE_EQ((*aligned)[2].GetXY(k).y, unit.GetXY(k).y);
  EXPECT_EQ((*aligned)[2].ID, "Spec-3");
}

TEST_F(Consensus, RefusesASpecimenWhoseLandmarksCoincide) {
  auto coords = kHexagons;
  coords[2] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  RecordingGauge gauge;
  raw = MakeData(coords);
  EXPECT_EQ(MessageOf([&] {
              ComputeConsensus(nullptr, &gauge, WorkPump::None(), reference, *raw, aligned, range,
                               {}, rightVectors);
            }),
            "Specimen 3 (Spec-3) cannot be aligned: all its landmarks lie at one point.");
  EXPECT_EQ((*raw)[0].GetXY(1).x, 10); // nothing was normalized
  EXPECT_FALSE(reference);
  // The gauge is shown, set to 0 and hidden even when the run throws.
  EXPECT_EQ(gauge.calls, (std::vector<std::string>{"show", "0", "hide"}));
  EXPECT_TRUE(busy.empty()); // the gauge's owner shows the busy cursor, not the engine
}

TEST_F(Consensus, RefusesSpecimensOfOtherSizes) {
  auto coords = kHexagons;
  // Ten values are five landmarks in two dimensions, against six in the others.
  coords[1].resize(10);
  raw = MakeData(coords);
  EXPECT_EQ(MessageOf([&] {
              ComputeConsensus(nullptr, nullptr, WorkPump::None(), reference, *raw, aligned, range,
                               {}, rightVectors);
            }),
            "Specimen 2 (Spec-2) has 5 landmarks in 2 dimensions, not 6 in 2.");
}

TEST_F(Consensus, GaugeFollowsTheChangeOfEveryPass) {
  RecordingGauge gauge;
  ASSERT_TRUE(Gpa(kSlowTriangles, {}, &gauge));
  // The gauge gets show, 0, one position per pass (16 here) and hide.
  ASSERT_EQ(gauge.calls.size(), 2 + 16 + 1u);
  EXPECT_EQ(gauge.calls.front(), "show");
  EXPECT_EQ(gauge.calls[1], "0");
  for (size_t i = 2; i < 18; ++i) {
    const int position = std::stoi(gauge.calls[i]);
    // The position is (1 - change) * 100 rounded half to even: a change of 0.125 gives 87.5 and so
    // 88.
    EXPECT_EQ(position, static_cast<int>(RoundHalfEven((1 - history.gpaChanges[i - 2]) * 100)));
  }
  EXPECT_EQ(gauge.calls.back(), "hide");
  EXPECT_TRUE(busy.empty()); // the gauge's owner shows the busy cursor, not the engine
}

TEST_F(Consensus, PrincipalAxesAlignmentIsReported) {
  ConsensusSettings pca;
  pca.pcaAlign = true;
  ASSERT_TRUE(Gpa(kHexagons, pca));
  const size_t passes = history.gpaChanges.size();
  // The PCA line comes right after the two headings and the pass lines; rightVectors has two rows,
  // one per dimension.
  EXPECT_EQ(report.lines[2 + passes], "Reference aligned with its PCA axes.");
  ASSERT_TRUE(rightVectors);
  EXPECT_EQ(rightVectors->nRows(), 2);
}

} // namespace
} // namespace plexwarp::test
