// The numerical kernel against Eigen 3 on the same inputs, in one run. After the usual table the
// program prints the ratio ours / Eigen of every pair.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/SVD>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/matrix.h"
#include "core/vect.h"
#include "numerics/decompositions.h"
#include "numerics/matrix_ops.h"
#include "numerics/qr_triangle.h"
#include "ratio_reporter.h"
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
    plexwarp::MatMultAB(*a, *b, c, plexwarp::WorkPump::None());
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
    plexwarp::EigenSymmetric(n, *s, values, vectors, plexwarp::WorkPump::None());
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

// The thin decomposition: for the wide matrix U is m x m and V n x m, as Eigen's thin U and V.
void BM_SvdDecomposeThin(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const int k = std::min(m, n);
  const auto input = FromEigen(RandomMatrix(m, n, 4));
  std::unique_ptr<Tmatrix> a = FromEigen(RandomMatrix(m, n, 4));
  auto w = std::make_unique<TVect>(k);
  auto v = std::make_unique<Tmatrix>("Right", Tkind::Rectangular, n, k);
  for (auto _ : state) {
    if (a->nCols() != n) a = std::make_unique<Tmatrix>("A", Tkind::Rectangular, m, n);
    input->CopyTo(*a); // the decomposition overwrites its input; the copy is timed too
    plexwarp::SvdDecomposeThin(a, m, n, w, v);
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

// The triangle of a tall QR decomposition, as the relative warps of many specimens need it.
void BM_QrTriangle(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const auto a = FromEigen(RandomMatrix(m, n, 5));
  for (auto _ : state) {
    const std::unique_ptr<Tmatrix> r = plexwarp::QrTriangle(*a, m, n, plexwarp::WorkPump::None());
    benchmark::DoNotOptimize(r->data());
  }
}

void BM_EigenHouseholderQR(benchmark::State& state) {
  const int m = static_cast<int>(state.range(0));
  const int n = static_cast<int>(state.range(1));
  const Eigen::MatrixXd input = RandomMatrix(m, n, 5);
  Eigen::HouseholderQR<Eigen::MatrixXd> qr(m, n);
  for (auto _ : state) {
    qr.compute(input); // R is the upper triangle of matrixQR(); Q stays in factored form
    benchmark::DoNotOptimize(qr.matrixQR().data());
  }
}

BENCHMARK(BM_MatMultAB)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenProduct)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenSymmetric)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenSelfAdjointSolver)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvdDecompose)->Args({4000, 120})->Args({120, 4000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvdDecomposeThin)->Args({120, 4000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenBDCSVD)->Args({4000, 120})->Args({120, 4000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QrTriangle)->Args({100000, 56})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenHouseholderQR)->Args({100000, 56})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  plexwarp::bench::RatioReporter reporter(
      "ours / Eigen (ms)",
      {{"MatMultAB 512x512", "BM_MatMultAB512", "BM_EigenProduct512"},
       {"EigenSymmetric n=1000", "BM_EigenSymmetric1000", "BM_EigenSelfAdjointSolver1000"},
       {"SvdDecompose 4000x120", "BM_SvdDecompose4000/120", "BM_EigenBDCSVD4000/120"},
       {"SvdDecompose 120x4000 (full V)", "BM_SvdDecompose120/4000", "BM_EigenBDCSVD120/4000"},
       {"SvdDecomposeThin 120x4000", "BM_SvdDecomposeThin120/4000", "BM_EigenBDCSVD120/4000"},
       {"QrTriangle 100000x56", "BM_QrTriangle100000/56", "BM_EigenHouseholderQR100000/56"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
