// The thin-plate spline analyses after the consensus: partial warps (with the uniform component)
// and relative warps, on many specimens of few landmarks and on few specimens of many landmarks.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <cmath>
#include <memory>
#include <numbers>

#include "analysis/kernel_u.h"
#include "analysis/l_matrix.h"
#include "analysis/partial_warps.h"
#include "analysis/relative_warps.h"
#include "core/data_list.h"
#include "core/progress_gauge.h"
#include "core/specimen.h"
#include "numerics/decompositions.h"
#include "ratio_reporter.h"

namespace plexwarp {
namespace {

// Landmarks around a wobbly outline: distinct and far from co-linear.
std::unique_ptr<TSpecimen> Outline(int p) {
  auto s = std::make_unique<TSpecimen>(p, 2);
  for (int i = 1; i <= p; ++i) {
    const double t = 2 * std::numbers::pi * i / p;
    const double r = 1 + 0.2 * std::sin(5 * t) + 0.05 * std::cos(11 * t);
    s->PutXY(i, {r * std::cos(t), 0.7 * r * std::sin(t)});
  }
  return s;
}

// Aligned specimens: the reference with small smooth deformations.
std::unique_ptr<TdataList> Aligned(const TSpecimen& reference, int n) {
  auto data = std::make_unique<TdataList>();
  data->Reserve(n);
  unsigned state = 7;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  };
  for (int s = 0; s < n; ++s) {
    auto specimen = std::make_unique<TSpecimen>(reference.nLM(), 2);
    const double a = 0.05 * next(), b = 0.05 * next(), c = 0.02 * next();
    for (int i = 1; i <= reference.nLM(); ++i) {
      const Tcoords p = reference.GetXY(i);
      specimen->PutXY(i, {p.x + a * p.y + c * std::sin(3 * p.y) + 0.002 * next(),
                          p.y + b * p.x + c * std::cos(2 * p.x) + 0.002 * next()});
    }
    data->Add(std::move(specimen));
  }
  return data;
}

struct Chain {
  std::unique_ptr<TSpecimen> reference;
  std::unique_ptr<TdataList> data;
  std::unique_ptr<Tmatrix> L, LInverse, W, E, U;
  std::unique_ptr<TVect> lambda;

  Chain(int n, int p) : reference(Outline(p)), data(Aligned(*reference, n)) {}
  void PartialWarps() {
    ComputePartialWarps(*data, 0, *reference, L, LInverse, W, E, lambda, U, nullptr,
                        plexwarp::UniformOption::Complement, NullGauge(),
                        plexwarp::WorkPump::None());
  }
  void RelativeWarps() {
    std::unique_ptr<Tmatrix> scores, rpp, affine, right;
    int k = 0;
    ComputeRelativeWarps(nullptr, reference->nLM(), 0, *W, nullptr, *E, *lambda, scores, rpp,
                         affine, right, k, NullGauge(), plexwarp::WorkPump::None());
    benchmark::DoNotOptimize(scores->data());
  }
};

void BM_PartialWarps(benchmark::State& state) {
  Chain chain(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state)
    chain.PartialWarps();
}

void BM_RelativeWarps(benchmark::State& state) {
  Chain chain(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  chain.PartialWarps();
  for (auto _ : state)
    chain.RelativeWarps();
}

BENCHMARK(BM_PartialWarps)
    ->Args({100000, 30})
    ->Args({100, 300})
    ->Args({100, 1500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_RelativeWarps)
    ->Args({100000, 30})
    ->Args({100, 300})
    ->Args({100, 1500})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The spline of one reference, the three O(p³) steps of the partial warps: the L matrix (built and
// LU-decomposed), its inverse, and the eigen decomposition of the bending-energy block.
void BM_SplineSteps(benchmark::State& state) {
  const int p = static_cast<int>(state.range(0));
  const auto reference = Outline(p);
  std::unique_ptr<Tmatrix> L, LInverse;
  std::unique_ptr<TiVect> index;
  Tmatrix E("E", Tkind::Rectangular, p, p);
  TVect lambda(p);
  for (auto _ : state) {
    BuildLMatrix(*reference, L, index);
    InvertLMatrix(p, *L, LInverse, *index, plexwarp::WorkPump::None());
    EigenSymmetric(p, *LInverse, lambda, E, plexwarp::WorkPump::None());
    benchmark::DoNotOptimize(E.data());
  }
}

// Eigen 3 doing the same: L filled from the same landmarks, PartialPivLU, its inverse, and
// SelfAdjointEigenSolver with eigenvectors on the leading p × p block of the inverse.
void BM_EigenSplineSteps(benchmark::State& state) {
  const int p = static_cast<int>(state.range(0));
  const auto reference = Outline(p);
  const int n = p + 3;
  for (auto _ : state) {
    Eigen::MatrixXd L = Eigen::MatrixXd::Zero(n, n);
    for (int i = 0; i < p; ++i) {
      const Tcoords a = reference->GetXY(i + 1);
      for (int j = i + 1; j < p; ++j) {
        const Tcoords b = reference->GetXY(j + 1);
        const double dx = a.x - b.x, dy = a.y - b.y;
        L(i, j) = L(j, i) = KernelUOfSquared(dx * dx + dy * dy);
      }
      L(i, p) = L(p, i) = 1;
      L(i, p + 1) = L(p + 1, i) = a.x;
      L(i, p + 2) = L(p + 2, i) = a.y;
    }
    const Eigen::PartialPivLU<Eigen::MatrixXd> lu(L);
    const Eigen::MatrixXd inverse = lu.inverse();
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(inverse.topLeftCorner(p, p));
    benchmark::DoNotOptimize(solver.eigenvectors().data());
  }
}

BENCHMARK(BM_SplineSteps)->Arg(400)->Arg(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenSplineSteps)->Arg(400)->Arg(1500)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plexwarp

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  plexwarp::bench::RatioReporter reporter(
      "partial warps: ours / Eigen (ms)",
      {{"L, inverse, eigen p=400", "BM_SplineSteps400", "BM_EigenSplineSteps400"},
       {"L, inverse, eigen p=1500", "BM_SplineSteps1500", "BM_EigenSplineSteps1500"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
