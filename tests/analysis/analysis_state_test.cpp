/*
 * Exercises AnalysisState, which loads landmark data, links, sliders and a reference, then runs
 * the consensus, partial warps and relative warps in that order, writing each step to a report.
 * The tests build inputs as TempFile fixtures or read sample files, pass WorkPump::None() to every
 * long command, and sometimes watch a RecordingGauge. They check the workflow state, the exact
 * report lines, and, through Snapshot, that refused or failing commands leave every field as it
 * was. Query methods such as CanConsensus are checked against what the commands really do, and two
 * revision counters are checked to advance only with successful commands.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <set>
#include <sstream>

#include "analysis/analysis_state.h"
#include "analysis/partial_warps.h"
#include "analysis/var_be.h"
#include "analysis_fixtures.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/test_support.h"
#include "support/state_snapshot.h"
#include "warp_fixtures.h"

namespace plexwarp {
namespace {

using test::Lines;
using test::MessageOf;
using test::Snapshot;

// The trailing slash lets each test append a bare sample file name.
const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";

using test::TempFile;

// Walks the gorilla sample through every workflow state, then shows that a new alpha drops the
// state back to ConsensusDone.
TEST(AnalysisState, WorkflowStatesAndAlphaInvalidation) {
  Lines report;
  // The state writes its report through report.add(), so every line it emits can be read back from
  // report.lines.
  AnalysisState state(report.add());
  EXPECT_EQ(state.State(), WorkflowState::Empty);
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  EXPECT_EQ(state.State(), WorkflowState::Loaded);
  EXPECT_EQ(report.lines[0], "@HData file: " + kData + "gorilla.lmk");
  EXPECT_EQ(report.lines[1], "There are 59 specimens");
  EXPECT_EQ(state.SpecimenLabels[0], "female1");
  EXPECT_EQ(state.nSelectedLandmarks, 8);
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  EXPECT_EQ(state.State(), WorkflowState::ConsensusDone);
  EXPECT_FALSE(state.RawData);
  // The consensus consumes RawData, so a second call has nothing to align and returns false
  // instead of throwing.
  EXPECT_FALSE(state.Consensus(WorkPump::None())); // the raw data are gone: a new load is needed
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  // With the default alpha, 8 selected landmarks give 2*8-4 = 12 weight columns.
  EXPECT_EQ(state.nWeightColumns, 2 * 8 - 4);
  ASSERT_TRUE(state.JustUniformMatrix());
  ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
  EXPECT_EQ(state.State(), WorkflowState::RelativeWarpsDone);
  ASSERT_TRUE(state.RelativeWarpScoresMatrix()->RowLabs);

  report.lines.clear();
  // The warps depend on alpha, so changing it clears LInverse and RWScores and reports the new
  // value, padded to the shown width.
  state.SetAlpha(1);
  EXPECT_EQ(report.lines, (std::vector<std::string>{"Alpha set to =  1.00000", " "}));
  EXPECT_EQ(state.State(), WorkflowState::ConsensusDone);
  EXPECT_FALSE(state.LInverse);
  EXPECT_FALSE(state.RWScores);
  // With alpha other than 0 there is no uniform component.
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  EXPECT_EQ(state.nWeightColumns, 2 * 8 - 6);
  EXPECT_FALSE(state.JustUniformMatrix());
  EXPECT_EQ(state.BendingEnergyMatrix()->comment, "Bending energy matrix");
}

// Default options, and the side effect of choosing Bookstein96 as the uniform method: the
// reference is then PCA-aligned.
TEST(AnalysisState, OptionsWithSideEffects) {
  AnalysisState state{AddProc()};
  EXPECT_EQ(state.options.SlideMaxIters, 10);
  EXPECT_EQ(state.options.UniformMethod, UniformOption::Complement);
  state.SetUniformMethod(UniformOption::Bookstein96);
  EXPECT_TRUE(state.options.PCAAlignReference);
}

// With data loaded but no consensus, each later step throws with a message that names the missing
// step.
TEST(AnalysisState, PartialWarpsNeedTheConsensus) {
  AnalysisState state{AddProc()};
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  EXPECT_EQ(MessageOf([&] { state.PartialWarps(WorkPump::None()); }),
            "The partial warps need the aligned specimens:\ncompute the consensus first");
  EXPECT_EQ(MessageOf([&] { state.RelativeWarps(WorkPump::None()); }),
            "The relative warps need the partial warps:\ncompute them first");
}

// Each failing load below must leave 59 specimens, 8 links and the Loaded state untouched.
TEST(AnalysisState, FailedLoadsLeaveTheStateAsItWas) {
  AnalysisState state{AddProc()};
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  state.LoadLinks(kData + "gorilla-links.tbl", WorkPump::None());
  EXPECT_EQ(state.nLinks, 8);
  // One specimen of three landmarks: the data load is refused because at least two specimens are
  // needed.
  const TempFile one("one.lmk", "LM=3\n1 2\n3 4\n5 7\n");
  // The header declares one row of two columns, and that row names landmark 9, beyond the 8
  // landmarks of the gorilla data.
  const TempFile bigLink("bad-links.tbl", "1 1 2 0\n1 9\n");
  // 256 slider rows, one more than the 255 the loader accepts.
  const TempFile sliders256("sliders.tbl", [] {
    std::string text = "1 256 3 0\n";
    for (int i = 0; i < 256; ++i)
      text += "1 2 3\n";
    return text;
  }());
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { state.LoadData(one.path(), WorkPump::None()); }, "Need at least two specimens"},
      {[&] { state.LoadLinks(bigLink.path(), WorkPump::None()); },
       "Links file: landmark 9 in row 1 is not one of the\n8 landmarks of the data"},
      {[&] { state.LoadReference(kData + "mouse-t2-outline.lmk", WorkPump::None()); },
       "The reference has 60 landmarks but\nthe specimens have 8."},
  };
  for (const auto& [f, message] : cases) {
    EXPECT_EQ(MessageOf(f), message);
    EXPECT_EQ(state.nSpecimens, 59);
    EXPECT_EQ(state.nLinks, 8);
    EXPECT_EQ(state.State(), WorkflowState::Loaded);
  }
  // Too many sliders are refused before anything changes.
  EXPECT_EQ(MessageOf([&] { state.LoadSliders(sliders256.path(), WorkPump::None()); }),
            "Too many sliders (256). Max = 255");
  // The count is checked before anything is stored, so no sliders are kept and sliding stays off.
  EXPECT_EQ(state.nSliders, 0);
  EXPECT_FALSE(state.options.SlideSemilandmarks);
  // A new data load removes links and sliders.
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  EXPECT_EQ(state.nLinks, 0);
  EXPECT_EQ(state.nSliders, 0);
}

// A data set of `specimens` jittered octagons, as LMK or as a TBL table.
std::string GeneratedData(int specimens, bool table) {
  std::ostringstream text;
  if (table) text << "1 " << specimens << " 16 0\n";
  for (int i = 0; i < specimens; ++i) {
    if (!table) text << "LM=8\n";
    for (int k = 0; k < 8; ++k) {
      const double angle = k * std::acos(-1.0) / 4 + (i % 7) * 0.01;
      text << std::fixed << std::setprecision(3) << 100 * std::cos(angle) + i % 5 << ' '
           << 100 * std::sin(angle) - i % 3 << (table && k < 7 ? " " : "\n");
    }
    if (!table) text << "ID=s" << i << "\n";
  }
  return text.str();
}

// Loading moves the gauge from 0 up through the file, in order, and hides it at the end; a
// failed load hides it too.
TEST(AnalysisState, LoadingMovesTheGauge) {
  // 5000 specimens make the file long enough for the gauge to move many times in each format.
  for (const bool table : {false, true}) {
    SCOPED_TRACE(table ? "TBL" : "LMK");
    const TempFile file(table ? "many.tbl" : "many.lmk", GeneratedData(5000, table));
    test::RecordingGauge gauge;
    AnalysisState state(AddProc(), &gauge);
    state.LoadData(file.path(), WorkPump::None());
    EXPECT_EQ(state.nSpecimens, 5000);
    ASSERT_GE(gauge.calls.size(), 3u);
    EXPECT_EQ(gauge.calls.front(), "show");
    EXPECT_EQ(gauge.calls.back(), "hide");
    EXPECT_FALSE(gauge.shown);
    // Positions must never go back, must start at 0 and must end at 100.
    EXPECT_TRUE(std::is_sorted(gauge.positions.begin(), gauge.positions.end()));
    EXPECT_EQ(gauge.positions.front(), 0);
    EXPECT_EQ(gauge.positions.back(), 100);
    // About one step per hundredth of the file, not one per line.
    const std::set<int> distinct(gauge.positions.begin(), gauge.positions.end());
    EXPECT_GE(distinct.size(), 50u);
    EXPECT_LE(gauge.positions.size(), 110u);
  }
  // The coordinate "x" cannot be read, so the load throws ElmkException; the gauge must still end
  // hidden.
  const TempFile bad("bad.lmk", "LM=3\n1 2\n3 4\n5 x\n");
  test::RecordingGauge gauge;
  AnalysisState state(AddProc(), &gauge);
  EXPECT_THROW(state.LoadData(bad.path(), WorkPump::None()), ElmkException);
  EXPECT_EQ(gauge.calls.back(), "hide");
}

// Checks how labels are made from ID lines and how SCALE multiplies a specimen.
TEST(AnalysisState, LabelsAndScaleFactors) {
  const TempFile file("labels.lmk", "LM=3\n0 0\n2 0\n0 2\nID=my  fish 1\nSCALE=2\n"
                                    "LM=3\n0 0\n1 0\n0 1\nIMAGE=pic 1.jpg\n"
                                    "LM=3\n0 0\n1 0\n0 1\nID=x\n");
  AnalysisState state{AddProc()};
  state.LoadData(file.path(), WorkPump::None());
  // Runs of spaces in an ID become one underscore; the second specimen has no ID line and is
  // expected to be labelled "1".
  EXPECT_EQ(state.SpecimenLabels, (std::vector<std::string>{"my_fish_1", "1", "x"}));
  // The scale factor multiplies the configuration before its size is kept.
  EXPECT_DOUBLE_EQ(state.CentroidSizes->geti(1), 2 * std::sqrt(16.0 / 3));
  // Landmark 3 at (0,2) is stored at x 4 in RawData, so the raw coordinates are kept scaled as
  // well.
  EXPECT_DOUBLE_EQ((*state.RawData)[0].GetXY(2).x, 4);
  EXPECT_EQ(state.CentroidSizeMatrix()->RowLabs->at(0), "my_fish_1");
}

// Four hexagons as an LMK file; `change` edits the coordinates (x1, y1, ...) of specimen i.
std::string Hexagons(const std::function<void(int, std::vector<double>&)>& change = nullptr) {
  std::ostringstream text;
  text << std::setprecision(17);
  for (size_t i = 0; i < test::kHexagons.size(); ++i) {
    std::vector<double> c = test::kHexagons[i];
    if (change) change(static_cast<int>(i) + 1, c);
    text << "LM=6\n";
    for (size_t k = 0; k < c.size(); k += 2)
      text << c[k] << " " << c[k + 1] << "\n";
    text << "ID=h" << i + 1 << "\n";
  }
  return text.str();
}

// A sliders TBL file with the given rows.
std::string SlidersTable(const std::vector<std::string>& rows) {
  // The header gives the row count and 3 columns; in each row the middle landmark slides between
  // the other two.
  std::string text = "1 " + std::to_string(rows.size()) + " 3 0\n";
  for (const std::string& row : rows)
    text += row + "\n";
  return text;
}

// Input files shared by several tests, each written when a Fixtures is constructed.
struct Fixtures {
  TempFile hexagons{"hexagons.lmk", Hexagons()};
  // Specimen 3 has its landmarks 1 and 2 at one point: its fixed landmarks have no size.
  TempFile pinched{"pinched.lmk", Hexagons([](int i, std::vector<double>& c) {
                     // c[2] and c[3] hold landmark 2, so specimen 3 gets landmark 2 on top of
                     // landmark 1.
                     if (i == 3) c[2] = c[0], c[3] = c[1];
                   })};
  // A slider whose neighbours are one landmark: no direction to slide in.
  TempFile noTangent{"no-tangent.tbl", SlidersTable({"1 2 1"})};
  // Landmarks 3 to 6 slide and 1 and 2 stay fixed; in the pinched specimen those fixed landmarks
  // coincide. fiveSliders leaves only landmark 1 fixed.
  TempFile fourSliders{"four.tbl", SlidersTable({"2 3 4", "3 4 5", "4 5 6", "5 6 1"})};
  TempFile fiveSliders{"five.tbl", SlidersTable({"1 2 3", "2 3 4", "3 4 5", "4 5 6", "5 6 1"})};
  TempFile oneSlider{"one.tbl", SlidersTable({"4 5 6"})};
  // Two links, 1-2 and 2-3: the header gives 2 rows of 2 columns.
  TempFile twoLinks{"two-links.tbl", "1 2 2 0\n1 2\n2 3\n"};
  TempFile sliders256{"many.tbl", [] {
                        std::vector<std::string> rows(256, "1 2 3");
                        return SlidersTable(rows);
                      }()};
  // References of the hexagons: one with two landmarks at one point, one of another size.
  TempFile collapsedReference{"collapsed.lmk", "LM=6\n0 0\n0 0\n5 9\n-5 9\n-10 0\n-5 -9\n"};
  // Three landmarks and one specimen: any data load of this file fails.
  TempFile bad{"bad.lmk", "LM=3\n1 2\n3 4\n5 7\n"};
  const std::string gorilla = kData + "gorilla.lmk";
  const std::string fourIdentical = test::FixtureFile("degenerate/four-identical.lmk");
};

// Each command that fails leaves every field of the state as it was.
TEST(AnalysisState, AFailedCommandChangesNothing) {
  Fixtures f;
  struct Case {
    const char* what;
    std::function<void(AnalysisState&)> prepare;
    std::function<bool(AnalysisState&)> command; // false: the command reported a failure
  };
  // Turns a command into a predicate that is false when it throws ElmkException; any other
  // exception propagates and fails the test.
  const auto throws = [](std::function<void(AnalysisState&)> command) {
    return [command](AnalysisState& s) {
      try {
        command(s);
      } catch (const ElmkException&) {
        return false;
      }
      return true;
    };
  };
  // The ASSERTs inside this lambda return only from the lambda, so the loop below checks
  // HasFatalFailure after each prepare.
  const auto toPartialWarps = [&f](AnalysisState& s) {
    s.LoadData(f.gorilla, WorkPump::None());
    ASSERT_TRUE(s.Consensus(WorkPump::None()));
    ASSERT_TRUE(s.PartialWarps(WorkPump::None()));
  };
  const Case cases[] = {
      {"sliding fails after the plain GPA",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadSliders(f.noTangent.path(), WorkPump::None());
       },
       throws([](AnalysisState& s) { s.Consensus(WorkPump::None()); })},
      {"Boas scaling by fixed landmarks of no size",
       [&](AnalysisState& s) {
         s.LoadData(f.pinched.path(), WorkPump::None());
         s.LoadSliders(f.fourSliders.path(), WorkPump::None());
         s.options.SlideMethod = SlideOption::MinD2;
         s.options.Alignment = AlignmentOption::Boas;
         s.options.BoasSize = BoasSizeOption::CsOfFixedLandmarks;
       },
       throws([](AnalysisState& s) { s.Consensus(WorkPump::None()); })},
      {"fewer than two fixed landmarks",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadSliders(f.fiveSliders.path(), WorkPump::None());
       },
       throws([](AnalysisState& s) { s.Consensus(WorkPump::None()); })},
      {"sliding towards a reference from file",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadSliders(f.oneSlider.path(), WorkPump::None());
         s.LoadReference(f.hexagons.path(), WorkPump::None());
       },
       throws([](AnalysisState& s) { s.Consensus(WorkPump::None()); })},
      {"partial warps of a reference with two landmarks at one point",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadReference(f.collapsedReference.path(), WorkPump::None());
         ASSERT_TRUE(s.Consensus(WorkPump::None()));
       },
       throws([](AnalysisState& s) { s.PartialWarps(WorkPump::None()); })},
      {"relative warps that do not converge",
       [&](AnalysisState& s) {
         toPartialWarps(s);
         ASSERT_TRUE(s.RelativeWarps(WorkPump::None()));
         // A NaN put into the weight matrix makes the next relative-warps computation fail.
         s.WeightMatrix->Putij(2, 3, std::nan(""));
       },
       throws([](AnalysisState& s) { s.RelativeWarps(WorkPump::None()); })},
      {"reference of another landmark count after the consensus",
       [&](AnalysisState& s) {
         s.LoadData(f.gorilla, WorkPump::None());
         ASSERT_TRUE(s.Consensus(WorkPump::None()));
       },
       throws([&](AnalysisState& s) { s.LoadReference(f.hexagons.path(), WorkPump::None()); })},
      {"reference before any data", [](AnalysisState&) {},
       throws([&](AnalysisState& s) { s.LoadReference(f.hexagons.path(), WorkPump::None()); })},
      {"too many sliders",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadSliders(f.oneSlider.path(), WorkPump::None());
       },
       throws([&](AnalysisState& s) { s.LoadSliders(f.sliders256.path(), WorkPump::None()); })},
      {"sliders after the consensus",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadSliders(f.oneSlider.path(), WorkPump::None());
         ASSERT_TRUE(s.Consensus(WorkPump::None()));
       },
       throws([&](AnalysisState& s) { s.LoadSliders(f.oneSlider.path(), WorkPump::None()); })},
      {"removing sliders after the consensus",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadSliders(f.oneSlider.path(), WorkPump::None());
         ASSERT_TRUE(s.Consensus(WorkPump::None()));
       },
       throws([](AnalysisState& s) { s.RemoveSliders(); })},
      {"removing links that were never loaded", toPartialWarps,
       throws([](AnalysisState& s) { s.RemoveLinks(); })},
      {"relative warps of specimens without shape variation",
       [&](AnalysisState& s) {
         s.LoadData(f.fourIdentical, WorkPump::None());
         ASSERT_TRUE(s.Consensus(WorkPump::None()));
         ASSERT_TRUE(s.PartialWarps(WorkPump::None()));
       },
       throws([](AnalysisState& s) { s.RelativeWarps(WorkPump::None()); })},
      {"a data file with one specimen", toPartialWarps,
       throws([&](AnalysisState& s) { s.LoadData(f.bad.path(), WorkPump::None()); })},
      {"an unknown uniform method", toPartialWarps,
       throws([](AnalysisState& s) { s.SetUniformMethod(static_cast<UniformOption>(1)); })},
      {"alpha that is not a number", toPartialWarps,
       throws([](AnalysisState& s) { s.SetAlpha(std::nan("")); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ErrorBoxes collects any message the engine would show on its own; the failure must reach the
    // caller only as an exception.
    test::ErrorBoxes boxes;
    AnalysisState state{AddProc()};
    c.prepare(state);
    // A broken prepare would make the snapshot comparison meaningless, so the test stops here.
    if (::testing::Test::HasFatalFailure()) return;
    const std::string before = Snapshot(state);
    EXPECT_FALSE(c.command(state));
    EXPECT_EQ(Snapshot(state), before);
    // The failure reached the caller; the engine showed nothing itself.
    EXPECT_TRUE(boxes.messages.empty());
  }
}

// After alpha changes, the old uniform matrix can no longer be saved, and new partial warps with
// alpha 1 produce none and set the uniform method to None.
TEST(AnalysisState, NewPartialWarpsAfterAnAlphaChangeKeepNoOldUniformMatrix) {
  AnalysisState state{AddProc()};
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  ASSERT_TRUE(state.UniformMatrix);
  state.SetAlpha(1);
  EXPECT_FALSE(state.CanSaveUniformMatrix());
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  EXPECT_FALSE(state.UniformMatrix);
  EXPECT_EQ(state.options.UniformMethod, UniformOption::None);
  EXPECT_FALSE(state.CanSaveUniformMatrix());
  EXPECT_FALSE(state.CanSaveJustUniform());
}

// The uniform method belongs to the partial warps: choosing another one discards them (and the
// relative warps), choosing the same one keeps them.
TEST(AnalysisState, AnotherUniformMethodDiscardsTheWarps) {
  // Complement is the default method (see OptionsWithSideEffects), so the first SetUniformMethod
  // changes nothing.
  AnalysisState state{AddProc()};
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
  state.SetUniformMethod(UniformOption::Complement);
  EXPECT_TRUE(state.WeightMatrix && state.UniformMatrix && state.RWScores);
  state.SetUniformMethod(UniformOption::Regression);
  EXPECT_FALSE(state.WeightMatrix || state.UniformMatrix || state.RWScores);
  EXPECT_EQ(state.State(), WorkflowState::ConsensusDone);
  EXPECT_TRUE(state.CanPartialWarps());
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  EXPECT_TRUE(state.UniformMatrix);
}

// The queries of the window answer as the commands do, in every state of the workflow.
TEST(AnalysisState, QueriesAgreeWithTheCommands) {
  Fixtures f;
  const std::pair<const char*, std::function<void(AnalysisState&)>> states[] = {
      {"empty", [](AnalysisState&) {}},
      {"loaded", [&](AnalysisState& s) { s.LoadData(f.gorilla, WorkPump::None()); }},
      {"loaded, fewer than two fixed landmarks",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadSliders(f.fiveSliders.path(), WorkPump::None());
       }},
      {"loaded, sliding towards a reference",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadSliders(f.oneSlider.path(), WorkPump::None());
         s.LoadReference(f.hexagons.path(), WorkPump::None());
       }},
      {"loaded with a reference",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadReference(f.hexagons.path(), WorkPump::None());
       }},
      {"consensus done",
       [&](AnalysisState& s) {
         s.LoadData(f.gorilla, WorkPump::None());
         s.Consensus(WorkPump::None());
       }},
      {"partial warps done",
       [&](AnalysisState& s) {
         s.LoadData(f.gorilla, WorkPump::None());
         s.Consensus(WorkPump::None());
         s.PartialWarps(WorkPump::None());
       }},
      {"relative warps done",
       [&](AnalysisState& s) {
         s.LoadData(f.gorilla, WorkPump::None());
         s.Consensus(WorkPump::None());
         s.PartialWarps(WorkPump::None());
         s.RelativeWarps(WorkPump::None());
       }},
      {"alpha changed",
       [&](AnalysisState& s) {
         s.LoadData(f.gorilla, WorkPump::None());
         s.Consensus(WorkPump::None());
         s.PartialWarps(WorkPump::None());
         s.SetAlpha(-1);
       }},
      {"links and sliders loaded",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadLinks(f.twoLinks.path(), WorkPump::None());
         s.LoadSliders(f.oneSlider.path(), WorkPump::None());
       }},
      {"consensus done with links and sliders",
       [&](AnalysisState& s) {
         s.LoadData(f.hexagons.path(), WorkPump::None());
         s.LoadLinks(f.twoLinks.path(), WorkPump::None());
         s.LoadSliders(f.oneSlider.path(), WorkPump::None());
         s.Consensus(WorkPump::None());
       }},
      {"partial warps of specimens without shape variation",
       [&](AnalysisState& s) {
         s.LoadData(f.fourIdentical, WorkPump::None());
         s.Consensus(WorkPump::None());
         s.PartialWarps(WorkPump::None());
       }},
  };
  // The result of the command, or false when it throws ElmkException; Consensus and its like can
  // also return false without throwing.
  const auto succeeds = [](const std::function<bool()>& command) {
    try {
      return command();
    } catch (const ElmkException&) {
      return false;
    }
  };
  for (const auto& [what, prepare] : states) {
    SCOPED_TRACE(what);
    // Rebuilds the prepared state from scratch, so one command's outcome cannot affect the next
    // comparison.
    const auto fresh = [&prepare] {
      auto s = std::make_unique<AnalysisState>(AddProc());
      prepare(*s);
      return s;
    };
    {
      auto s = fresh();
      const bool can = s->CanConsensus();
      EXPECT_EQ(can, succeeds([&] { return s->Consensus(WorkPump::None()); }));
    }
    {
      auto s = fresh();
      const bool can = s->CanPartialWarps();
      EXPECT_EQ(can, succeeds([&] { return s->PartialWarps(WorkPump::None()); }));
    }
    {
      auto s = fresh();
      const bool can = s->CanRelativeWarps();
      EXPECT_EQ(can, succeeds([&] { return s->RelativeWarps(WorkPump::None()); }));
    }
    // For commands that return nothing, success means not throwing; can is a pointer to the
    // matching const query.
    const auto agree = [&](const char* command, bool (AnalysisState::*can)() const,
                           const std::function<void(AnalysisState&)>& run) {
      SCOPED_TRACE(command);
      auto s = fresh();
      const bool allowed = ((*s).*can)();
      EXPECT_EQ(allowed, succeeds([&] {
                  run(*s);
                  return true;
                }));
    };
    agree("load links", &AnalysisState::CanLoadLinks,
          [&](AnalysisState& s) { s.LoadLinks(f.twoLinks.path(), WorkPump::None()); });
    agree("remove links", &AnalysisState::CanRemoveLinks,
          [](AnalysisState& s) { s.RemoveLinks(); });
    agree("load sliders", &AnalysisState::CanLoadSliders,
          [&](AnalysisState& s) { s.LoadSliders(f.oneSlider.path(), WorkPump::None()); });
    agree("remove sliders", &AnalysisState::CanRemoveSliders,
          [](AnalysisState& s) { s.RemoveSliders(); });
    // Each save query must match whether its matrix getter returns a matrix; the plot queries rely
    // on the order of the WorkflowState values.
    const auto s = fresh();
    EXPECT_EQ(s->CanSaveBendingEnergy(), s->BendingEnergyMatrix() != nullptr);
    EXPECT_EQ(s->CanSaveJustUniform(), s->JustUniformMatrix() != nullptr);
    EXPECT_EQ(s->CanSaveCentroidSizes(), s->CentroidSizeMatrix() != nullptr);
    EXPECT_EQ(s->CanSaveRelativeWarpScores(), s->RelativeWarpScoresMatrix() != nullptr);
    EXPECT_EQ(s->CanPlotConsensus(), s->State() >= WorkflowState::ConsensusDone);
    EXPECT_EQ(s->CanPlotRelativeWarps(), s->State() == WorkflowState::RelativeWarpsDone);
  }
}

// A reference read from file is used at unit size: its file's scale changes nothing.
TEST(AnalysisState, LoadedReferenceIsCentredAndScaled) {
  // Loads the gorilla data, sets the PCA option, loads the reference text from a temporary file
  // and runs the consensus; report may be null.
  const auto run = [](const std::string& referenceText, bool pcaAlign, Lines* report) {
    const TempFile reference("reference.lmk", referenceText);
    auto state = std::make_unique<AnalysisState>(report ? report->add() : AddProc());
    state->LoadData(kData + "gorilla.lmk", WorkPump::None());
    state->options.PCAAlignReference = pcaAlign;
    state->LoadReference(reference.path(), WorkPump::None());
    EXPECT_TRUE(state->Consensus(WorkPump::None()));
    return state;
  };
  // The first gorilla as a reference, at its own scale and 1000 times larger and moved.
  AnalysisState data{AddProc()};
  data.LoadData(kData + "gorilla.lmk", WorkPump::None());
  std::ostringstream small, large;
  small << std::setprecision(17) << "LM=8\n";
  large << std::setprecision(17) << "LM=8\n";
  for (int k = 1; k <= 8; ++k) {
    const Tcoords c = (*data.RawData)[0].GetXY(k);
    small << c.x << " " << c.y << "\n";
    // The large reference is 1000 times bigger and moved by (5e4,-3e4); once centred and scaled to
    // unit size, it must give the same alignment as the small one.
    large << 1000 * c.x + 5e4 << " " << 1000 * c.y - 3e4 << "\n";
  }
  const auto a = run(small.str(), false, nullptr);
  const auto b = run(large.str(), false, nullptr);
  EXPECT_NEAR(a->Reference->csize, 1, 1e-12);
  for (int s = 0; s < a->AlignedData->Count(); ++s)
    for (int k = 1; k <= 8; ++k) {
      EXPECT_NEAR((*a->AlignedData)[s].GetXY(k).x, (*b->AlignedData)[s].GetXY(k).x, 1e-12);
      EXPECT_NEAR((*a->AlignedData)[s].GetXY(k).y, (*b->AlignedData)[s].GetXY(k).y, 1e-12);
    }
  // The variances are those of specimens of unit size.
  const Tmatrix variances = LandmarkVariances(*b->AlignedData, *b->Reference);
  for (int k = 1; k <= 8; ++k)
    EXPECT_LT(variances.Getij(k, 3), 0.01);

  // The principal-axes alignment the report announces is done: the axes are uncorrelated.
  Lines report;
  const auto aligned = run(large.str(), true, &report);
  // Sum of x*y over the landmarks of the centred reference; it vanishes only when the principal
  // axes lie on x and y.
  double sxy = 0;
  for (int k = 1; k <= 8; ++k)
    sxy += aligned->Reference->GetXY(k).x * aligned->Reference->GetXY(k).y;
  EXPECT_NEAR(sxy, 0, 1e-12);
  for (const char* line : {"Reference will be aligned to its PCA axes.",
                           "Specimens fitted to the reference read from file (no GPA iterations).",
                           "Reference aligned with its PCA axes."})
    EXPECT_NE(std::find(report.lines.begin(), report.lines.end(), line), report.lines.end())
        << line;
}

// A reference from file and sliders cannot be combined; once sliding is switched off, the same
// state succeeds.
TEST(AnalysisState, SlidingTowardsAReferenceIsRefused) {
  Fixtures f;
  AnalysisState state{AddProc()};
  state.LoadData(f.hexagons.path(), WorkPump::None());
  state.LoadSliders(f.oneSlider.path(), WorkPump::None());
  state.LoadReference(f.hexagons.path(), WorkPump::None());
  EXPECT_EQ(MessageOf([&] { state.Consensus(WorkPump::None()); }),
            "A reference read from file cannot be used with sliding semilandmarks:\n"
            "switch sliding off, or compute the consensus without the reference.");
  state.options.SlideSemilandmarks = false;
  EXPECT_TRUE(state.Consensus(WorkPump::None()));
}

// FormSpace adds log centroid size to the relative warps, and setting alpha to its current value,
// 0, writes nothing.
TEST(AnalysisState, ReportTellsEveryStep) {
  Lines report;
  AnalysisState state(report.add());
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  state.options.FormSpace = true;
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  report.lines.clear();
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  EXPECT_EQ(report.lines.at(0), "@H..... Computing partial warps .....");
  report.lines.clear();
  ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
  EXPECT_EQ(
      std::vector<std::string>(report.lines.begin(), report.lines.begin() + 3),
      (std::vector<std::string>{"@H..... Computing relative warps .....",
                                "Log(centroid size) included in analysis of relative warps.", ""}));
  // Alpha: reported when it changes, and then there is no uniform component.
  report.lines.clear();
  state.SetAlpha(0);
  EXPECT_TRUE(report.lines.empty());
  state.SetAlpha(0.5);
  EXPECT_EQ(report.lines, (std::vector<std::string>{"Alpha set to =  0.50000", " "}));
  EXPECT_EQ(state.options.UniformMethod, UniformOption::None);
}

// Specimens that do not differ, or only by rounding, have no shape variation: the report says
// so once, the partial warps keep their scores (for the saves) but count as noise, there are no
// relative warps, the variances are 0 with no regression, and no number reads NAN.
TEST(AnalysisState, SpecimensWithoutShapeVariationHaveNoRelativeWarps) {
  // Two identical pentagons; the fixture files add four identical specimens and specimens that
  // differ only by rounding.
  const TempFile twins("twins.lmk", "LM=5\n0 0\n4 1\n5 5\n1 6\n-2 3\nID=a\n"
                                    "LM=5\n0 0\n4 1\n5 5\n1 6\n-2 3\nID=b\n");
  for (const std::string& file : {twins.path(), test::FixtureFile("degenerate/four-identical.lmk"),
                                  test::FixtureFile("degenerate/rounding-level.lmk")}) {
    SCOPED_TRACE(file);
    Lines report;
    AnalysisState state(report.add());
    state.LoadData(file, WorkPump::None());
    ASSERT_TRUE(state.Consensus(WorkPump::None()));
    // Before the partial warps, nothing is known about variation, so ShapeVaries answers true.
    EXPECT_TRUE(state.ShapeVaries()) << "nothing is known before the partial warps";
    ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
    EXPECT_FALSE(state.ShapeVaries());
    // The warning must appear exactly once, not for each warp.
    EXPECT_EQ(std::count(report.lines.begin(), report.lines.end(),
                         "@WThe specimens have no shape variation: their partial warp scores are "
                         "rounding"),
              1);
    EXPECT_FALSE(state.CanRelativeWarps());
    EXPECT_EQ(MessageOf([&] { state.RelativeWarps(WorkPump::None()); }),
              "The specimens have no shape variation:\nthere are no relative warps.");
    EXPECT_EQ(state.State(), WorkflowState::PartialWarpsDone);
    EXPECT_FALSE(state.RWScores);
    EXPECT_TRUE(state.CanSaveWeightMatrix());

    std::unique_ptr<TVect> lnBE, lnVar;
    TVarBE values;
    // With ShapeVaries false, ComputeVarBE must report zero log-variances and a closing line
    // instead of dividing by a zero total.
    ComputeVarBE(report.add(), state.Reference->nLM(), *state.BendingEnergies, *state.WeightMatrix,
                 state.ShapeVaries(), lnBE, lnVar, values);
    for (int k = 1; k <= lnVar->n(); ++k)
      EXPECT_EQ(lnVar->geti(k), 0) << "the variance of noise counts as none";
    EXPECT_EQ(report.lines.back(),
              "The specimens have no shape variation: the partial warps have no variance.");
    for (const std::string& line : report.lines)
      EXPECT_EQ(line.find("NAN"), std::string::npos) << line;

    // A new alpha discards the warps: nothing is known again until they are computed anew.
    state.SetAlpha(1);
    EXPECT_TRUE(state.ShapeVaries());
  }
  // Real variation: the gorilla skulls.
  AnalysisState gorilla{AddProc()};
  gorilla.LoadData(kData + "gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(gorilla.Consensus(WorkPump::None()));
  ASSERT_TRUE(gorilla.PartialWarps(WorkPump::None()));
  EXPECT_TRUE(gorilla.ShapeVaries());
  EXPECT_TRUE(gorilla.CanRelativeWarps());
}

// Links and sliders are removed as they were loaded, with two lines in the report; sliders only
// while the consensus has not used them.
TEST(AnalysisState, LinksAndSlidersAreRemovedWithTheirReportLines) {
  Fixtures f;
  Lines report;
  AnalysisState state(report.add());
  state.LoadData(f.hexagons.path(), WorkPump::None());
  EXPECT_FALSE(state.CanRemoveLinks());
  EXPECT_FALSE(state.CanRemoveSliders());
  state.LoadLinks(f.twoLinks.path(), WorkPump::None());
  state.LoadSliders(f.oneSlider.path(), WorkPump::None());
  EXPECT_TRUE(state.CanRemoveLinks());
  EXPECT_TRUE(state.CanRemoveSliders());
  EXPECT_TRUE(state.slidingEnabled());

  report.lines.clear();
  state.RemoveSliders();
  EXPECT_EQ(report.lines, (std::vector<std::string>{
                              "@HSliding semilandmarks definitions removed (read from file: " +
                                  f.oneSlider.path() + ")",
                              "  1 semilandmarks removed"}));
  EXPECT_FALSE(state.Sliders);
  EXPECT_EQ(state.nSliders, 0);
  EXPECT_EQ(state.SlidersFileName, "");
  EXPECT_FALSE(state.slidingEnabled());
  EXPECT_FALSE(state.CanRemoveSliders());
  EXPECT_EQ(MessageOf([&] { state.RemoveSliders(); }), "There are no sliders to remove.");

  // The consensus runs without them; the links stay until they are removed.
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  // With the sliders removed, the consensus keeps no unslid reference.
  EXPECT_FALSE(state.UnslidReference);
  // After the consensus, sliders are locked but links can still be loaded.
  EXPECT_FALSE(state.CanLoadSliders());
  EXPECT_TRUE(state.CanLoadLinks());
  report.lines.clear();
  state.RemoveLinks();
  EXPECT_EQ(report.lines,
            (std::vector<std::string>{"@HLinks removed (read from file: " + f.twoLinks.path() + ")",
                                      "  2 links removed"}));
  EXPECT_FALSE(state.Links);
  EXPECT_EQ(state.nLinks, 0);
  EXPECT_FALSE(state.CanRemoveLinks());
  EXPECT_EQ(MessageOf([&] { state.RemoveLinks(); }), "There are no links to remove.");
  // Links can come back after the consensus; sliders cannot.
  state.LoadLinks(f.twoLinks.path(), WorkPump::None());
  EXPECT_EQ(state.nLinks, 2);
  EXPECT_EQ(MessageOf([&] { state.LoadSliders(f.oneSlider.path(), WorkPump::None()); }),
            "The consensus has used the data of this file:\nload it again to change the sliders");
}

// A selection is refused before any data are loaded, with the wrong length, or with fewer than
// three landmarks; each refusal keeps the snapshot, and after the consensus the selection is
// locked.
TEST(AnalysisState, LandmarkSelectionIsCheckedAndKeptOnFailure) {
  Fixtures f;
  AnalysisState state{AddProc()};
  EXPECT_EQ(MessageOf([&] {
              state.SetLandmarkSelection({true, true, true});
            }),
            "Load a data file before selecting landmarks");
  state.LoadData(f.gorilla, WorkPump::None());
  const std::pair<std::vector<bool>, std::string> cases[] = {
      {{true, true, true}, "The landmark selection has 3 entries but\nthe data have 8 landmarks."},
      {{true, false, false, false, false, false, false, true}, "Select at least three landmarks."},
  };
  for (const auto& [selection, message] : cases) {
    const std::string before = Snapshot(state);
    EXPECT_EQ(MessageOf([&] { state.SetLandmarkSelection(selection); }), message);
    EXPECT_EQ(Snapshot(state), before);
  }
  state.SetLandmarkSelection({true, true, true, false, true, true, true, true});
  EXPECT_EQ(state.nSelectedLandmarks, 7);
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  EXPECT_EQ(MessageOf([&] { state.SetLandmarkSelection(std::vector<bool>(8, true)); }),
            "The consensus has used the data of this file:\nload it again to choose other "
            "landmarks");
}

// The analysis of selected landmarks is that of a data file holding only those landmarks, with
// the landmarks named by their numbers in the whole file.
TEST(AnalysisState, SelectedLandmarksAreAnalysedUnderTheirOwnNumbers) {
  // Landmarks 1 to 5 and 7 of the 8 in the gorilla file.
  const std::vector<int> kept = {1, 2, 3, 4, 5, 7};
  AnalysisState whole{AddProc()};
  whole.LoadData(kData + "gorilla.lmk", WorkPump::None());
  std::ostringstream subset;
  subset << std::setprecision(17);
  // Writes the kept landmarks of every specimen, with the same IDs, at 17 digits so the subset
  // file matches the data exactly.
  for (const auto& specimen : *whole.RawData) {
    subset << "LM=6\n";
    for (int k : kept)
      subset << specimen->GetXY(k).x << " " << specimen->GetXY(k).y << "\n";
    subset << "ID=" << specimen->ID << "\n";
  }
  const TempFile subsetFile("subset.lmk", subset.str());
  AnalysisState expected{AddProc()};
  expected.LoadData(subsetFile.path(), WorkPump::None());
  ASSERT_TRUE(expected.Consensus(WorkPump::None()) && expected.PartialWarps(WorkPump::None()) &&
              expected.RelativeWarps(WorkPump::None()));

  Lines report;
  AnalysisState selected(report.add());
  selected.LoadData(kData + "gorilla.lmk", WorkPump::None());
  selected.LoadLinks(kData + "gorilla-links.tbl", WorkPump::None());
  std::vector<bool> selection(8, false);
  for (int k : kept)
    selection[static_cast<size_t>(k - 1)] = true;
  selected.SetLandmarkSelection(selection);
  ASSERT_TRUE(selected.Consensus(WorkPump::None()) && selected.PartialWarps(WorkPump::None()) &&
              selected.RelativeWarps(WorkPump::None()));
  ASSERT_EQ(selected.Reference->nLM(), 6);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_NEAR(selected.Reference->GetXY(k).x, expected.Reference->GetXY(k).x, 1e-12);
    EXPECT_NEAR(selected.Reference->GetXY(k).y, expected.Reference->GetXY(k).y, 1e-12);
  }
  // Scores are compared in absolute value, since the sign of each relative warp may differ between
  // the two runs.
  for (int j = 1; j <= expected.RWScores->nCols(); ++j)
    EXPECT_NEAR(std::fabs(selected.RWScores->Getij(3, j)),
                std::fabs(expected.RWScores->Getij(3, j)), 1e-9);
  // LandmarkNumbers maps each position in the selection back to its number in the whole file.
  EXPECT_EQ(selected.LandmarkNumbers, kept);

  const auto& lines = report.lines;
  const auto has = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("Landmarks used: 1-5,7 (6 of 8)."));
  // The four links that touch landmark 6 or 8 are dropped from the analysis.
  EXPECT_TRUE(has("4 of 8 links touch landmarks that are not selected and are left out."));
  // The consensus, the variance table and the contributions name landmark 6 of the selection 7.
  const auto consensus = std::find(lines.begin(), lines.end(), "Consensus configuration:");
  ASSERT_NE(consensus, lines.end());
  // The row after the heading that belongs to the sixth selected landmark must carry its file
  // number, 7, not 6.
  EXPECT_EQ((consensus + 8)->substr(0, 4), "  7 ");
  const auto variances =
      std::find(lines.begin(), lines.end(), "@HVariances at each landmark for aligned specimens:");
  ASSERT_NE(variances, lines.end());
  EXPECT_EQ((variances + 7)->substr(0, 6), "    7 ");
  const auto contributions = std::find(lines.begin(), lines.end(), "  LM#       SS");
  ASSERT_NE(contributions, lines.end());
  EXPECT_EQ((contributions + 6)->substr(0, 6), "    7 ");
}

// The only slider row is 4 5 6, so deselecting landmark 6 must block the consensus without
// changing the state.
TEST(AnalysisState, SlidersMustSlideSelectedLandmarks) {
  Fixtures f;
  AnalysisState state{AddProc()};
  state.LoadData(f.hexagons.path(), WorkPump::None());
  state.LoadSliders(f.oneSlider.path(), WorkPump::None()); // 4 5 6
  state.SetLandmarkSelection({true, true, true, true, true, false});
  EXPECT_FALSE(state.CanConsensus());
  const std::string before = Snapshot(state);
  EXPECT_EQ(MessageOf([&] { state.Consensus(WorkPump::None()); }),
            "Sliders row 1 names landmark 6, which is not selected.");
  EXPECT_EQ(Snapshot(state), before);
  state.SetLandmarkSelection({true, true, true, true, true, true});
  EXPECT_TRUE(state.CanConsensus());
}

// Every command that succeeds counts one revision, whatever it changed; a refused or failed
// command counts none. The warp results' revision moves only with the commands that replace or
// free the partial warps.
TEST(AnalysisState, RevisionCountsTheCommandsThatSucceed) {
  // revision and warps hold the values seen after the previous step.
  AnalysisState state{AddProc{}};
  std::uint64_t revision = state.Revision();
  std::uint64_t warps = state.WarpResultsRevision();
  // Checks one step: Revision rises by exactly one when the step counts, and WarpResultsRevision
  // either catches up with it or stays put.
  const auto expectStep = [&](bool counts, bool warpsChange, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(state.Revision(), counts ? revision + 1 : revision);
    if (warpsChange)
      EXPECT_EQ(state.WarpResultsRevision(), state.Revision());
    else
      EXPECT_EQ(state.WarpResultsRevision(), warps);
    revision = state.Revision();
    warps = state.WarpResultsRevision();
  };
  EXPECT_THROW(state.LoadData(kData + "no-such-file.lmk", WorkPump::None()), ElmkException);
  expectStep(false, false, "a failed load");
  EXPECT_THROW(state.LoadLinks(kData + "gorilla-links.tbl", WorkPump::None()), ElmkException);
  expectStep(false, false, "links before data");
  state.LoadData(kData + "gorilla.lmk", WorkPump::None());
  // A data load replaces everything, so the warp results revision moves too.
  expectStep(true, true, "a load");
  state.LoadLinks(kData + "gorilla-links.tbl", WorkPump::None());
  expectStep(true, false, "links");
  EXPECT_THROW(state.RelativeWarps(WorkPump::None()), ElmkException);
  expectStep(false, false, "relative warps refused");
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  expectStep(true, true, "the consensus");
  // With the raw data consumed, Consensus returns false and counts no revision.
  EXPECT_FALSE(state.Consensus(WorkPump::None()));
  expectStep(false, false, "a consensus without raw data");
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  expectStep(true, true, "partial warps");
  ASSERT_TRUE(state.RelativeWarps(WorkPump::None()));
  // Relative warps count as a command but leave the partial warps, so the warp results revision
  // does not move.
  expectStep(true, false, "relative warps");
  state.RemoveLinks();
  expectStep(true, false, "links removed");
  EXPECT_THROW(state.RemoveLinks(), ElmkException);
  expectStep(false, false, "no links to remove");
  EXPECT_THROW(state.SetUniformMethod(static_cast<UniformOption>(1)), ElmkException);
  expectStep(false, false, "an unknown uniform method");
  EXPECT_THROW(state.SetAlpha(std::nan("")), ElmkException);
  expectStep(false, false, "alpha not a number");
  // A new alpha frees the partial warps, so both counters move.
  state.SetAlpha(1);
  expectStep(true, true, "a new alpha frees the warps");
}

} // namespace
} // namespace plexwarp
