/*
 * Checks ComputeVarBE, which pairs each partial warp's log bending energy with the log variance of
 * its scores, reports the pairs as a table and fits the slope between them. Small weight matrices
 * with chosen sums of squares make every logarithm exact. The last test runs the whole analysis
 * state on a sample file and compares the results with stored reference numbers. Results go to the
 * caller's vectors and TVarBE. The tests show the slope kept when the state is not ready and the
 * uniform variance kept when W has no uniform columns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/analysis_state.h"
#include "analysis/var_be.h"
#include "core/test_support.h"
#include "support/json_reader.h"

namespace plexwarp {
namespace {

using test::Lines;
using test::MessageOf;

// Weight matrix of two specimens whose pooled sums of squares per warp are the given values.
std::unique_ptr<Tmatrix> Weights(const std::vector<double>& sums, int nColumns) {
  auto W = std::make_unique<Tmatrix>("W", Tkind::Rectangular, 2, nColumns);
  // Only row 1 gets a value, at column 2k + 1 for warp k. With row 2 zero, each warp's pair of
  // columns then has a sum of squares equal to sums[k].
  for (size_t k = 0; k < sums.size(); ++k)
    W->Putij(1, static_cast<int>(2 * k + 1), std::sqrt(sums[k]));
  return W;
}

struct VarBERun {
  std::unique_ptr<TVect> lnBE, lnVar;
  TVarBE values;
  Lines report;
  void Run(int p, const std::vector<double>& energies, const Tmatrix& W, bool shapeVaries = true) {
    TVect lambda(static_cast<int>(energies.size()));
    for (size_t k = 0; k < energies.size(); ++k)
      lambda.Puti(static_cast<int>(k + 1), energies[k]);
    ComputeVarBE(report.add(), p, lambda, W, shapeVaries, lnBE, lnVar, values);
  }
};

TEST(VarBE, TableAndSlope) {
  VarBERun run;
  run.values.UniformVariance = 5;
  // p = 6 gives three partial warps, so the trailing zero energies go unused. The points (lnBE,
  // lnVar) are (1, -1), (2, -3) and (3, -5), a slope of -2 and an intercept of 1; the table lists
  // them from the largest energy down.
  run.Run(6, {std::exp(1.0), std::exp(2.0), std::exp(3.0), 0, 0, 0},
          *Weights({std::exp(-1.0), std::exp(-3.0), std::exp(-5.0)}, 6));
  EXPECT_EQ(run.report.lines,
            (std::vector<std::string>{"@H..... Information for lnVarPW vs. lnBE plot .....",
                                      "   i   lnVarPW      lnBE", "   1   -5.0000    3.0000",
                                      "   2   -3.0000    2.0000", "   3   -1.0000    1.0000", " ",
                                      "b =   -2.0000"}));
  EXPECT_NEAR(run.values.RegressionSlope, -2, 1e-14);
  EXPECT_NEAR(run.values.RegressionIntercept, 1, 1e-14);
  EXPECT_EQ(run.values.UniformVariance, 5) << "no uniform columns: the value stays";
  ASSERT_EQ(run.lnBE->n(), 3);
  EXPECT_NEAR(run.lnVar->geti(2), -3, 1e-14);
}

TEST(VarBE, UniformVarianceAndZeroSums) {
  // Sums of 0.5, 0 and 0.25 for the three warps, and uniform columns 7 and 8 holding 0.3 and 0.4,
  // whose squares add to 0.25.
  auto W = Weights({0.5, 0, 0.25}, 8);
  W->Putij(1, 7, 0.3);
  W->Putij(1, 8, 0.4);
  VarBERun run;
  run.Run(6, {3, 2, 1}, *W);
  EXPECT_EQ(run.lnVar->geti(2), 0) << "no variance gives 0, not -inf";
  EXPECT_EQ(run.report.lines[5], "Uniform: Variance   0.25000 and ln(Variance)  -1.38629");
  EXPECT_DOUBLE_EQ(run.values.LnUniformVariance, std::log(0.25));

  W->Putij(1, 7, 0);
  W->Putij(1, 8, 0);
  VarBERun none;
  none.values.UniformVariance = 5;
  none.Run(6, {3, 2, 1}, *W);
  // With no uniform variance, the log is printed as 0 and the earlier value of 5 is overwritten.
  EXPECT_EQ(none.report.lines[5], "Uniform: Variance   0.00000 and ln(Variance)   0.00000");
  EXPECT_EQ(none.values.UniformVariance, 0);
}

TEST(VarBE, UndefinedSlopeAndTooFewSpecimens) {
  VarBERun one; // one partial warp: no spread of ln BE
  // p = 4 leaves one warp, a single point, so no slope can be fitted and it is left as NaN.
  one.Run(4, {2}, *Weights({0.5}, 2));
  EXPECT_EQ(one.report.lines.back(),
            "b cannot be computed: all partial warps have the same bending energy.");
  EXPECT_TRUE(std::isnan(one.values.RegressionSlope));

  // A W of one row is rejected with a message.
  auto single = std::make_unique<Tmatrix>("W", Tkind::Rectangular, 1, 2);
  VarBERun run;
  EXPECT_EQ(MessageOf([&] { run.Run(4, {2}, *single); }),
            "The variances need at least two specimens.");
}

// Scores of rounding noise: their logarithms (about -146 here) would be read as variances. They
// count as none, and the report says why instead of the table and the slope.
TEST(VarBE, SpecimensWithoutShapeVariation) {
  auto W = Weights({1e-64, 4e-64, 9e-64}, 8);
  W->Putij(1, 7, 1e-32);
  VarBERun run;
  run.values.UniformVariance = 5;
  // With shapeVaries false, every log variance and the uniform variance read 0 while the energies
  // are still kept.
  run.Run(6, {3, 2, 1}, *W, false);
  EXPECT_EQ(run.report.lines,
            (std::vector<std::string>{
                "@H..... Information for lnVarPW vs. lnBE plot .....",
                "The specimens have no shape variation: the partial warps have no variance."}));
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(run.lnVar->geti(k), 0);
  EXPECT_NEAR(run.lnBE->geti(1), std::log(3.0), 1e-15) << "the energies are real";
  EXPECT_EQ(run.values.UniformVariance, 0);
  EXPECT_TRUE(std::isnan(run.values.RegressionSlope));
}

// The analysis state's numbers, as the variance window, its pictures and the batch files take
// them: the whole chain's expected ln BE, ln Var and slope of the gorilla skulls. Before the
// partial warps there is nothing to compute, and nothing is written.
TEST(VarBE, FromTheAnalysisState) {
  const test::JsonValue expected = test::JsonValue::ReadFile(std::string(PLEXWARP_FIXTURE_DIR) +
                                                             "/reference/gorilla-default.json");
  AnalysisState state{AddProc{}};
  VarBERun run;
  run.values.RegressionSlope = 7;
  // compute returns whether anything was written. It captures state and run by reference, so each
  // call sees the latest stage.
  const auto compute = [&] {
    return ComputeVarBE(run.report.add(), state, run.lnBE, run.lnVar, run.values);
  };
  EXPECT_FALSE(compute());
  state.LoadData(std::string(PLEXWARP_FIXTURE_DIR) + "/samples/gorilla.lmk", WorkPump::None());
  ASSERT_TRUE(state.Consensus(WorkPump::None()));
  EXPECT_FALSE(compute());
  EXPECT_FALSE(run.lnBE || run.lnVar);
  EXPECT_TRUE(run.report.lines.empty());
  EXPECT_EQ(run.values.RegressionSlope, 7);

  // Once the partial warps exist, each value must match the reference to 1e-9 of its own size.
  ASSERT_TRUE(state.PartialWarps(WorkPump::None()));
  ASSERT_TRUE(compute());
  const std::vector<double> lnBE = expected["ln_be"].Vector(),
                            lnVar = expected["ln_var_pw"].Vector();
  ASSERT_EQ(run.lnBE->n(), static_cast<int>(lnBE.size()));
  ASSERT_EQ(run.lnVar->n(), static_cast<int>(lnVar.size()));
  for (int k = 1; k <= run.lnBE->n(); ++k) {
    EXPECT_NEAR(run.lnBE->geti(k), lnBE[k - 1], 1e-9 * std::fabs(lnBE[k - 1])) << k;
    EXPECT_NEAR(run.lnVar->geti(k), lnVar[k - 1], 1e-9 * std::fabs(lnVar[k - 1])) << k;
  }
  const double slope = expected["ln_slope"].Number();
  EXPECT_NEAR(run.values.RegressionSlope, slope, 1e-9 * std::fabs(slope));
  EXPECT_EQ(run.report.lines.front(), "@H..... Information for lnVarPW vs. lnBE plot .....");
  // rfind from position 0 only tests whether the last line begins with "b = ".
  EXPECT_EQ(run.report.lines.back().rfind("b = ", 0), 0u) << run.report.lines.back();
}

} // namespace
} // namespace plexwarp
