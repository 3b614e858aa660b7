#pragma once
// Keeps the best time per iteration of every benchmark (over --benchmark_repetitions) and prints
// the pairs "ours against a yardstick" side by side at the end, by wall-clock and by CPU time:
// on a shared machine the CPU time is the steadier of the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace plexwarp::bench {

struct RatioPair {
  const char* label;
  std::string ours; // benchmark name with its arguments, e.g. "BM_MatMultAB512"
  std::string yardstick;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
  RatioReporter(const char* heading, std::vector<RatioPair> pairs)
      : heading_(heading), pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      Best& best = best_[run.run_name.function_name + run.run_name.args];
      best.wall = std::min(best.wall, run.GetAdjustedRealTime());
      best.cpu = std::min(best.cpu, run.GetAdjustedCPUTime());
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-30s %10s %10s %7s %10s %10s %7s\n", heading_, "ours wall", "other wall",
                "ratio", "ours CPU", "other CPU", "ratio");
    for (const RatioPair& pair : pairs_)
      Print(pair);
  }

private:
  struct Best {
    double wall = std::numeric_limits<double>::infinity();
    double cpu = std::numeric_limits<double>::infinity();
  };
  void Print(const RatioPair& pair) const {
    const auto o = best_.find(pair.ours);
    const auto e = best_.find(pair.yardstick);
    if (o == best_.end() || e == best_.end()) return;
    const Best& a = o->second;
    const Best& b = e->second;
    std::printf("%-30s %10.2f %10.2f %7.2f %10.2f %10.2f %7.2f\n", pair.label, a.wall, b.wall,
                a.wall / b.wall, a.cpu, b.cpu, a.cpu / b.cpu);
  }
  const char* heading_;
  std::vector<RatioPair> pairs_;
  std::map<std::string, Best> best_;
};

} // namespace plexwarp::bench
