// The numerical kernel against Eigen 3 on the same inputs, in one run. After the usual table the
// program prints the ratio ours / Eigen of every pair.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/SVD>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/matrix.h"
#include "core/vect.h"
#include "numerics/decompositions.h"
#include "numerics/matrix_ops.h"
// The same random inputs as the tests.
#include "../tests/numerics/numerics_test_support.h"

namespace {

using plexwarp::Tkind;
using plexwarp::Tmatrix;
using plexwarp::TVect;
using plexwarp::testing::FromEigen;
using plexwarp::testing::RandomMatrix;
using plexwarp::testing::RandomSymmetric;

void BM_MatMultAB(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto a = FromEigen(RandomMatrix(n, n, 1));
  const auto b = FromEigen(RandomMatrix(n, n, 2));
  std::unique_ptr<Tmatrix> c;
  for (auto _ : state) {
    plexwarp::MatMultAB(*a, *b, c);
    benchmark::DoNotOptimize(c->data());
  }
}

void BM_EigenProduct(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Eigen::MatrixXd a = RandomMatrix(n, n, 1);
  const Eigen::MatrixXd b = RandomMatrix(n, n, 2);
  Eigen::MatrixXd c(n, n);
  for (auto _ : state) {
    c.noalias() = a * b;
    benchmark::DoNotOptimize(c.data());
  }
}

void BM_EigenSymmetric(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto s = FromEigen(RandomSymmetric(n, 3));
  TVect values(n);
  Tmatrix vectors("vectors", Tkind::Rectangular, n, n);
  for (auto _ : state) {
    plexwarp::EigenSymmetric(n, *s, values, vectors);
    benchmark::DoNotOptimize(vectors.data());
  }
}

void BM_EigenSelfAdjointSolver(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Eigen::MatrixXd s = RandomSymmetric(n, 3);
  for (auto _ : state) {
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(s);
    benchmark::DoNotOptimize(solver.eigenvectors().data());
  }
}

// The caller's matrices are reused from one decomposition to the next, as Eigen reuses its
// own: V is n x n (4000 x 4000 for the wide case), and creating it anew would time the page
// faults of 128 MB rather than the decomposition.
void BM_SvdDecompose(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const auto input = FromEigen(RandomMatrix(m, n, 4));
  std::unique_ptr<Tmatrix> a = FromEigen(RandomMatrix(m, n, 4));
  auto w = std::make_unique<TVect>(n);
  auto v = std::make_unique<Tmatrix>("Right", Tkind::Rectangular, n, n);
  for (auto _ : state) {
    input->CopyTo(*a); // the decomposition overwrites its input; the copy is timed too
    plexwarp::SvdDecompose(a, m, n, w, v);
    benchmark::DoNotOptimize(v->data());
  }
}

void BM_EigenBDCSVD(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const Eigen::MatrixXd input = RandomMatrix(m, n, 4);
  Eigen::BDCSVD<Eigen::MatrixXd> svd(m, n, Eigen::ComputeThinU | Eigen::ComputeThinV);
  for (auto _ : state) {
    svd.compute(input, Eigen::ComputeThinU | Eigen::ComputeThinV);
    benchmark::DoNotOptimize(svd.matrixV().data());
  }
}

BENCHMARK(BM_MatMultAB)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenProduct)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenSymmetric)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenSelfAdjointSolver)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvdDecompose)->Args({4000, 120})->Args({120, 4000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenBDCSVD)->Args({4000, 120})->Args({120, 4000})->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run and prints the pairs side by side at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s %12s %8s\n", "ours / Eigen", "ours (ms)", "Eigen (ms)", "ratio");
    Pair("MatMultAB 512x512", "BM_MatMultAB/512", "BM_EigenProduct/512");
    Pair("EigenSymmetric n=1000", "BM_EigenSymmetric/1000", "BM_EigenSelfAdjointSolver/1000");
    Pair("SvdDecompose 4000x120", "BM_SvdDecompose/4000/120", "BM_EigenBDCSVD/4000/120");
    Pair("SvdDecompose 120x4000", "BM_SvdDecompose/120/4000", "BM_EigenBDCSVD/120/4000");
  }

private:
  void Pair(const char* label, const std::string& ours, const std::string& eigen) const {
    const auto o = times_.find(ours);
    const auto e = times_.find(eigen);
    if (o == times_.end() || e == times_.end()) return;
    std::printf("%-28s %12.2f %12.2f %8.2f\n", label, o->second, e->second, o->second / e->second);
  }
  std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
