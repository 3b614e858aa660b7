#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "analysis/analysis_state.h"
#include "core/exception.h"
#include "core/test_support.h"

namespace plexwarp {
namespace {

using test::Lines;
using test::MessageOf;

const std::string kData = std::string(PLEXWARP_FIXTURE_DIR) + "/samples/";

// A small file in the temporary folder, removed with the object.
class TempFile {
public:
  TempFile(const std::string& name, const std::string& text)
      : path_(std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

private:
  std::filesystem::path path_;
};

TEST(AnalysisState, WorkflowStatesAndAlphaInvalidation) {
  Lines report;
  AnalysisState state(report.add());
  EXPECT_EQ(state.State(), WorkflowState::Empty);
  state.LoadData(kData + "gorilla.lmk");
  EXPECT_EQ(state.State(), WorkflowState::Loaded);
  EXPECT_EQ(report.lines[0], "@HData file: " + kData + "gorilla.lmk");
  EXPECT_EQ(report.lines[1], "There are 59 specimens");
  EXPECT_EQ(state.SpecimenLabels[0], "female1");
  EXPECT_EQ(state.nSelectedLandmarks, 8);
  ASSERT_TRUE(state.Consensus());
  EXPECT_EQ(state.State(), WorkflowState::ConsensusDone);
  EXPECT_FALSE(state.RawData);
  EXPECT_FALSE(state.Consensus()); // the raw data are gone: a new load is needed
  ASSERT_TRUE(state.PartialWarps());
  EXPECT_EQ(state.nWeightColumns, 2 * 8 - 4);
  ASSERT_TRUE(state.JustUniformMatrix());
  ASSERT_TRUE(state.RelativeWarps());
  EXPECT_EQ(state.State(), WorkflowState::RelativeWarpsDone);
  ASSERT_TRUE(state.RelativeWarpScoresMatrix()->RowLabs);

  report.lines.clear();
  state.SetAlpha(1);
  EXPECT_EQ(report.lines, (std::vector<std::string>{"Alpha set to =  1.00000", " "}));
  EXPECT_EQ(state.State(), WorkflowState::ConsensusDone);
  EXPECT_FALSE(state.LInverse);
  EXPECT_FALSE(state.RWScores);
  // With alpha other than 0 there is no uniform component.
  ASSERT_TRUE(state.PartialWarps());
  EXPECT_EQ(state.nWeightColumns, 2 * 8 - 6);
  EXPECT_FALSE(state.JustUniformMatrix());
  EXPECT_EQ(state.BendingEnergyMatrix()->comment, "Bending energy matrix");
}

TEST(AnalysisState, OptionsWithSideEffects) {
  AnalysisState state{AddProc()};
  EXPECT_EQ(state.options.SlideMaxIters, 10);
  EXPECT_EQ(state.options.UniformMethod, 3);
  state.SetUniformMethod(2);
  EXPECT_TRUE(state.options.PCAAlignReference);
}

TEST(AnalysisState, PartialWarpsNeedTheConsensus) {
  AnalysisState state{AddProc()};
  state.LoadData(kData + "gorilla.lmk");
  EXPECT_EQ(MessageOf([&] { state.PartialWarps(); }),
            "The partial warps need the aligned specimens:\ncompute the consensus first");
  EXPECT_EQ(MessageOf([&] { state.RelativeWarps(); }),
            "The relative warps need the partial warps:\ncompute them first");
}

TEST(AnalysisState, FailedLoadsLeaveTheStateAsItWas) {
  AnalysisState state{AddProc()};
  state.LoadData(kData + "gorilla.lmk");
  state.LoadLinks(kData + "gorilla-links.tbl");
  EXPECT_EQ(state.nLinks, 8);
  const TempFile one("one.lmk", "LM=3\n1 2\n3 4\n5 7\n");
  const TempFile bigLink("bad-links.tbl", "1 1 2 0\n1 9\n");
  const TempFile sliders256("sliders.tbl", [] {
    std::string text = "1 256 3 0\n";
    for (int i = 0; i < 256; ++i)
      text += "1 2 3\n";
    return text;
  }());
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { state.LoadData(one.path()); }, "Need at least two specimens"},
      {[&] { state.LoadLinks(bigLink.path()); },
       "Links file: landmark 9 in row 1 is not one of the\n8 landmarks of the data"},
      {[&] { state.LoadReference(kData + "mouse-t2-outline.lmk"); },
       "The reference has 60 landmarks but\nthe specimens have 8."},
  };
  for (const auto& [f, message] : cases) {
    EXPECT_EQ(MessageOf(f), message);
    EXPECT_EQ(state.nSpecimens, 59);
    EXPECT_EQ(state.nLinks, 8);
    EXPECT_EQ(state.State(), WorkflowState::Loaded);
  }
  // Too many sliders stay loaded, but sliding stays off.
  EXPECT_EQ(MessageOf([&] { state.LoadSliders(sliders256.path()); }),
            "Too many sliders (256). Max = 255");
  EXPECT_EQ(state.nSliders, 256);
  EXPECT_FALSE(state.options.SlideSemilandmarks);
  // A new data load removes links and sliders.
  state.LoadData(kData + "gorilla.lmk");
  EXPECT_EQ(state.nLinks, 0);
  EXPECT_EQ(state.nSliders, 0);
}

TEST(AnalysisState, LabelsAndScaleFactors) {
  const TempFile file("labels.lmk", "LM=3\n0 0\n2 0\n0 2\nID=my  fish 1\nSCALE=2\n"
                                    "LM=3\n0 0\n1 0\n0 1\nIMAGE=pic 1.jpg\n"
                                    "LM=3\n0 0\n1 0\n0 1\nID=x\n");
  AnalysisState state{AddProc()};
  state.LoadData(file.path());
  EXPECT_EQ(state.SpecimenLabels, (std::vector<std::string>{"my_fish_1", "1", "x"}));
  // The scale factor multiplies the configuration before its size is kept.
  EXPECT_DOUBLE_EQ(state.CentroidSizes->geti(1), 2 * std::sqrt(16.0 / 3));
  EXPECT_DOUBLE_EQ((*state.RawData)[0].GetXY(2).x, 4);
  EXPECT_EQ(state.CentroidSizeMatrix()->RowLabs->at(0), "my_fish_1");
}

} // namespace
} // namespace plexwarp
