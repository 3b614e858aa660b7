// What the numbers of the report mean, checked on a control sample: independent normal noise of
// the same size at every coordinate around the gorilla consensus, a sample with no structure at
// all. The manual reads the landmark contributions, the ln variance against ln bending energy
// slope and alpha on this scale; the sample is shipped as examples/gorilla-noise.lmk so that
// users can repeat the comparison.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/var_be.h"
#include "analysis_fixtures.h"

namespace plexwarp::test {
namespace {

const std::string kGorilla = FixtureFile("samples/gorilla.lmk");
const std::string kNoise = FixtureFile("samples/gorilla-noise.lmk");

constexpr unsigned kSeed = 26;
constexpr int kSpecimens = 59; // as many as the gorilla sample
constexpr double kNoiseSd = 0.015;

// Standard normal deviates by the Box-Muller transform of the 32-bit Mersenne twister, whose
// sequence the C++ standard fixes: the same sample on every platform.
class NormalDeviates {
public:
  explicit NormalDeviates(unsigned seed) : engine_(seed) {}
  double next() {
    if (spare_) {
      spare_ = false;
      return second_;
    }
    const double u1 = (engine_() + 1.0) / 4294967297.0; // in (0, 1)
    const double u2 = engine_() / 4294967296.0;
    const double r = std::sqrt(-2 * std::log(u1));
    second_ = r * std::sin(2 * std::numbers::pi * u2);
    spare_ = true;
    return r * std::cos(2 * std::numbers::pi * u2);
  }

private:
  std::mt19937 engine_;
  bool spare_ = false;
  double second_ = 0;
};

struct Analysis {
  std::unique_ptr<AnalysisState> state;
  std::vector<double> ss; // the landmark contributions SS_i / T
  double slope = 0;       // of ln Var against ln BE
};

Analysis Analyse(const std::string& file, double alpha = 0) {
  Analysis run;
  run.state = std::make_unique<AnalysisState>(AddProc{});
  AnalysisState& s = *run.state;
  s.LoadData(file, WorkPump::None());
  s.SetAlpha(alpha);
  EXPECT_TRUE(s.Consensus(WorkPump::None()));
  EXPECT_TRUE(s.PartialWarps(WorkPump::None()));
  EXPECT_TRUE(s.RelativeWarps(WorkPump::None()));
  const Tmatrix& r = *s.RDoublePrimeT;
  double total = 0;
  for (int i = 1; i <= s.nLandmarks; ++i) {
    double sum = 0;
    for (int j = 1; j <= r.nCols(); ++j)
      sum += r.Getij(2 * i - 1, j) * r.Getij(2 * i - 1, j) + r.Getij(2 * i, j) * r.Getij(2 * i, j);
    run.ss.push_back(sum);
    total += sum;
  }
  for (double& v : run.ss)
    v /= total;
  std::unique_ptr<TVect> lnBE, lnVar;
  TVarBE values;
  ComputeVarBE(AddProc{}, s.Reference->nLM(), *s.BendingEnergies, *s.WeightMatrix, s.ShapeVaries(),
               lnBE, lnVar, values);
  run.slope = values.RegressionSlope;
  return run;
}

// The control sample in the LMK layout: the gorilla consensus (unit centroid size) plus
// N(0, kNoiseSd^2) at every coordinate of every specimen.
std::string ControlSampleText() {
  AnalysisState gorilla{AddProc{}};
  gorilla.LoadData(kGorilla, WorkPump::None());
  EXPECT_TRUE(gorilla.Consensus(WorkPump::None()));
  const TSpecimen& mean = *gorilla.Reference;
  NormalDeviates normal(kSeed);
  std::string text;
  char line[80];
  for (int s = 1; s <= kSpecimens; ++s) {
    text += "LM=" + std::to_string(mean.nLM()) + "\n";
    for (int k = 1; k <= mean.nLM(); ++k) {
      const double x = mean.GetXY(k).x + kNoiseSd * normal.next();
      const double y = mean.GetXY(k).y + kNoiseSd * normal.next();
      std::snprintf(line, sizeof line, "%.8f %.8f\n", x, y);
      text += line;
    }
    text += "ID=noise" + std::to_string(s) + "\n";
  }
  return text;
}

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;)
    tokens.push_back(token);
  return tokens;
}

