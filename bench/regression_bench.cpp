// The shape regression: one pass over the centred coordinates for each block of permutations of
// the variable. On 2000 specimens of 60 landmarks (120 tangent coordinates) and on the gorilla
// sample (59 specimens of 8 landmarks), each with 9 999 permutations.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/shape_regression.h"

namespace plexwarp {
namespace {

void BM_Regression_2000x60Landmarks_9999(benchmark::State& state) {
  const int n = 2000, k = 120;
  Tmatrix x("x", Tkind::Rectangular, n, k);
  std::vector<double> values(n), consensus(k, 0.0);
  std::mt19937_64 engine(3);
  std::normal_distribution<double> normal(0, 0.01);
  for (int i = 1; i <= n; ++i) {
    values[static_cast<size_t>(i - 1)] = 4 + normal(engine) * 20;
    for (int j = 1; j <= k; ++j)
      x.Putij(i, j, normal(engine) + 0.01 * values[static_cast<size_t>(i - 1)] * (j % 3));
  }
  for (auto _ : state) {
    const ShapeRegression r =
        RegressShape(x, consensus, values, "v", nullptr, {9999, 1}, WorkPump::None());
    benchmark::DoNotOptimize(r.p);
  }
}
BENCHMARK(BM_Regression_2000x60Landmarks_9999)->Unit(benchmark::kMillisecond);

void BM_Regression_Gorilla_9999(benchmark::State& state) {
  AnalysisState analysis(nullptr);
  analysis.LoadData(std::string(PLEXWARP_EXAMPLES_DIR) + "/gorilla.lmk", WorkPump::None());
  analysis.Consensus(WorkPump::None());
  for (auto _ : state)
    benchmark::DoNotOptimize(analysis.Regress({}, false, {9999, 1}, WorkPump::None()).p);
}
BENCHMARK(BM_Regression_Gorilla_9999)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plexwarp

BENCHMARK_MAIN();
