// The whole analysis on arbitrary input: a data file (LMK or TBL) and the option values of the
// Options menu go through the analysis state from the load to the relative warps. Every command
// either succeeds with finite numbers in every result, or is refused with a message; a crash, a
// hang, a NaN or an infinity is a fault.
//
// Input layout: three option bytes, then the bytes of the data file.
//   byte 0: bit 0 TBL (else LMK), bit 1 scaling (unit centroid size, else cos rho), bits 2-3
//           projection (value mod 3), bit 4 principal axes, bit 5 flip 180, bit 6 Boas
//           alignment, bit 7 Procrustes form space
//   byte 1: bits 0-1 uniform method (none, Bookstein96, complement, regression), bits 2-4 alpha,
//           bit 5 Boas size of the fixed landmarks, bit 6 sliding by minimum d2 (else minimum
//           bending energy), bit 7 recursive sliding
//   byte 2: the sliders: landmark j (2 <= j < p) slides between j - 1 and j + 1 when bit j mod 8
//           is set; 0 loads no sliders
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/analysis_state.h"
#include "core/exception.h"
#include "core/work_pump.h"

using namespace plexwarp;

namespace {

// A folder of this process for the files the state reads, removed when the process ends.
class ScratchFolder {
public:
  ScratchFolder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "plexwarp-fuzz-chain-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

const std::filesystem::path& WorkDir() {
  static const ScratchFolder folder;
  return folder.path();
}

std::string WriteFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = (WorkDir() / name).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) std::abort();
  return path;
}

// A fault the fuzzer must report: says what was wrong, then stops with a crash.
[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "fuzz_chain: %s\n", what.c_str());
  std::abort();
}

void CheckFinite(const std::string& what, const double* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i]))
      Fault(what + ": element " + std::to_string(i + 1) + " is " + std::to_string(values[i]));
}

void Check(const std::string& what, const TVect* v) {
  if (v) CheckFinite(what, v->data(), static_cast<std::size_t>(v->n()));
}

void Check(const std::string& what, const Tmatrix* m) {
  if (m) CheckFinite(what, m->data(), m->storageSize());
}

void Check(const std::string& what, const TSpecimen* s) {
  if (!s) return;
  for (int i = 1; i <= s->nLM(); ++i)
    for (int j = 1; j <= s->nDims(); ++j) {
      const double value[] = {s->getXY3(i, j)};
      CheckFinite(what + " landmark " + std::to_string(i), value, 1);
    }
  const double size[] = {s->csize};
  CheckFinite(what + " centroid size", size, 1);
}

void Check(const std::string& what, const TdataList* list) {
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i)
    Check(what + " specimen " + std::to_string(i + 1), &(*list)[i]);
}

// Every number the state holds after a command.
void CheckState(const AnalysisState& s) {
  Check("RawData", s.RawData.get());
  Check("CentroidSizes", s.CentroidSizes.get());
  Check("LogCentroidSizes", s.LogCentroidSizes.get());
  Check("Reference", s.Reference.get());
  Check("AlignedData", s.AlignedData.get());
  Check("UnslidReference", s.UnslidReference.get());
  Check("UnslidAlignedData", s.UnslidAlignedData.get());
  const double range[] = {s.DataRange.xMin, s.DataRange.yMax, s.DataRange.xMax, s.DataRange.yMin};
  CheckFinite("DataRange", range, 4);
  Check("LMatrix", s.LMatrix.get());
  Check("LInverse", s.LInverse.get());
  Check("PrincipalWarps", s.PrincipalWarps.get());
  Check("BendingEnergies", s.BendingEnergies.get());
  Check("WeightMatrix", s.WeightMatrix.get());
  Check("UniformMatrix", s.UniformMatrix.get());
  Check("RWScores", s.RWScores.get());
  Check("RDoublePrimeT", s.RDoublePrimeT.get());
  Check("AffineR", s.AffineR.get());
  Check("RWRightVectors", s.RWRightVectors.get());
  Check("CentroidSizeMatrix", s.CentroidSizeMatrix().get());
  Check("BendingEnergyMatrix", s.BendingEnergyMatrix().get());
  Check("JustUniformMatrix", s.JustUniformMatrix().get());
  Check("RelativeWarpScoresMatrix", s.RelativeWarpScoresMatrix().get());
}

