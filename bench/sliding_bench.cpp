// The minimum bending energy step (literal operator against the fast form) and one GPA pass
// against a plain sweep over the same coordinates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/consensus.h"
#include "analysis/slide_operators.h"

namespace plexwarp {
namespace {

constexpr int kSpecimens = 100; // per measured iteration of the step
constexpr int kP = 400;         // landmarks
constexpr int kFixedEvery = 20; // 20 fixed landmarks, 380 semilandmarks

// Deterministic pseudo-random source: the same seed always yields the same sequence, so every run
// measures identical coordinates.
class Lcg {
public:
  explicit Lcg(unsigned seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // With a 32-bit unsigned, state_ >> 8 keeps the top 24 bits (0 to 16777215), and dividing by
    // 8388608 gives 0 to just under 2, so the result lies in [-1, 1).
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

private:
  unsigned state_;
};

// p points on a noisy ellipse, normalized.
std::unique_ptr<TSpecimen> Outline(int p, unsigned seed) {
  Lcg rnd(seed);
  auto s = std::make_unique<TSpecimen>(p, 2);
  for (int k = 1; k <= p; ++k) {
    // The angle jitter is at most 0.2/p either way, a small fraction of the 2π/p spacing, so
    // points keep their order around the outline; y is squashed to 0.6 of x.
    const double angle = 2 * M_PI * (k - 1) / p + 0.2 / p * rnd.Next();
    const double radius = 10 + 0.3 * rnd.Next();
    s->PutXY(k, {radius * std::cos(angle), 0.6 * radius * std::sin(angle)});
  }
  s->Normalize();
  return s;
}

std::vector<SliderRow> OutlineSliders(int p) {
  std::vector<SliderRow> rows;
  for (int k = 1; k <= p; ++k)
    if ((k - 1) % kFixedEvery != 0) rows.push_back({k - 1, k, k % p + 1});
  return rows;
}

struct StepData {
  // Members initialize in declaration order, so reference must stay above bigL, which is built
  // from it. The specimens use seeds 100 and up, apart from the reference's seed 1.
  std::unique_ptr<TSpecimen> reference = Outline(kP, 1);
  std::unique_ptr<Tmatrix> bigL = BuildBigL(*reference, plexwarp::WorkPump::None());
  std::vector<SliderRow> rows = OutlineSliders(kP);
  std::vector<std::unique_ptr<TSpecimen>> specimens;
  StepData() {
    for (int i = 0; i < kSpecimens; ++i)
      specimens.push_back(Outline(kP, 100 + i));
  }
  // Interleaved displacement from the reference: x of landmark k goes to 1-based slot 2k-1 and y
  // to 2k, 800 entries in all.
  TVect Difference(const TSpecimen& x) const {
    TVect d(2 * kP);
    for (int k = 1; k <= kP; ++k) {
      d.Puti(2 * k - 1, x.GetXY(k).x - reference->GetXY(k).x);
      d.Puti(2 * k, x.GetXY(k).y - reference->GetXY(k).y);
    }
    return d;
  }
};

// Built on the first call, before the timed loop, and shared by both step benchmarks.
const StepData& Step() {
  static const StepData data;
  return data;
}

void BM_MinBendingEnergyStepLiteral(benchmark::State& state) {
  const StepData& data = Step();
  for (auto _ : state)
    for (const auto& x : data.specimens) {
      const auto U = ChordTangents(*x, data.rows);
      const auto M = MinBendingEnergyOperator(*U, *data.bigL, plexwarp::WorkPump::None());
      const TVect D = data.Difference(*x);
      TVect step(2 * kP);
      for (int r = 1; r <= 2 * kP; ++r) {
        // Row gives row r with 0-based columns, matching D.data(), so the inner loop is the dense
        // product M·D.
        const double* row = M->Row(r);
        double acc = 0;
        for (int c = 0; c < 2 * kP; ++c)
          acc += row[c] * D.data()[c];
        step.Puti(r, acc);
      }
      benchmark::DoNotOptimize(step.data());
    }
  state.counters["specimens"] = kSpecimens;
}
// Exactly one iteration, so one pass over the 100 specimens is the whole sample.
BENCHMARK(BM_MinBendingEnergyStepLiteral)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MinBendingEnergyStepFast(benchmark::State& state) {
  const StepData& data = Step();
  for (auto _ : state)
    for (const auto& x : data.specimens) {
      // Same step from the same tangents, rows, L and difference, with no operator returned to
      // multiply by.
      const TVect step =
          MinBendingEnergyStep(ChordTangentList(*x, data.rows), data.rows, *data.bigL,
                               data.Difference(*x), plexwarp::WorkPump::None());
      benchmark::DoNotOptimize(step.data());
    }
  state.counters["specimens"] = kSpecimens;
}
BENCHMARK(BM_MinBendingEnergyStepFast)->Unit(benchmark::kMillisecond);

// One GPA pass over N = 20000 specimens of p = 30 landmarks, against a sweep that reads every
// coordinate once and adds it to the mean.
constexpr int kGpaSpecimens = 20000;
constexpr int kGpaP = 30;

// raw holds 20000 outlines seeded from 1000 upward; aligned is preallocated to receive the pass's
// output, one specimen each.
struct PassData {
  TdataList raw;
  TdataList aligned;
  std::unique_ptr<TSpecimen> reference = Outline(kGpaP, 7);
  TSpecimen mean{kGpaP, 2};
  PassData() {
    for (int i = 0; i < kGpaSpecimens; ++i) {
      raw.Add(Outline(kGpaP, 1000 + i));
      aligned.Add(std::make_unique<TSpecimen>(kGpaP, 2));
    }
  }
};

PassData& Pass() {
  static PassData data;
  return data;
}

void BM_GpaPass(benchmark::State& state) {
  PassData& data = Pass();
  for (auto _ : state) {
    // Both pass benchmarks share this mean, so each iteration resets it first.
    data.mean.clear();
    GpaPass(data.raw, data.aligned, *data.reference, true, data.mean, plexwarp::WorkPump::None());
    benchmark::DoNotOptimize(data.mean.xy()->data());
  }
}
BENCHMARK(BM_GpaPass)->Unit(benchmark::kMillisecond);

void BM_PlainSweep(benchmark::State& state) {
  PassData& data = Pass();
  for (auto _ : state) {
    data.mean.clear();
    // Direct pointers into the coordinate storage, 0-based over the kGpaP landmarks, keep the
    // sweep to plain loads and adds.
    Tcoords* sum = data.mean.xy()->data();
    for (const auto& s : data.raw) {
      const Tcoords* p = s->xy()->data();
      for (int j = 0; j < kGpaP; ++j) {
        sum[j].x += p[j].x;
        sum[j].y += p[j].y;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainSweep)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace plexwarp

BENCHMARK_MAIN();
