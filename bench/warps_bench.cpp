// The thin-plate spline analyses after the consensus: partial warps (with the uniform component)
// and relative warps, on many specimens of few landmarks and on few specimens of many landmarks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "analysis/partial_warps.h"
#include "analysis/relative_warps.h"
#include "core/data_list.h"
#include "core/specimen.h"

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
    if (!ComputePartialWarps(*data, 0, *reference, L, LInverse, W, E, lambda, U, nullptr,
                             kUniformComplement, NullGauge()))
      throw std::runtime_error("partial warps failed");
  }
  void RelativeWarps() {
    std::unique_ptr<Tmatrix> scores, rpp, affine, right;
    int k = 0;
    if (!ComputeRelativeWarps(nullptr, reference->nLM(), 0, *W, nullptr, *E, *lambda, scores, rpp,
                              affine, right, k, NullGauge()))
      throw std::runtime_error("relative warps failed");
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

} // namespace
} // namespace plexwarp

BENCHMARK_MAIN();
