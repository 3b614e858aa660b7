/*
 * Builds the inputs of the analysis tests: temporary files, sample file paths under
 * PLEXWARP_FIXTURE_DIR, data sets and sliders matrices read from files or made from coordinate
 * vectors, and a ConsensusRun holding the fields the consensus command fills. File reading uses
 * WorkPump::None() and turns a failed read into a std::runtime_error naming the file.
 * ConsensusRun's constructor records the centroid sizes before Run, which hands its fields to
 * RunConsensusCommand and collects the report lines.
 */
#include "analysis_fixtures.h"
#include "core/progress_gauge.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "core/exception.h"
#include "io/link_reader.h"
#include "io/lmk_reader.h"
#include "io/text_file.h"

namespace plexwarp::test {

// The process id prefix keeps test processes using the same name apart; e.g. "a.lmk" in process
// 123 becomes "<temp>/123-a.lmk". Binary mode writes the text byte for byte, without newline
// translation.
TempFile::TempFile(const std::string& name, const std::string& text)
    : path_((std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name))
                .string()) {
  std::ofstream(path_, std::ios::binary) << text;
}

TempFile::~TempFile() {
  // The error_code overload keeps a missing file or a failed removal from throwing in the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::string FixtureFile(const std::string& relative) {
  return std::string(PLEXWARP_FIXTURE_DIR) + "/" + relative;
}

void LoadMouseOutlines(AnalysisState& state, bool slide) {
  // The data is loaded before the sliders, and the slide option is only set after both, for the
  // consensus to read.
  state.LoadData(FixtureFile("samples/mouse-t2-outline.lmk"), WorkPump::None());
  state.LoadSliders(FixtureFile("samples/mouse-t2-sliders.tbl"), WorkPump::None());
  state.options.SlideSemilandmarks = slide;
}

std::unique_ptr<TdataList> LoadLandmarks(const std::string& fileName) {
  TextFile file = TextFile::Open(fileName);
  auto data = std::make_unique<TdataList>();
  if (!ReadLmkFile(file, *data, WorkPump::None()))
    throw std::runtime_error("cannot read " + fileName);
  return data;
}

std::unique_ptr<Tmatrix> LoadSliders(const std::string& fileName) {
  TextFile file = TextFile::Open(fileName);
  std::unique_ptr<Tmatrix> sliders;
  if (!ReadLinkMatrix(file, sliders, "Sliders", 3, WorkPump::None()))
    throw std::runtime_error("cannot read " + fileName);
  return sliders;
}

std::unique_ptr<TdataList> MakeData(const std::vector<std::vector<double>>& specimens) {
  auto data = std::make_unique<TdataList>();
  for (const auto& coords : specimens) {
    // p rounds down, so an odd trailing value is dropped; landmark k is 1-based and takes indices
    // 2k - 2 and 2k - 1 (k = 1 takes 0 and 1).
    const int p = static_cast<int>(coords.size() / 2);
    auto s = std::make_unique<TSpecimen>(p, 2);
    for (int k = 1; k <= p; ++k)
      s->PutXY(k, {coords[2 * static_cast<size_t>(k) - 2], coords[2 * static_cast<size_t>(k) - 1]});
    // IDs follow the count before Add: Spec-1, Spec-2, and so on.
    s->ID = "Spec-" + std::to_string(data->Count() + 1);
    s->Centroids();
    s->MinMax();
    data->Add(std::move(s));
  }
  return data;
}

std::unique_ptr<Tmatrix> MakeSliders(const std::vector<std::vector<double>>& rows) {
  // Every row needs at least three values; Putij is 1-based, hence the + 1 on both indices.
  auto m = std::make_unique<Tmatrix>("Sliders matrix", Tkind::Rectangular,
                                     static_cast<int>(rows.size()), 3);
  for (size_t i = 0; i < rows.size(); ++i)
    for (size_t j = 0; j < 3; ++j)
      m->Putij(static_cast<int>(i) + 1, static_cast<int>(j) + 1, rows[i][j]);
  return m;
}

ConsensusRun::ConsensusRun(std::unique_ptr<TdataList> data, std::unique_ptr<Tmatrix> sliders)
    : RawData(std::move(data)), Sliders(std::move(sliders)) {
  // TVect is filled 1-based from the 0-based data list, one size per specimen.
  CentroidSizes = std::make_unique<TVect>(RawData->Count());
  for (int i = 1; i <= RawData->Count(); ++i)
    CentroidSizes->Puti(i, (*RawData)[i - 1].csize);
}

bool ConsensusRun::Run(const ConsensusOptions& options, ProgressGauge* gauge) {
  // The members are handed to the command so that it writes its results into this struct.
  const ConsensusFields fields{RawData,           CentroidSizes.get(), Sliders.get(),
                               Reference,         AlignedData,         UnslidReference,
                               UnslidAlignedData, DataRange,           &History};
  return RunConsensusCommand([this](const std::string& s) { Report.push_back(s); }, gauge,
                             WorkPump::None(), options, fields);
}

std::string ConsensusRun::RunError(const ConsensusOptions& options) {
  // Only ElmkException is caught; other exceptions propagate, and a false result from Run without
  // an exception also gives "".
  try {
    Run(options);
  } catch (const ElmkException& e) {
    return e.what();
  }
  return "";
}

} // namespace plexwarp::test