// The sliders byte as a sliders table: "before sliding after" rows.
std::string SlidersTable(std::uint8_t mask, int landmarks) {
  std::string rows;
  int count = 0;
  for (int j = 2; j < landmarks; ++j)
    if (mask & (1u << (j % 8))) {
      rows += std::to_string(j - 1) + " " + std::to_string(j) + " " + std::to_string(j + 1) + "\n";
      ++count;
    }
  if (count == 0) return "";
  return "\"sliders\n1 " + std::to_string(count) + " 3 0\n" + rows;
}

constexpr double kAlphas[] = {0, 1, -1, 0.5, -0.5, 2, -2, 3};
constexpr UniformOption kUniformMethods[] = {UniformOption::None, UniformOption::Bookstein96,
                                             UniformOption::Complement, UniformOption::Regression};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::uint8_t general = data[0], warps = data[1], sliders = data[2];

  // The report lines are formatted as in a real run, and then dropped.
  AnalysisState state([](const std::string&) {});
  // A command that fails must say why, through an exception: the engine shows nothing itself.
  const auto run = [&](const char* command, auto&& body) {
    bool ok = false;
    try {
      ok = body();
    } catch (const ElmkException& e) {
      if (std::string(e.what()).empty()) Fault(std::string(command) + " raised an empty message");
      return false;
    }
    if (!ok) Fault(std::string(command) + " failed without a message");
    CheckState(state);
    return ok;
  };

  const std::string dataFile =
      WriteFile((general & 1) ? "data.tbl" : "data.lmk", data + 3, size - 3);
  if (!run("LoadData", [&] {
        state.LoadData(dataFile, WorkPump::None());
        return true;
      }))
    return 0;

  AnalysisOptions& o = state.options;
  o.ScaleMethod = ((general >> 1) & 1) ? ScaleOption::UnitSize : ScaleOption::CosRho;
  o.ProjectionMethod = Choices<ProjectionOption>()[((general >> 2) & 3) % 3].value;
  o.PCAAlignReference = (general >> 4) & 1;
  o.Flip180 = (general >> 5) & 1;
  o.Alignment = ((general >> 6) & 1) ? AlignmentOption::Boas : AlignmentOption::Procrustes;
  o.FormSpace = (general >> 7) & 1;
  o.BoasSize =
      ((warps >> 5) & 1) ? BoasSizeOption::CsOfFixedLandmarks : BoasSizeOption::CsBeforeSliding;
  o.SlideMethod = ((warps >> 6) & 1) ? SlideOption::MinD2 : SlideOption::MinBendingEnergy;
  o.SlideRecursive = (warps >> 7) & 1;
  state.SetUniformMethod(kUniformMethods[warps & 3]);
  state.SetAlpha(kAlphas[(warps >> 2) & 7]);

  const std::string table = SlidersTable(sliders, state.nLandmarks);
  if (!table.empty()) {
    const std::string slidersFile =
        WriteFile("sliders.tbl", reinterpret_cast<const std::uint8_t*>(table.data()), table.size());
    if (!run("LoadSliders", [&] {
          state.LoadSliders(slidersFile, WorkPump::None());
          return true;
        }))
      return 0;
  }

  if (run("Consensus", [&] { return state.Consensus(WorkPump::None()); }) &&
      run("PartialWarps", [&] { return state.PartialWarps(WorkPump::None()); }))
    run("RelativeWarps", [&] { return state.RelativeWarps(WorkPump::None()); });
  return 0;
}
