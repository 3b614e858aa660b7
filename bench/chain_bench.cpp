// The whole chain (load -> consensus -> partial warps -> relative warps, default options) at
// scale, against reading and parsing the same file alone.
//
// The data sets are made from the mouse outlines of the sample data (examples/): every outline is
// resampled by arc length to the wanted number of points, moved, turned, scaled and jittered,
// and written as an LMK file (with a sliders file where the set slides). The program then
// measures, all in one run:
//   - the CPU time of ReadDataFile alone (best of the repetitions),
//   - the CPU time of the chain through AnalysisState, step by step (best of the repetitions),
//   - the batch command on the same files as a child process: its peak resident memory and CPU.
//
//   chain_bench [--cli PATH] [--dir DIR] [--reps N] [--only NAME]
//
// Times are CPU times (the machine is shared); the ratio chain / read is what counts.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "core/exception.h"
#include "core/report_text.h"
#include "io/data_files.h"

namespace plexwarp {
namespace {

struct Point {
  double x, y;
};

struct DataSet {
  std::string name;
  int specimens;
  int landmarks;
  int fixedEvery;  // 0: no sliders; else every fixedEvery-th point is fixed, the rest slide
  int slideIters;  // --slide-max-iters for the sliding sets
  double maxRatio; // 0: recorded only
  double maxRssMb; // 0: recorded only
};

const std::vector<DataSet> kDataSets = {
    {"100000x30", 100000, 30, 0, 0, 4, 600},  {"20000x30", 20000, 30, 0, 0, 3, 150},
    {"200x400-slide", 200, 400, 20, 4, 0, 0}, {"100x1500", 100, 1500, 0, 0, 0, 0},
    {"2000x60", 2000, 60, 0, 0, 0, 0},        {"200x400", 200, 400, 0, 0, 0, 0},
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The outlines of the sample file: 76 closed outlines of 60 points.
std::vector<std::vector<Point>> ReadOutlines(const std::string& fileName) {
  std::ifstream in(fileName);
  std::vector<std::vector<Point>> outlines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("LM=", 0) == 0) {
      outlines.emplace_back();
      continue;
    }
    if (outlines.empty()) continue;
    Point p{};
    const char* b = line.data();
    const char* e = b + line.size();
    auto r = std::from_chars(b, e, p.x);
    while (r.ptr < e && *r.ptr == ' ')
      ++r.ptr;
    if (r.ec == std::errc() && std::from_chars(r.ptr, e, p.y).ec == std::errc())
      outlines.back().push_back(p);
  }
  return outlines;
}

// n points spaced evenly by arc length along the closed outline, from its first point on.
std::vector<Point> Resample(const std::vector<Point>& outline, int n) {
  const size_t m = outline.size();
  std::vector<double> at(m + 1, 0.0);
  for (size_t k = 0; k < m; ++k) {
    const Point& a = outline[k];
    const Point& b = outline[(k + 1) % m];
    at[k + 1] = at[k] + std::hypot(b.x - a.x, b.y - a.y);
  }
  std::vector<Point> out;
  size_t k = 0;
  for (int i = 0; i < n; ++i) {
    const double s = at[m] * i / n;
    while (at[k + 1] < s)
      ++k;
    const double t = at[k + 1] > at[k] ? (s - at[k]) / (at[k + 1] - at[k]) : 0.0;
    const Point& a = outline[k];
    const Point& b = outline[(k + 1) % m];
    out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
  }
  return out;
}

void AppendNumber(std::string& out, double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  out.append(buf, r.ptr);
}

// The data file: specimen i is outline i mod 76, resampled, placed at random and jittered.
void WriteDataFile(const std::string& path, const std::vector<std::vector<Point>>& outlines,
                   const DataSet& set) {
  std::vector<std::vector<Point>> shapes;
  for (const auto& o : outlines)
    shapes.push_back(Resample(o, set.landmarks));
  std::mt19937 rng(12345);
  auto uniform = [&rng] { return (static_cast<double>(rng()) + 0.5) / 4294967296.0; };
  auto gauss = [&] { return std::sqrt(-2 * std::log(uniform())) * std::cos(2 * M_PI * uniform()); };
  std::string text;
  for (int i = 0; i < set.specimens; ++i) {
    const auto& shape = shapes[static_cast<size_t>(i) % shapes.size()];
    const double angle = 0.3 * gauss(), scale = 1 + 0.1 * gauss();
    const double dx = 50 * gauss(), dy = 50 * gauss();
    const double c = scale * std::cos(angle), s = scale * std::sin(angle);
    text += "LM=" + std::to_string(set.landmarks) + "\r\n";
    for (const Point& p : shape) {
      const double x = p.x + 0.8 * gauss(), y = p.y + 0.8 * gauss();
      AppendNumber(text, c * x - s * y + dx);
      text += ' ';
      AppendNumber(text, s * x + c * y + dy);
      text += "\r\n";
    }
  }
  std::ofstream(path, std::ios::binary) << text;
}

// Each semilandmark slides between its two neighbours; every fixedEvery-th point is fixed.
int WriteSlidersFile(const std::string& path, const DataSet& set) {
  const int p = set.landmarks;
  std::string rows;
  int n = 0;
  for (int k = 1; k <= p; ++k) {
    if ((k - 1) % set.fixedEvery == 0) continue;
    rows += std::to_string(k == 1 ? p : k - 1) + " " + std::to_string(k) + " " +
            std::to_string(k % p + 1) + "\r\n";
    ++n;
  }
  std::ofstream(path, std::ios::binary)
      << "\" Semilandmarks of the outline: before, sliding, after\r\n1 " << n << " 3 0\r\n"
      << rows;
  return n;
}

bool Slides(const DataSet& set) {
  return set.fixedEvery > 0;
}

double TimeRead(const std::string& file) {
  std::unique_ptr<TdataList> data;
  int p = 0, n = 0;
  const double t0 = CpuSeconds();
  ReadDataFile(file, data, p, n, plexwarp::WorkPump::None());
  return CpuSeconds() - t0;
}

struct ChainTimes {
  double load = 0, consensus = 0, partial = 0, relative = 0;
  double Total() const { return load + consensus + partial + relative; }
};

ChainTimes TimeChain(const std::string& file, const std::string& sliders, int slideIters) {
  ChainTimes t;
  PlainTextReport report;
  report.Initialize("13.12.2026 00:00:00");
  AnalysisState state(report.AddProcedure());
  double t0 = CpuSeconds();
  auto lap = [&t0](double& into) {
    const double now = CpuSeconds();
    into = now - t0;
    t0 = now;
  };
  state.LoadData(file, WorkPump::None());
  if (!sliders.empty()) {
    try {
      state.LoadSliders(sliders, WorkPump::None());
    } catch (const ElmkException&) {
      // The loading command refuses more than kMaxSliders sliders but keeps the table; the
      // sliding code itself has no such limit, so the benchmark switches sliding on to time
      // the larger sets through the same engine.
      if (state.nSliders <= kMaxSliders) throw;
    }
    state.options.SlideSemilandmarks = true;
    state.options.SlideMaxIters = slideIters;
  }
  lap(t.load);
  if (!state.Consensus(WorkPump::None())) std::cerr << "consensus failed\n";
  lap(t.consensus);
  if (!state.PartialWarps(WorkPump::None())) std::cerr << "partial warps failed\n";
  lap(t.partial);
  if (!state.RelativeWarps(WorkPump::None())) std::cerr << "relative warps failed\n";
  lap(t.relative);
  return t;
}

struct ChildUsage {
  int status = -1;
  double cpu = 0;
  double maxRssMb = 0;
};

// Runs the batch command with its output to /dev/null and reports its CPU time and peak
// resident memory from wait4. The command is started by a small spawner process forked before
// the benchmark allocates anything: a child forked from the big benchmark process would carry
// the benchmark's own resident size into its peak.
class Spawner {
public:
  Spawner() {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(toChild[1]);
      close(fromChild[0]);
      Serve(toChild[0], fromChild[1]);
      _exit(0);
    }
    close(toChild[0]);
    close(fromChild[1]);
    out_ = toChild[1];
    in_ = fromChild[0];
  }
  ~Spawner() {
    if (pid_ <= 0) return;
    close(out_);
    close(in_);
    waitpid(pid_, nullptr, 0);
  }
  Spawner(const Spawner&) = delete;
  Spawner& operator=(const Spawner&) = delete;

