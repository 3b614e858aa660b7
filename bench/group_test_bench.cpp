// The two-group test: the eigen decomposition of the pooled coordinates once, then one pass over
// the smaller group's scores per permutation. On 2000 specimens of 60 tangent coordinates with
// 999 permutations, and on the gorilla sample (59 specimens, 16 coordinates) with 9 999.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/group_test.h"

namespace plexwarp {
namespace {

// n specimens of k coordinates: two groups whose means differ a little in every coordinate.
void TwoGroups(int n, int k, Tmatrix& x, Grouping& grouping) {
  std::mt19937_64 engine(3);
  std::normal_distribution<double> normal(0, 0.01);
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) {
    names.push_back(i % 2 ? "a" : "b");
    for (int j = 1; j <= k; ++j)
      x.Putij(i, j, normal(engine) + (i % 2 ? 0.001 * std::sin(j) : 0));
  }
  grouping = GroupingOfNames(names, names);
}

void BM_TwoGroupTest_2000x60_999(benchmark::State& state) {
  Tmatrix x("x", Tkind::Rectangular, 2000, 60);
  Grouping grouping;
  TwoGroups(2000, 60, x, grouping);
  for (auto _ : state) {
    const GroupTestResult r = TwoGroupTest(x, grouping, 0, 1, {999, 1}, WorkPump::None());
    benchmark::DoNotOptimize(r.pT2);
  }
}
BENCHMARK(BM_TwoGroupTest_2000x60_999)->Unit(benchmark::kMillisecond);

void BM_TwoGroupTest_Gorilla_9999(benchmark::State& state) {
  AnalysisState analysis(nullptr);
  analysis.LoadData(std::string(PLEXWARP_EXAMPLES_DIR) + "/gorilla.lmk", WorkPump::None());
  analysis.GroupsFromIdentifiers({});
  analysis.Consensus(WorkPump::None());
  const Tmatrix x = TangentCoordinates(*analysis.AlignedData);
  for (auto _ : state) {
    const GroupTestResult r = TwoGroupTest(x, analysis.Groups, 0, 1, {9999, 1}, WorkPump::None());
    benchmark::DoNotOptimize(r.pT2);
  }
}
BENCHMARK(BM_TwoGroupTest_Gorilla_9999)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plexwarp

BENCHMARK_MAIN();