// The shipped sample is the generator's output (to the last printed digit but one, which a
// different libm may round the other way). PLEXWARP_CONTROL_SAMPLE_OUT=FILE writes it anew.
TEST(ControlSample, TheShippedFileIsTheGeneratorsOutput) {
  const std::string generated = ControlSampleText();
  if (const char* out = std::getenv("PLEXWARP_CONTROL_SAMPLE_OUT")) {
    std::ofstream(out, std::ios::binary) << generated;
  }
  std::ifstream in(kNoise, std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto expected = Tokens(generated), actual = Tokens(shipped);
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    char* end = nullptr;
    const double e = std::strtod(expected[i].c_str(), &end);
    if (*end != '\0' || end == expected[i].c_str()) {
      EXPECT_EQ(actual[i], expected[i]);
      continue;
    }
    EXPECT_NEAR(std::strtod(actual[i].c_str(), nullptr), e, 2e-8) << "token " << i;
  }
}

// SS_i is landmark i's share of sum_q E[i,q]^2 lambda_q^(2 + alpha) over the principal warps
// (with alpha = 0 the diagonal of the squared bending energy matrix over its trace) whenever the
// relative warps span every column of the weight matrix: a property of the consensus alone.
std::vector<double> ConsensusShares(const AnalysisState& s) {
  const int p = s.nLandmarks;
  std::vector<double> shares;
  double total = 0;
  for (int i = 1; i <= p; ++i) {
    double sum = 0;
    for (int q = 1; q <= p - 3; ++q)
      sum += s.PrincipalWarps->Getij(i, q) * s.PrincipalWarps->Getij(i, q) *
             std::pow(s.BendingEnergies->geti(q), 2 + s.options.Alpha);
    shares.push_back(sum);
    total += sum;
  }
  for (double& v : shares)
    v /= total;
  return shares;
}

TEST(ControlSample, LandmarkContributionsDescribeTheConsensusNotTheVariation) {
  for (double alpha : {0.0, 1.0, -1.0}) {
    SCOPED_TRACE(alpha);
    const Analysis gorilla = Analyse(kGorilla, alpha), noise = Analyse(kNoise, alpha);
    const std::vector<double> fromGorilla = ConsensusShares(*gorilla.state);
    const std::vector<double> fromNoise = ConsensusShares(*noise.state);
    for (size_t i = 0; i < gorilla.ss.size(); ++i) {
      EXPECT_NEAR(gorilla.ss[i], fromGorilla[i], 1e-9);
      EXPECT_NEAR(noise.ss[i], fromNoise[i], 1e-9);
      // Noise around the same mean shape: nearly the same shares (its consensus differs a
      // little), though nothing varies more at one landmark than at another.
      EXPECT_NEAR(noise.ss[i], gorilla.ss[i], 0.03) << "landmark " << i + 1;
    }
    const auto largest = [](const std::vector<double>& v) {
      return std::max_element(v.begin(), v.end()) - v.begin();
    };
    EXPECT_EQ(largest(noise.ss), largest(gorilla.ss));
  }
}

TEST(ControlSample, SlopeOfIsotropicNoiseIsNearZeroAndTheGorillasLiesBetweenItAndMinusOne) {
  const Analysis noise = Analyse(kNoise), gorilla = Analyse(kGorilla);
  EXPECT_LT(std::fabs(noise.slope), 0.25);
  EXPECT_NEAR(gorilla.slope, -0.6876, 5e-5);
}

