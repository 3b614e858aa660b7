#pragma once
// Helpers of the analysis tests: the sample data, and one run of the consensus command with the
// analysis-state fields it fills.
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/consensus_command.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/progress_gauge.h"
#include "core/vect.h"

namespace plexwarp::test {

// A small file in the temporary folder, removed with the object.
class TempFile {
public:
  TempFile(const std::string& name, const std::string& text);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  std::string path() const { return path_; }

private:
  std::string path_;
};

std::string FixtureFile(const std::string& relative);

// The mouse vertebra outlines with their sliders file loaded (60 points, 54 of them
// semilandmarks), sliding as `slide` says, before the consensus.
void LoadMouseOutlines(AnalysisState& state, bool slide);

// Four slightly different hexagons of six landmarks.
inline const std::vector<std::vector<double>> kHexagons = {
    {10, 0, 5, 9, -5, 9, -10, 0, -5, -9, 5, -9},
    {11, 1, 4, 10, -6, 8, -9, 0, -4, -10, 6, -8},
    {9, -1, 6, 8, -4, 10, -11, 1, -6, -8, 4, -9},
    {12, 0, 5, 10, -5, 8, -10, -1, -5, -9, 6, -10}};

// The specimens of an LMK file, with their centroids and sizes as the loader leaves them.
std::unique_ptr<TdataList> LoadLandmarks(const std::string& fileName);

// A sliders TBL file, read as the sliders command reads it.
std::unique_ptr<Tmatrix> LoadSliders(const std::string& fileName);

// A data set from coordinates: one vector (x1, y1, x2, y2, ...) per specimen.
std::unique_ptr<TdataList> MakeData(const std::vector<std::vector<double>>& specimens);

// A sliders matrix from rows (before, sliding, after).
std::unique_ptr<Tmatrix> MakeSliders(const std::vector<std::vector<double>>& rows);

// Records what a routine does with the progress gauge: every call in order, the positions, and
// whether it is shown now.
struct RecordingGauge : ProgressGauge {
  std::vector<std::string> calls;
  std::vector<int> positions;
  bool shown = false;
  void show() override {
    calls.push_back("show");
    shown = true;
  }
  void setPosition(int percent) override {
    calls.push_back(std::to_string(percent));
    positions.push_back(percent);
  }
  void hide() override {
    calls.push_back("hide");
    shown = false;
  }
};

// The analysis-state fields of one consensus command.
struct ConsensusRun {
  std::unique_ptr<TdataList> RawData;
  std::unique_ptr<TVect> CentroidSizes;
  std::unique_ptr<Tmatrix> Sliders;
  std::unique_ptr<TSpecimen> Reference;
  std::unique_ptr<TdataList> AlignedData;
  std::unique_ptr<TSpecimen> UnslidReference;
  std::unique_ptr<TdataList> UnslidAlignedData;
  TDataRange DataRange;
  GpaHistory History;
  std::vector<std::string> Report;

  // Takes the data and records the centroid sizes as the data-loading command does.
  explicit ConsensusRun(std::unique_ptr<TdataList> data,
                        std::unique_ptr<Tmatrix> sliders = nullptr);
  bool Run(const ConsensusOptions& options, ProgressGauge* gauge = nullptr);
  // The message of the ElmkException Run raises, "" when it raises none.
  std::string RunError(const ConsensusOptions& options);
};

} // namespace plexwarp::test
