// The result files at scale: every writer of the batch command's --out on data of the size of
// 2000 specimens × 60 landmarks, as bytes written per second of CPU time. The files go to a
// folder of their own under the system's temporary folder and are removed at the end.
//
//   writers_bench [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data_list.h"
#include "core/matrix.h"
#include "core/number_format.h"
#include "core/point_lists.h"
#include "core/specimen.h"
#include "core/vect.h"
#include "io/matrix_files.h"
#include "io/point_list_files.h"
#include "io/result_writers.h"

namespace plexwarp {
namespace {

constexpr int kSpecimens = 2000;
constexpr int kLandmarks = 60;

// The path is computed once per process and named with its id, so parallel runs do not share
// files; create_directories does nothing if the folder already exists.
std::string Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("plexwarp-writers-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder.string();
}

// Values of every sign and many magnitudes, as the results hold them.
double Value(int i, int j) {
  // The sine gives the sign, and (7i + 3j) mod 9 − 4 gives an exponent from −4 to 4 for
  // non-negative i, j; for i = j = 1 that is 10^−3 · sin 2.0.
  return std::sin(0.7 * i + 1.3 * j) * std::pow(10.0, (i * 7 + j * 3) % 9 - 4);
}

// Rows are labelled "Specimen i" and filled through the 1-based Putij.
std::unique_ptr<Tmatrix> WeightLike(int rows, int cols) {
  auto m = std::make_unique<Tmatrix>("Weight matrix", Tkind::Rectangular, rows, cols);
  m->RowLabs = std::make_unique<TLabels>();
  for (int i = 1; i <= rows; ++i) {
    m->RowLabs->push_back("Specimen " + std::to_string(i));
    for (int j = 1; j <= cols; ++j)
      m->Putij(i, j, Value(i, j));
  }
  return m;
}

// Each specimen gets an ID and 60 points at a tenth of Value, with x and y taking the indices in
// swapped order.
std::unique_ptr<TdataList> AlignedLike() {
  auto data = std::make_unique<TdataList>();
  data->Reserve(kSpecimens);
  for (int k = 1; k <= kSpecimens; ++k) {
    auto s = std::make_unique<TSpecimen>(kLandmarks, 2);
    s->ID = "Specimen " + std::to_string(k);
    for (int i = 1; i <= kLandmarks; ++i)
      s->PutXY(i, {0.1 * Value(k, i), 0.1 * Value(i, k)});
    data->Add(std::move(s));
  }
  return data;
}

// Bytes per iteration come from the last file written, so the figure holds only while every
// iteration writes a file of the same size.
void Count(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
}

// Tmatrix::save in the three layouts, with both decimal characters (range(1): 0 ".", 1 ",").
void BM_MatrixFile(benchmark::State& state, const char* extension) {
  // 2000 rows by 2·60 − 4 = 116 columns, saved to the same path on every iteration.
  const auto m = WeightLike(kSpecimens, 2 * kLandmarks - 4);
  // The decimal character is global, so it is saved here and restored after the loop, so that
  // later benchmarks see the previous setting; a nonzero range(0) selects ','.
  const char saved = DecimalChar();
  SetDecimalChar(state.range(0) ? ',' : '.');
  const std::string path = Folder() + "/weight_matrix" + extension;
  for (auto _ : state)
    SaveMatrix(*m, path);
  SetDecimalChar(saved);
  Count(state, path);
}

void BM_AlignedFile(benchmark::State& state, const char* extension) {
  const auto data = AlignedLike();
  TVect sizes(kSpecimens);
  // One size per specimen, from 1.01 up to 21.0.
  for (int k = 1; k <= kSpecimens; ++k)
    sizes.Puti(k, 1 + 0.01 * k);
  const std::string path = Folder() + "/aligned" + extension;
  for (auto _ : state)
    WriteAlignedSpecimens(*data, &sizes, true, path, "1.75", "scale", "projection");
  Count(state, path);
}

void BM_VectorFile(benchmark::State& state) {
  TVect v(200000);
  for (int i = 1; i <= v.n(); ++i)
    v.Puti(i, Value(i, 3));
  const std::string path = Folder() + "/vector.tbl";
  for (auto _ : state)
    SaveVector(v, path, state.range(0), 8);
  Count(state, path);
}

void BM_PointListFile(benchmark::State& state) {
  Txy points(200000);
  for (int i = 1; i <= points.n(); ++i)
    points.PutXY(i, {Value(i, 1), Value(1, i)});
  const std::string path = Folder() + "/points.lmk";
  for (auto _ : state)
    SavePoints(points, path, "points");
  Count(state, path);
}

void BM_ConsensusFile(benchmark::State& state) {
  TSpecimen consensus(100000, 2);
  for (int i = 1; i <= consensus.nLM(); ++i)
    consensus.PutXY(i, {Value(i, 2), Value(2, i)});
  const std::string path = Folder() + "/consensus.lmk";
  for (auto _ : state)
    WriteConsensus(consensus, path, "1.75");
  Count(state, path);
}

// Each capture passes the extension as the extra argument, and Arg(0) and Arg(1) run it with both
// decimal characters, giving six matrix runs.
BENCHMARK_CAPTURE(BM_MatrixFile, tbl, ".tbl")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatrixFile, csv, ".csv")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MatrixFile, m, ".m")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlignedFile, lmk, ".lmk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlignedFile, tbl, ".tbl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlignedFile, m, ".m")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorFile)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointListFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsensusFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plexwarp

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Arguments the library did not consume end the run before any benchmark.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Folder() recreates the folder if needed, and remove_all then deletes it together with every
  // file written.
  std::filesystem::remove_all(plexwarp::Folder());
  return 0;
}
