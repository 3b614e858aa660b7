// The test of the groups as the analysis state runs it: which degrees of freedom and components
// it uses on slid outlines, its report (p-values, small groups, the table of every pair), its
// gauge and cancel, and what it refuses without changing anything.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "aligned_coordinates.h"
#include "analysis/analysis_state.h"
#include "analysis/group_test.h"
#include "analysis/holm_adjustment.h"
#include "analysis/statistic_text.h"
#include "analysis_fixtures.h"
#include "core/number_format.h"
#include "core/test_support.h"
#include "plain_group_test.h"
#include "support/state_snapshot.h"

namespace plexwarp {
namespace {

using test::MessageOf;
using test::Snapshot;

const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";

// 0 for the specimens of group a, 1 for those of b, -1 for the others.
std::vector<int> PairLabels(const Grouping& grouping, int a, int b) {
  std::vector<int> label;
  for (int g : grouping.groupOf)
    label.push_back(g == a ? 0 : g == b ? 1 : -1);
  return label;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The mouse vertebra outlines (60 points, 54 of them semilandmarks) of groups c (30) and l (23):
// the 53 specimens span 52 dimensions, so the pooled within-group covariance has rank 51; on the
// leading 51 principal components it is nearly singular. Slid, each semilandmark takes one
// dimension of shape away from Goodall's F.
TEST(GroupTestCommand, SlidOutlinesUseTheGeneralizedInverseAndFewerDegreesOfFreedom) {
  for (const bool slide : {true, false}) {
    SCOPED_TRACE(slide ? "slid" : "not slid");
    test::Lines report;
    AnalysisState state(report.add());
    test::LoadMouseOutlines(state, slide);
    state.GroupsFromIdentifiers({});
    ASSERT_EQ(state.Groups.names, (std::vector<std::string>{"c", "l", "s"}));
    ASSERT_TRUE(state.Consensus(WorkPump::None()));
    const std::vector<GroupTestResult> results =
        state.TestGroups("c", "l", {99, 1}, WorkPump::None());
    ASSERT_EQ(results.size(), 1u);
    const GroupTestResult& r = results[0];
    const test::PlainGroupTest expected =
        test::PlainTwoGroupTest(test::AlignedCoordinates(state), PairLabels(state.Groups, 0, 1));
    EXPECT_TRUE(r.generalizedInverse);
    EXPECT_TRUE(expected.generalized);
    EXPECT_EQ(r.components, 52);
    EXPECT_EQ(r.dimensions, 51);
    EXPECT_NEAR(r.hotellingT2, expected.t2, 1e-6 * expected.t2);
    EXPECT_NEAR(r.condition, expected.condition, 1e-4 * expected.condition);
    EXPECT_LT(r.condition, 1e8);
    if (slide) {
      // The figures that the leading 51 components gave: T2 7.7e9, condition number 1.6e10.
      EXPECT_NEAR(r.leadingCondition, expected.leadingCondition, 1e-3 * expected.leadingCondition);
      EXPECT_GT(r.leadingCondition, 1e8);
      EXPECT_LT(r.hotellingT2, 1e4);
    }
    const int m = slide ? 120 - 4 - 54 : 120 - 4;
    EXPECT_EQ(r.semilandmarks, slide ? 54 : 0);
    EXPECT_EQ(r.shapeDimensions, m);
    EXPECT_EQ(r.goodallDf1, m);
    EXPECT_EQ(r.goodallDf2, 51 * m);

    const std::string tableLine =
        Format("Hotelling T2 on 52 principal components of the tangent coordinates; Goodall F "
               "with %d and %d degrees of freedom.",
               {m, 51 * m});
    EXPECT_TRUE(HasLine(report.lines, tableLine)) << tableLine;
    const std::string freedom =
        "Goodall F's degrees of freedom: 2p - 4 - s = 120 - 4 - 54 = 62 shape dimensions per "
        "specimen, not 2p - 4 = 116: each semilandmark slides along its curve.";
    EXPECT_EQ(HasLine(report.lines, freedom), slide);
    EXPECT_TRUE(HasLine(report.lines,
                        "Hotelling T2: the 53 specimens span 52 dimensions, one more than their 51 "
                        "degrees of freedom within the groups: the pooled within-group covariance "
                        "is singular."));
    const std::string inverse =
        Format("T2 uses its generalized inverse on the 51 dimensions where it is not (condition "
               "number %s)%s.",
               {ScientificText(r.condition),
                slide ? Format(", not the leading 51 principal components, on which it is nearly "
                               "singular (condition number %s)",
                               {ScientificText(r.leadingCondition)})
                      : std::string()});
    EXPECT_TRUE(HasLine(report.lines, inverse)) << inverse;
    EXPECT_TRUE(HasLine(report.lines, "@WHotelling T2 has as many dimensions as the groups have "
                                      "degrees of freedom within them (n - 2 = 51): its value is "
                                      "unstable, its p-value still valid."));
  }
}

// A group of one among 25 specimens: 25 relabellings, each taken once, and a warning.
TEST(GroupTestCommand, ASmallGroupGetsExactPValuesAndAWarning) {
  test::Lines report;
  AnalysisState state(report.add());
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  std::vector<std::string> names(59, "unused");
  names[0] = "single";
  std::fill(names.begin() + 1, names.begin() + 25, "others");
  state.SetGroups(GroupingOfNames(names, state.SpecimenLabels));
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  const GroupTestResult r = state.TestGroups("single", "others", {}, WorkPump::None()).at(0);
  EXPECT_TRUE(r.exact);
  EXPECT_EQ(r.relabellings, 25);
  for (const double p : {r.pDistance, r.pT2, r.pF}) {
    EXPECT_GE(p, 1.0 / 25);
    EXPECT_DOUBLE_EQ(p * 25, std::round(p * 25)); // a whole number of relabellings
  }
  const auto heading = std::find(report.lines.begin(), report.lines.end(),
                                 "@HTwo-group test: single (1) and others (24), exact p-values "
                                 "over all 25 relabellings");
  ASSERT_NE(heading, report.lines.end());
  EXPECT_EQ(heading[1], "@WGroup single has only 1 specimen, fewer than three: the test can say "
                        "little about a group this small.");
  EXPECT_EQ(heading[2], "Statistic                     Value        p");
  EXPECT_EQ(heading[3], Format("%-20s %14.6g %8s", {"Procrustes distance", r.procrustesDistance,
                                                    PValueText(r.pDistance)}));
}

// 99 999 permutations that never reach the gorilla sexes' statistics, nor the regression's F:
// p = 1e-5, written with its digits.
TEST(GroupTestCommand, PValuesBelowATenThousandthKeepTheirDigits) {
  test::Lines report;
  AnalysisState state(report.add());
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  state.GroupsFromIdentifiers({});
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  const GroupTestResult r = state.TestGroups("female", "male", {99999, 1}, WorkPump::None()).at(0);
  EXPECT_FALSE(r.exact);
  EXPECT_DOUBLE_EQ(r.pDistance, 1e-5);
  const ShapeRegression& regression = state.Regress({}, false, {99999, 1}, WorkPump::None());
  EXPECT_DOUBLE_EQ(regression.p, 1e-5);
  for (const char* row : {"Procrustes distance", "Hotelling T2", "Goodall F"})
    EXPECT_EQ(std::count_if(report.lines.begin(), report.lines.end(),
                            [row](const std::string& line) {
                              return line.rfind(row, 0) == 0 && line.ends_with("  1.0e-05");
                            }),
              std::string(row) == "Goodall F" ? 2 : 1)
        << row;
}

// Three groups of the control sample and two of one specimen each: the pair of the two singles
// is left out; the others are tested and summed up in one table with Holm's p-values.
TEST(GroupTestCommand, EveryPairEndsWithOneTableAndHolmPValues) {
  test::Lines report;
  AnalysisState state(report.add());
  state.LoadData(kData + "gorilla-noise.lmk", WorkPump::None());
  std::vector<std::string> names;
  for (int i = 0; i < state.nSpecimens; ++i)
    names.push_back(i == 0 ? "x" : i == 1 ? "y" : Format("g%d", {i % 3}));
  state.SetGroups(GroupingOfNames(names, state.SpecimenLabels));
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  const size_t before = report.lines.size();
  const std::vector<GroupTestResult> results = state.TestGroups("", "", {199, 5}, WorkPump::None());
  ASSERT_EQ(results.size(), 9u); // 10 pairs less x and y
  const std::vector<std::string> lines(report.lines.begin() + static_cast<long>(before),
                                       report.lines.end());
  EXPECT_TRUE(HasLine(lines, "@WThe groups x and y have fewer than three specimens together: the "
                             "test leaves the pair out."));
  // The pairs with a single specimen are exact, those of two large groups are not.
  for (const GroupTestResult& r : results)
    EXPECT_EQ(r.exact, r.nA == 1 || r.nB == 1);
  const auto heading =
      std::find(lines.begin(), lines.end(), "@HTwo-group tests of every pair: 9 pairs");
  ASSERT_NE(heading, lines.end());
  EXPECT_EQ(heading[1],
            "Group A      Group B        Distance        p   Holm p         T2        p "
            "  Holm p          F        p   Holm p");
  std::vector<double> p[3];
  for (const GroupTestResult& r : results) {
    p[0].push_back(r.pDistance);
    p[1].push_back(r.pT2);
    p[2].push_back(r.pF);
  }
  const std::vector<double> holm[3] = {HolmAdjusted(p[0]), HolmAdjusted(p[1]), HolmAdjusted(p[2])};
  for (size_t i = 0; i < results.size(); ++i) {
    const GroupTestResult& r = results[i];
    EXPECT_EQ(
        heading[2 + static_cast<long>(i)],
        Format("%-12s %-12s %10.6g %8s %8s %10.6g %8s %8s %10.6g %8s %8s",
               {state.Groups.names[static_cast<size_t>(r.groupA)],
                state.Groups.names[static_cast<size_t>(r.groupB)], r.procrustesDistance,
                PValueText(r.pDistance), PValueText(holm[0][i]), r.hotellingT2, PValueText(r.pT2),
                PValueText(holm[1][i]), r.goodallF, PValueText(r.pF), PValueText(holm[2][i])}));
  }
  EXPECT_EQ(heading[11],
            "Every pair is tested in the tangent space of the whole sample: on the "
            "tangent coordinates of all 59 specimens about their one consensus, not on "
            "a superimposition of the pair alone.");
  EXPECT_EQ(heading[12],
            "Holm p: the p-values of each statistic adjusted for its 9 tests by Holm's step-down "
            "method.");

  // One pair: no table.
  const size_t one = report.lines.size();
  state.TestGroups("g0", "g1", {19, 5}, WorkPump::None());
  EXPECT_EQ(std::find(report.lines.begin() + static_cast<long>(one), report.lines.end(),
                      "@HTwo-group tests of every pair: 1 pairs"),
            report.lines.end());
}

// A gauge that asks to cancel once the position reaches `at` percent.
struct CancellingGauge : test::RecordingGauge {
  int at = 101;
  void setPosition(int percent) override {
    RecordingGauge::setPosition(percent);
    if (percent >= at) RequestCancel();
  }
};

// Three groups of the control sample, with the consensus.
void LoadThreeGroups(AnalysisState& state) {
  state.LoadData(kData + "gorilla-noise.lmk", WorkPump::None());
  std::vector<std::string> names;
  for (int i = 0; i < state.nSpecimens; ++i)
    names.push_back(Format("g%d", {i % 3}));
  state.SetGroups(GroupingOfNames(names, state.SpecimenLabels));
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
}

// The permutations of the test of every pair and of the regression move the gauge from 0 to 100
// and hide it; a cancel midway leaves the state and the report as they were.
TEST(GroupTestCommand, PermutationsMoveTheGaugeAndCancelLeavesTheStateAsItWas) {
  struct Case {
    const char* what;
    std::function<void(AnalysisState&)> run;
  };
  const Case cases[] = {
      {"test of every pair",
       [](AnalysisState& s) {
         s.TestGroups("", "", {1999, 2}, WorkPump::None());
       }},
      {"regression",
       [](AnalysisState& s) {
         s.Regress({}, false, {4999, 2}, WorkPump::None());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Lines report;
    CancellingGauge gauge;
    AnalysisState state(report.add(), &gauge);
    LoadThreeGroups(state);
    gauge.calls.clear();
    gauge.positions.clear();
    c.run(state);
    ASSERT_GE(gauge.calls.size(), 3u);
    EXPECT_EQ(gauge.calls.front(), "show");
    EXPECT_EQ(gauge.calls.back(), "hide");
    EXPECT_TRUE(std::is_sorted(gauge.positions.begin(), gauge.positions.end()));
    EXPECT_EQ(gauge.positions.front(), 0);
    EXPECT_EQ(gauge.positions.back(), 100);
    EXPECT_GE(std::set<int>(gauge.positions.begin(), gauge.positions.end()).size(), 90u);

    const std::string before = Snapshot(state);
    const size_t lines = report.lines.size();
    const std::uint64_t revision = state.Revision();
    gauge.at = 50;
    {
      const CancellableCommand command;
      EXPECT_THROW(c.run(state), CommandCancelled);
    }
    EXPECT_FALSE(gauge.shown);
    EXPECT_LT(gauge.positions.back(), 100);
    EXPECT_EQ(Snapshot(state), before);
    EXPECT_EQ(report.lines.size(), lines);
    EXPECT_EQ(state.Revision(), revision);
  }
}

TEST(GroupTestCommand, RefusalsChangeNothing) {
  test::Lines report;
  AnalysisState state(report.add());
  LoadThreeGroups(state);
  const std::string before = Snapshot(state);
  const size_t lines = report.lines.size();
  const std::uint64_t revision = state.Revision();
  std::vector<std::string> own;
  for (int i = 0; i < state.nSpecimens; ++i)
    own.push_back(Format("own%d", {i}));
  IdentifierRule whole;
  whole.kind = IdentifierRule::Kind::FirstCharacters;
  whole.count = 50;
  const std::string singles = "Every one of the 59 specimens is a group of its own: there is "
                              "nothing to compare. The specimens of a group need the same group "
                              "name.";
  struct Case {
    const char* what;
    std::function<void()> run;
    std::string message;
  };
  const Case cases[] = {
      {"unknown group", [&] { state.TestGroups("g0", "g7", {}, WorkPump::None()); },
       "There is no group \"g7\"."},
      {"one specimen per group", [&] { state.SetGroups(GroupingOfNames(own, own)); }, singles},
      {"identifiers whole", [&] { state.GroupsFromIdentifiers(whole); }, singles},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageOf(c.run), c.message) << c.what;
    EXPECT_EQ(Snapshot(state), before) << c.what;
    EXPECT_EQ(report.lines.size(), lines) << c.what;
    EXPECT_EQ(state.Revision(), revision) << c.what;
  }
}

} // namespace
} // namespace plexwarp