  ChildUsage Run(const std::vector<std::string>& args) {
    std::string message;
    for (const std::string& a : args)
      message += a + '\n';
    message += '\n';
    ChildUsage u;
    if (pid_ <= 0 || !WriteAll(out_, message.data(), message.size())) return u;
    if (read(in_, &u, sizeof u) != static_cast<ssize_t>(sizeof u)) return ChildUsage{};
    return u;
  }

private:
  static bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
      const ssize_t w = write(fd, p, n);
      if (w <= 0) return false;
      p += w;
      n -= static_cast<size_t>(w);
    }
    return true;
  }

  static void Serve(int in, int out) {
    std::string pending;
    char buf[4096];
    for (;;) {
      const size_t end = pending.find("\n\n");
      if (end == std::string::npos) {
        const ssize_t got = read(in, buf, sizeof buf);
        if (got <= 0) return;
        pending.append(buf, static_cast<size_t>(got));
        continue;
      }
      std::vector<std::string> args;
      size_t start = 0;
      while (start <= end) {
        const size_t nl = pending.find('\n', start);
        args.push_back(pending.substr(start, nl - start));
        start = nl + 1;
      }
      pending.erase(0, end + 2);
      const ChildUsage u = RunDirect(args);
      if (!WriteAll(out, reinterpret_cast<const char*>(&u), sizeof u)) return;
    }
  }

  static ChildUsage RunDirect(const std::vector<std::string>& args) {
    ChildUsage u;
    const pid_t pid = fork();
    if (pid == 0) {
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(devNull, 1);
      std::vector<char*> argv;
      for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    rusage r{};
    int status = 0;
    if (pid < 0 || wait4(pid, &status, 0, &r) < 0) return u;
    u.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    u.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
            1e-6 * static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
    u.maxRssMb = static_cast<double>(r.ru_maxrss) / 1024.0; // kilobytes on Linux
    return u;
  }

  pid_t pid_ = -1;
  int out_ = -1, in_ = -1;
};

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