// The scores of partial warp k are multiplied by lambda_k^(-alpha/2): alpha = 1 favours the
// large-scale warps (small bending energy), alpha = -1 the local ones, and the slope of
// ln Var against ln BE moves by exactly -alpha. On noise, alpha = 1 makes the variance fall with
// bending energy as that of self-similar variation does (slope -1).
TEST(ControlSample, AlphaWeightsEachWarpByItsBendingEnergyToTheMinusHalfAlpha) {
  const Analysis plain = Analyse(kNoise);
  const AnalysisState& s0 = *plain.state;
  const int m = s0.nLandmarks - 3;
  for (double alpha : {1.0, -1.0, 0.5}) {
    SCOPED_TRACE(alpha);
    const Analysis weighted = Analyse(kNoise, alpha);
    const AnalysisState& s = *weighted.state;
    for (int k = 1; k <= m; ++k) {
      const double factor = std::pow(s0.BendingEnergies->geti(k), -alpha / 2);
      for (int row = 1; row <= s.nSpecimens; ++row)
        for (int c : {2 * k - 1, 2 * k})
          EXPECT_NEAR(s.WeightMatrix->Getij(row, c), factor * s0.WeightMatrix->Getij(row, c),
                      1e-12);
    }
    EXPECT_NEAR(weighted.slope, plain.slope - alpha, 1e-9);
    EXPECT_NEAR(weighted.slope, -alpha, 0.25);
  }
}

// Sliding takes about one degree of freedom per semilandmark: noise around a smooth closed
// outline of p points, s of them sliding, keeps practically all its variation in the first
// 2p - 4 - s relative warps once the semilandmarks have slid, and far from all without.
TEST(ControlSample, EachSemilandmarkCostsAboutOneDegreeOfFreedom) {
  constexpr int p = 20, n = 80;
  const std::vector<int> fixed = {1, 6, 11, 16};
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("plexwarp-ring-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  NormalDeviates normal(kSeed);
  std::ofstream data(dir / "ring.lmk", std::ios::binary);
  char line[80];
  for (int s = 1; s <= n; ++s) {
    data << "LM=" << p << "\n";
    for (int k = 0; k < p; ++k) {
      const double t = 2 * std::numbers::pi * k / p;
      const double x = std::cos(t) * (1 + 0.2 * std::cos(3 * t)) + 0.003 * normal.next();
      const double y = 0.7 * std::sin(t) + 0.003 * normal.next();
      std::snprintf(line, sizeof line, "%.10f %.10f\n", x, y);
      data << line;
    }
  }
  data.close();
  std::ofstream sliders(dir / "ring-sliders.tbl", std::ios::binary);
  sliders << "1 " << p - static_cast<int>(fixed.size()) << " 3 0\n";
  for (int k = 1; k <= p; ++k)
    if (std::find(fixed.begin(), fixed.end(), k) == fixed.end())
      sliders << (k + p - 2) % p + 1 << " " << k << " " << k % p + 1 << "\n";
  sliders.close();

  const int dimensions = 2 * p - 4 - (p - static_cast<int>(fixed.size()));
  const auto shareOfFirst = [&](bool slide) {
    AnalysisState s{AddProc{}};
    s.LoadData((dir / "ring.lmk").string(), WorkPump::None());
    s.LoadSliders((dir / "ring-sliders.tbl").string(), WorkPump::None());
    s.options.SlideSemilandmarks = slide;
    EXPECT_TRUE(s.Consensus(WorkPump::None()));
    EXPECT_TRUE(s.PartialWarps(WorkPump::None()));
    EXPECT_TRUE(s.RelativeWarps(WorkPump::None()));
    double first = 0, all = 0;
    for (int j = 1; j <= s.RWScores->nCols(); ++j)
      for (int i = 1; i <= s.RWScores->nRows(); ++i) {
        const double v = s.RWScores->Getij(i, j) * s.RWScores->Getij(i, j);
        all += v;
        if (j <= dimensions) first += v;
      }
    return first / all;
  };
  EXPECT_GT(shareOfFirst(true), 0.999);
  EXPECT_LT(shareOfFirst(false), 0.9);
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace plexwarp::test
