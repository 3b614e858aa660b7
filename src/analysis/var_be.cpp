/*
 * Derives ln bending energy and ln score variance for each partial warp, reports them as a table
 * with the uniform variance, and fits a line of the one on the other. Warp k's x and y scores are
 * read from weight matrix columns 2k - 1 and 2k. The uniform scores, when present, are read from
 * the two columns after the last warp. The state-based overload checks that the state can plot,
 * then passes its reference's landmark count, bending energies and weight matrix to the worker.
 */
#include "analysis/var_be.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysis_state.h"
#include "analysis/report_line.h"
#include "analysis/warp_inputs.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

// Sum over the specimens of the squares of columns j and j + 1 (1-based), about zero.
double PairSumOfSquares(const Tmatrix& W, int j) {
  // Columns are 1-based but rows are raw arrays, so j = 1 reads row[0] and row[1].
  double sum = 0;
  for (int s = 1; s <= W.nRows(); ++s) {
    const double* row = W.Row(s);
    sum += row[j - 1] * row[j - 1] + row[j] * row[j];
  }
  return sum;
}

void SizeVector(std::unique_ptr<TVect>& v, int m) {
  // An existing vector of the right length is reused and overwritten.
  if (!v || v->n() != m) v = std::make_unique<TVect>(m);
}

// The least-squares line of ln variance on ln bending energy; NaN for a slope when the energies
// are all equal.
void Regress(const double* be, const double* var, int m, TVarBE& values) {
  double mx = 0, my = 0;
  for (int k = 0; k < m; ++k) {
    mx += be[k];
    my += var[k];
  }
  mx /= m;
  my /= m;
  double sxy = 0, sxx = 0;
  for (int k = 0; k < m; ++k) {
    // Leaving my out of sxy is exact because the deviations (be[k] - mx) sum to zero. Example: be
    // = {0, 1} and var = {1, 3} give mx = 0.5, my = 2, sxy = 1 and sxx = 0.5, so the slope is 2
    // and the intercept is 1.
    sxy += (be[k] - mx) * var[k];
    sxx += (be[k] - mx) * (be[k] - mx);
  }
  values.RegressionSlope = sxx > 0 ? sxy / sxx : std::numeric_limits<double>::quiet_NaN();
  values.RegressionIntercept = my - values.RegressionSlope * mx;
}

} // namespace

void ComputeVarBE(const AddProc& report, int p, const TVect& bendingEnergies,
                  const Tmatrix& weightMatrix, bool shapeVaries, std::unique_ptr<TVect>& lnBE,
                  std::unique_ptr<TVect>& lnVarPW, TVarBE& values) {
  // p landmarks give p - 3 partial warps; fewer than three landmarks give none rather than a
  // negative count.
  const int m = std::max(p - 3, 0);
  const int n = weightMatrix.nRows();
  // The variances divide by n - 1, which is zero for a single specimen.
  if (n < 2) throw ElmkException("The variances need at least two specimens.");
  RequireAtLeast(bendingEnergies, m);
  RequireAtLeast(weightMatrix, n, 2 * m);
  SizeVector(lnBE, m);
  SizeVector(lnVarPW, m);
  double* be = lnBE->data();
  double* var = lnVarPW->data();
  for (int k = 1; k <= m; ++k) {
    be[k - 1] = std::log(bendingEnergies.data()[k - 1]);
    const double sum = shapeVaries ? PairSumOfSquares(weightMatrix, 2 * k - 1) : 0;
    // A zero sum would have ln = -infinity, so it is entered as 0. Example: n = 5 and sum = 8 give
    // ln 2, about 0.693.
    var[k - 1] = sum > 0 ? std::log(sum / (n - 1)) : 0;
  }
  // Exactly two columns beyond the warps' 2m mean the uniform scores are there.
  const bool uniform = weightMatrix.nCols() == 2 * m + 2;
  ReportLine(report, "@H..... Information for lnVarPW vs. lnBE plot .....");
  if (!shapeVaries) {
    // The logarithms of rounding noise are large negative numbers that mean nothing.
    if (uniform) values.UniformVariance = values.LnUniformVariance = 0;
    values.RegressionSlope = values.RegressionIntercept = std::numeric_limits<double>::quiet_NaN();
    ReportLine(report,
               "The specimens have no shape variation: the partial warps have no variance.");
    return;
  }
  ReportLine(report, Format("%4s %9s %9s", {"i", "lnVarPW", "lnBE"}));
  // Rows run from warp m down to warp 1 and are numbered from 1 upward, so i = 1 is the warp with
  // the largest index.
  for (int k = m; k >= 1; --k)
    ReportLine(report, Format("%4d %9.4f %9.4f", {m - k + 1, var[k - 1], be[k - 1]}));
  if (uniform) {
    const double sum = PairSumOfSquares(weightMatrix, 2 * m + 1);
    values.UniformVariance = sum > 0 ? sum / (n - 1) : 0;
    values.LnUniformVariance = sum > 0 ? std::log(values.UniformVariance) : 0;
    ReportLine(report, Format("Uniform: Variance %9.5f and ln(Variance) %9.5f",
                              {values.UniformVariance, values.LnUniformVariance}));
  }
  Regress(be, var, m, values);
  ReportLine(report, " ");
  if (std::isfinite(values.RegressionSlope))
    ReportLine(report, Format("b = %9.4f", {values.RegressionSlope}));
  else
    ReportLine(report, "b cannot be computed: all partial warps have the same bending energy.");
}

bool ComputeVarBE(const AddProc& report, const AnalysisState& state, std::unique_ptr<TVect>& lnBE,
                  std::unique_ptr<TVect>& lnVarPW, TVarBE& values) {
  if (!state.CanPlotVarBE()) return false;
  ComputeVarBE(report, state.Reference->nLM(), *state.BendingEnergies, *state.WeightMatrix,
               state.ShapeVaries(), lnBE, lnVarPW, values);
  return true;
}

} // namespace plexwarp