void Measure(Spawner& spawner, const DataSet& set, const std::string& dir, const std::string& cli,
             int reps, const std::vector<std::vector<Point>>& outlines) {
  const std::string file = dir + "/" + set.name + ".lmk";
  std::string sliders;
  int nSliders = 0;
  WriteDataFile(file, outlines, set);
  if (Slides(set)) {
    sliders = dir + "/" + set.name + "-sliders.tbl";
    nSliders = WriteSlidersFile(sliders, set);
  }
  double read = 1e300;
  ChainTimes chain;
  chain.load = 1e300;
  for (int r = 0; r < reps; ++r) {
    read = std::min(read, TimeRead(file));
    try {
      const ChainTimes t = TimeChain(file, sliders, set.slideIters);
      if (t.Total() < chain.Total()) chain = t;
    } catch (const std::exception& e) {
      std::cout << set.name << ": the chain stops: " << e.what() << "\n";
      chain = ChainTimes{};
      break;
    }
  }
  std::vector<std::string> args = {cli};
  if (!sliders.empty())
    args.insert(args.end(),
                {"--sliders", sliders, "--slide-max-iters", std::to_string(set.slideIters)});
  args.push_back(file);
  const ChildUsage u = spawner.Run(args);
  const double ratio = chain.Total() / read;
  std::cout << "| " << set.name << " | " << set.specimens << " x " << set.landmarks;
  if (Slides(set)) std::cout << ", " << nSliders << " sliders";
  std::cout << " | " << Fixed(std::filesystem::file_size(file) / 1e6, 1) << " MB | "
            << Fixed(chain.Total() * 1e3, 0) << " (" << Fixed(chain.load * 1e3, 0) << " / "
            << Fixed(chain.consensus * 1e3, 0) << " / " << Fixed(chain.partial * 1e3, 0) << " / "
            << Fixed(chain.relative * 1e3, 0) << ") | " << Fixed(read * 1e3, 0) << " | "
            << Fixed(ratio, 2) << " | " << Fixed(u.maxRssMb, 0) << " MB | " << Fixed(u.cpu * 1e3, 0)
            << " ms, exit " << u.status << " | ";
  if (set.maxRatio > 0)
    std::cout << "ratio <= " << set.maxRatio << ": " << (ratio <= set.maxRatio ? "yes" : "NO")
              << "; RSS < " << set.maxRssMb
              << " MB: " << (u.maxRssMb < set.maxRssMb ? "yes" : "NO");
  else
    std::cout << "recorded";
  std::cout << " |" << std::endl;
}

} // namespace
} // namespace plexwarp

int main(int argc, char** argv) {
  using namespace plexwarp;
  Spawner spawner; // first, while this process is small
  std::string cli =
      (std::filesystem::path(argv[0]).parent_path().parent_path() / "plexwarp-cli").string();
  std::string dir = (std::filesystem::temp_directory_path() / "plexwarp-chain").string();
  std::string only;
  int reps = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--cli") cli = value;
    if (key == "--dir") dir = value;
    if (key == "--reps") reps = std::max(1, std::atoi(value.c_str()));
    if (key == "--only") only = value;
  }
  std::filesystem::create_directories(dir);
  const auto outlines = ReadOutlines(std::string(PLEXWARP_EXAMPLES_DIR) + "/mouse-t2-outline.lmk");
  std::cout << "| data set | size | file | chain CPU ms (load / consensus / partial / relative) | "
               "read CPU ms | chain / read | CLI peak RSS | CLI CPU | target |\n"
               "|---|---|---:|---:|---:|---:|---:|---:|---|"
            << std::endl;
  for (const DataSet& set : kDataSets)
    if (only.empty() || only == set.name) Measure(spawner, set, dir, cli, reps, outlines);
  return 0;
}
