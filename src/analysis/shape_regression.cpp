/*
 * Regresses shape on one variable after centring both the coordinates and the variable within
 * strata, which are either all specimens or each group. RegressShape fills a ShapeRegression with
 * coefficients, percent explained, Goodall F, scores and residuals, and optionally a permutation
 * p-value counted by CountAtLeast. Its members then feed the prediction, matrix and report
 * functions. CorrectedForVariable rebuilds the same strata from the stored groupOf, so it centres
 * exactly as the regression did before removing the variable's effect from other per-specimen
 * rows.
 */
#include "analysis/shape_regression.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "analysis/permutation.h"
#include "analysis/report_line.h"
#include "analysis/statistic_text.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

// The permutations summed together in one pass over the rows.
constexpr int kBlock = 8;

// Near-ties count as reaching the observed value. For example, with observed 100, anything from
// 99.99999999 up counts.
bool AtLeast(double permuted, double observed) {
  return permuted >= observed - 1e-10 * std::abs(observed);
}

// F from the explained sum of squares.
double GoodallF(double explained, double total, double residualDf) {
  // A residual at or below zero means the fit explains all the variation, or rounding pushed it
  // past that; F is then infinite instead of a division by zero or a negative value.
  const double residual = total - explained;
  return residual > 0 ? residualDf * explained / residual : std::numeric_limits<double>::infinity();
}

// The specimens of each stratum the permutations deal the values out within: all specimens, or
// each group's.
std::vector<std::vector<int>> Strata(int n, const Grouping* groups) {
  // Without groups there is one stratum holding every specimen in data order.
  if (!groups) {
    std::vector<int> all(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      all[static_cast<size_t>(i)] = i;
    return {all};
  }
  std::vector<std::vector<int>> strata;
  for (int g = 0; g < groups->nGroups(); ++g)
    strata.push_back(groups->Members(g));
  return strata;
}

// The rows (n x k) and the values centred within the strata into x (row-major) and v, and the
// mean row of all.
void CentreWithinStrata(const Tmatrix& rows, const std::vector<double>& values,
                        const std::vector<std::vector<int>>& strata, std::vector<double>& x,
                        std::vector<double>& v, std::vector<double>& grandMean) {
  const int n = rows.nRows();
  const auto kk = static_cast<size_t>(rows.nCols());
  x.assign(static_cast<size_t>(n) * kk, 0.0);
  v.assign(static_cast<size_t>(n), 0.0);
  grandMean.assign(kk, 0.0);
  // A stratum with no members adds nothing: its sums stay zero and no row is written.
  for (const std::vector<int>& stratum : strata) {
    std::vector<double> mean(kk, 0.0);
    double meanV = 0;
    for (int i : stratum) {
      const double* row = rows.Row(i + 1);
      for (size_t j = 0; j < kk; ++j)
        mean[j] += row[j];
      meanV += values[static_cast<size_t>(i)];
    }
    const double count = static_cast<double>(stratum.size());
    for (size_t j = 0; j < kk; ++j) {
      // Each stratum's sums are divided by n before they become stratum means. When the strata
      // cover each specimen once, grandMean therefore ends as the mean over all n specimens.
      grandMean[j] += mean[j] / n;
      mean[j] /= count;
    }
    meanV /= count;
    for (int i : stratum) {
      const double* row = rows.Row(i + 1);
      for (size_t j = 0; j < kk; ++j)
        x[static_cast<size_t>(i) * kk + j] = row[j] - mean[j];
      v[static_cast<size_t>(i)] = values[static_cast<size_t>(i)] - meanV;
    }
  }
}

// Counts the permutations whose explained sum of squares reaches the observed one. x (n x k,
// row-major) and v are centred (within the strata).
//
// The sums X' v of a block of kBlock permutations are taken kPanel columns at a time: the columns
// are copied into panels of n rows of kPanel (the last one padded with zeros), so that the inner
// loop reads both the panel and the permuted values in order and keeps its kBlock x kPanel sums
// in registers.
int CountAtLeast(const std::vector<double>& x, int k, const std::vector<double>& v,
                 const std::vector<std::vector<int>>& strata, double observed,
                 const GroupTestOptions& options, const WorkPump& pump,
                 const ProgressSpan& progress) {
  constexpr size_t kPanel = 4;
  const auto n = v.size();
  const auto kk = static_cast<size_t>(k);
  // This is ceil(k/4). For example, k = 10 gives 3 panels, and the last holds columns 8 and 9 plus
  // two zero columns.
  const size_t panels = (kk + kPanel - 1) / kPanel;
  std::vector<double> panel(panels * n * kPanel, 0.0);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < kk; ++j)
      panel[((j / kPanel) * n + i) * kPanel + j % kPanel] = x[i * kk + j];

  PermutationSource source(options.seed);
  // Each stratum's order is shuffled in place, so every permutation starts from the previous one's
  // order, while strata stays the fixed list of places.
  std::vector<std::vector<int>> orders = strata;
  // permuted[i * kBlock + b]: the value specimen i gets in permutation b of the block.
  std::vector<double> permuted(kBlock * n, 0.0);
  int atLeast = 0;
  PermutationProgress steps(pump, progress, options.permutations);
  for (int done = 0; done < options.permutations; done += kBlock) {
    // The last block may be partial. For example, 100 permutations give 12 blocks of 8 and a final
    // block of 4.
    const int block = std::min(kBlock, options.permutations - done);
    for (int b = 0; b < block; ++b)
      for (size_t s = 0; s < strata.size(); ++s) {
        source.Shuffle(orders[s]);
        for (size_t r = 0; r < strata[s].size(); ++r)
          permuted[static_cast<size_t>(strata[s][r]) * kBlock + static_cast<size_t>(b)] =
              v[static_cast<size_t>(orders[s][r])];
      }
    double ss[kBlock] = {};
    for (size_t q = 0; q < panels; ++q) {
      double sums[kBlock][kPanel] = {};
      const double* column = &panel[q * n * kPanel];
      for (size_t i = 0; i < n; ++i) {
        const double* row = column + i * kPanel;
        const double* w = &permuted[i * kBlock];
        // All kBlock lanes are summed even in a partial block. Lanes at or beyond block hold zeros
        // or an earlier block's values and are skipped when counting.
        for (size_t b = 0; b < kBlock; ++b)
          for (size_t c = 0; c < kPanel; ++c)
            sums[b][c] += w[b] * row[c];
      }
      for (size_t b = 0; b < kBlock; ++b)
        for (size_t c = 0; c < kPanel; ++c)
          ss[b] += sums[b][c] * sums[b][c];
    }
    for (int b = 0; b < block; ++b)
      atLeast += AtLeast(ss[b], observed);
    // Progress is reported with the running count of permutations done.
    steps.Step(done + block);
  }
  return atLeast;
}

} // namespace

std::vector<double> ShapeRegression::PredictedCoordinates(double value) const {
  std::vector<double> x(consensus.size());
  for (size_t j = 0; j < x.size(); ++j)
    x[j] = consensus[j] + coefficients[j] * (value - mean);
  return x;
}

TSpecimen ShapeRegression::PredictedConfiguration(double value) const {
  const std::vector<double> x = PredictedCoordinates(value);
  TSpecimen s(nLandmarks(), 2);
  for (int k = 1; k <= nLandmarks(); ++k)
    s.PutXY(k, {x[static_cast<size_t>(2 * k - 2)], x[static_cast<size_t>(2 * k - 1)]});
  s.Centroids();
  return s;
}

double ShapeRegression::Slope() const {
  double s = 0;
  for (double b : coefficients)
    s += b * b;
  // This is the Euclidean length of the coefficient vector.
  return std::sqrt(s);
}

double ShapeRegression::FittedScore(double value) const {
  return Slope() * (value - mean);
}

Tmatrix ShapeRegression::ResidualMatrix(const std::vector<std::string>& rowLabels) const {
  const int k = static_cast<int>(coefficients.size());
  Tmatrix m("Residuals of the regression on " + variable, Tkind::Rectangular, n, k);
  // The residuals are already n x k in row order.
  std::copy(residuals.begin(), residuals.end(), m.data());
  auto columns = std::make_unique<TLabels>();
  // The labels go in pairs, X j then Y j, one pair per landmark.
  for (int j = 1; j <= k / 2; ++j) {
    columns->push_back(Format("X%d", {j}));
    columns->push_back(Format("Y%d", {j}));
  }
  m.ColLabs = std::move(columns);
  // Row labels are attached only when there is exactly one per specimen; otherwise the matrix has
  // none.
  if (static_cast<int>(rowLabels.size()) == n) m.RowLabs = std::make_unique<TLabels>(rowLabels);
  return m;
}

Tmatrix ShapeRegression::CoefficientMatrix(const std::vector<int>& landmarkNumbers) const {
  const int p = nLandmarks();
  Tmatrix m("Coefficients of the regression on " + variable + " (change per unit)",
            Tkind::Rectangular, p, 2);
  auto rows = std::make_unique<TLabels>();
  for (int k = 1; k <= p; ++k) {
    m.Putij(k, 1, coefficients[static_cast<size_t>(2 * k - 2)]);
    m.Putij(k, 2, coefficients[static_cast<size_t>(2 * k - 1)]);
    // The given landmark numbers are used only when there are exactly p of them; otherwise rows
    // are labelled 1..p.
    rows->push_back(std::to_string(static_cast<int>(landmarkNumbers.size()) == p
                                       ? landmarkNumbers[static_cast<size_t>(k - 1)]
                                       : k));
  }
  m.RowLabs = std::move(rows);
  m.ColLabs = std::make_unique<TLabels>(TLabels{"X", "Y"});
  return m;
}

ShapeRegression RegressShape(const Tmatrix& coordinates, const std::vector<double>& consensus,
                             const std::vector<double>& values, const std::string& variable,
                             const Grouping* withinGroups, const GroupTestOptions& options,
                             const WorkPump& pump, const ProgressSpan& progress,
                             int semilandmarks) {
  const int n = coordinates.nRows(), k = coordinates.nCols();
  // At least one shape dimension must remain. For example, 10 coordinates allow up to 5
  // semilandmarks (10 - 4 - 5 = 1), and 6 are refused.
  if (semilandmarks < 0 || (semilandmarks > 0 && k - 4 - semilandmarks < 1))
    throw ElmkException(
        Format("%d coordinates with %d semilandmarks leave no shape to test.", {k, semilandmarks}));
  if (static_cast<int>(values.size()) != n)
    throw ElmkException(Format("The coordinates have %d rows, the variable %d values.",
                               {n, static_cast<int>(values.size())}));
  if (static_cast<int>(consensus.size()) != k)
    throw ElmkException(Format("The consensus has %d coordinates, the specimens %d.",
                               {static_cast<int>(consensus.size()), k}));
  if (withinGroups && static_cast<int>(withinGroups->groupOf.size()) != n)
    throw ElmkException(Format("The coordinates have %d rows, the groups %d specimens.",
                               {n, static_cast<int>(withinGroups->groupOf.size())}));
  if (options.permutations < 0) throw ElmkException("The number of permutations is negative.");
  const int nGroups = withinGroups ? withinGroups->nGroups() : 1;
  // Requiring n >= g + 2 keeps the residual degrees of freedom n - g - 1 at least 1; unpooled, g
  // is 1, which means three specimens.
  if (n < nGroups + 2)
    throw ElmkException(
        withinGroups
            ? Format("The regression within %d groups needs at least %d specimens, not %d.",
                     {nGroups, nGroups + 2, n})
            : Format("The regression needs at least three specimens, not %d.", {n}));
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(values[static_cast<size_t>(i)]))
      throw ElmkException(
          Format("The %s of specimen %d is not a finite number.", {variable, i + 1}));

  const std::vector<std::vector<int>> strata = Strata(n, withinGroups);
  const auto kk = static_cast<size_t>(k);
  std::vector<double> x, v, grandMean;
  CentreWithinStrata(coordinates, values, strata, x, v, grandMean);

  ShapeRegression r;
  r.variable = variable;
  r.values = values;
  r.n = n;
  r.nGroups = withinGroups ? nGroups : 0;
  if (withinGroups) r.groupOf = withinGroups->groupOf;
  r.options = options;
  r.consensus = consensus;
  r.smallest = *std::min_element(values.begin(), values.end());
  r.largest = *std::max_element(values.begin(), values.end());
  // This is the overall mean even when pooled; the predicted line and the corrections are taken
  // about it.
  for (double value : values)
    r.mean += value / n;

  double vv = 0;
  for (double d : v)
    vv += d * d;
  // Rounding leaves a constant variable with a tiny spread about its mean.
  const double scale = std::max(std::abs(r.smallest), std::abs(r.largest));
  // The threshold grows with the variable's magnitude. For example, n = 10 with values near 1000
  // needs vv > 1e-17. Written as a negated comparison, a NaN sum is refused too. Pooled, vv is the
  // within-group spread, so a variable that is constant inside every group fails.
  if (!(vv > n * 1e-24 * scale * scale))
    throw ElmkException(Format("The %s does not vary%s: there is nothing to regress on.",
                               {variable, withinGroups ? " within the groups" : ""}));
  std::vector<double> xv(kk, 0.0);
  // One pass gives both Xc' vc (xv) and |Xc|^2 (totalSS).
  for (int i = 0; i < n; ++i)
    for (size_t j = 0; j < kk; ++j) {
      const double d = x[static_cast<size_t>(i) * kk + j];
      xv[j] += d * v[static_cast<size_t>(i)];
      r.totalSS += d * d;
    }
  if (!(r.totalSS > 0))
    throw ElmkException(Format("The specimens do not vary in shape%s: there is nothing to regress.",
                               {withinGroups ? " within the groups" : ""}));
  double xv2 = 0;
  r.coefficients.resize(kk);
  for (size_t j = 0; j < kk; ++j) {
    // Each coefficient is that coordinate's centred cross-product with the variable divided by vc'
    // vc.
    r.coefficients[j] = xv[j] / vv;
    xv2 += xv[j] * xv[j];
  }
  // xv2 / vv is the explained sum of squares. xv2 itself is the observed statistic the
  // permutations are compared against.
  r.explainedSS = xv2 / vv;
  r.percentExplained = 100 * r.explainedSS / r.totalSS;
  // For example, 20 specimens pooled within 3 groups give 16; unpooled, nGroups is 1, giving n -
  // 2.
  const double residualDf = n - nGroups - 1;
  r.goodallF = GoodallF(r.explainedSS, r.totalSS, residualDf);
  const int m = k - 4 - semilandmarks;
  r.semilandmarks = semilandmarks;
  r.goodallDf1 = m;
  r.goodallDf2 = residualDf * m;

  const double slope = r.Slope();
  r.scores.resize(static_cast<size_t>(n));
  r.residuals.resize(x.size());
  for (int i = 0; i < n; ++i) {
    const double* row = coordinates.Row(i + 1);
    double score = 0;
    for (size_t j = 0; j < kk; ++j) {
      // Scores are centred on the mean of all specimens, not the stratum mean, so pooled scores
      // keep the groups' differences along b. The residuals use the within-stratum centring.
      score += (row[j] - grandMean[j]) * r.coefficients[j];
      r.residuals[static_cast<size_t>(i) * kk + j] =
          x[static_cast<size_t>(i) * kk + j] - r.coefficients[j] * v[static_cast<size_t>(i)];
    }
    // A zero slope (all coefficients zero) gives zero scores instead of a division by zero.
    r.scores[static_cast<size_t>(i)] = slope > 0 ? score / slope : 0;
  }

  if (options.permutations > 0) {
    const int atLeast = CountAtLeast(x, k, v, strata, xv2, options, pump, progress);
    // The observed arrangement counts as one permutation, so p is never 0. For example, 4 of 99
    // reaching gives 5/100 = 0.05. Without permutations p keeps its default.
    r.p = (atLeast + 1) / (options.permutations + 1.0);
  }
  return r;
}

Tmatrix CorrectedForVariable(const Tmatrix& rows, const ShapeRegression& regression) {
  const int n = rows.nRows(), c = rows.nCols();
  // A packed symmetric matrix has no per-specimen rows to correct.
  if (rows.IsPacked()) throw ElmkException("A symmetric matrix has no rows per specimen.");
  if (n != regression.n || static_cast<int>(regression.values.size()) != n)
    throw ElmkException(
        Format("The regression has %d specimens, the matrix %d rows.", {regression.n, n}));
  Grouping groups;
  // Only the membership and the number of names are filled, which is what Strata reads through
  // nGroups and Members.
  if (regression.pooled()) {
    groups.groupOf = regression.groupOf;
    groups.names.resize(static_cast<size_t>(regression.nGroups));
  }
  const std::vector<std::vector<int>> strata = Strata(n, regression.pooled() ? &groups : nullptr);
  const auto cc = static_cast<size_t>(c);
  std::vector<double> x, v, mean;
  // The rows and the regression's values are centred within the same strata, so v equals the
  // regression's vc.
  CentreWithinStrata(rows, regression.values, strata, x, v, mean);
  std::vector<double> rowsV(cc, 0.0);
  double vv = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    for (size_t j = 0; j < cc; ++j)
      rowsV[j] += x[i * cc + j] * v[i];
    vv += v[i] * v[i];
  }
  // The regression refused a variable without variance, so vv > 0 here.
  Tmatrix corrected(rows.comment, Tkind::Rectangular, n, c);
  rows.CopyTo(corrected);
  for (int i = 1; i <= n; ++i) {
    // The distance is taken from the overall mean. For example, a column slope of 0.5 with a value
    // of 12 and a mean of 10 subtracts 1 from that column.
    const double d = regression.values[static_cast<size_t>(i - 1)] - regression.mean;
    double* row = corrected.Row(i);
    for (size_t j = 0; j < cc; ++j)
      row[j] -= rowsV[j] / vv * d;
  }
  return corrected;
}

void ReportShapeRegression(const AddProc& report, const ShapeRegression& r) {
  ReportLine(report, "");
  // When pooled, the heading also names the number of groups.
  const std::string within =
      r.pooled() ? Format(", pooled within %d groups", {r.nGroups}) : std::string();
  ReportLine(report, Format("@HShape regression on %s: %d specimens%s, %d permutations, seed %s",
                            {r.variable, r.n, within, r.options.permutations,
                             std::to_string(r.options.seed)}));
  ReportLine(report, Format("%-20s %14s %8s", {"Statistic", "Value", "p"}));
  ReportLine(report, Format("%-20s %14.6g %8s", {"% explained", r.percentExplained, "-"}));
  ReportLine(report, Format("%-20s %14.6g %8s",
                            {"Goodall F", r.goodallF,
                             r.options.permutations > 0 ? PValueText(r.p) : std::string("-")}));
  ReportLine(report, Format("The %s goes from %.6g to %.6g (mean %.6g).",
                            {r.variable, r.smallest, r.largest, r.mean}));
  ReportLine(report, Format("%% explained of the %s Procrustes variance; Goodall F with %g and %g "
                            "degrees of freedom.",
                            {r.pooled() ? "within-group" : "total", r.goodallDf1, r.goodallDf2}));
  // The line on sliding degrees of freedom appears only when semilandmarks slid.
  if (r.semilandmarks > 0)
    ReportLine(report,
               SlidingDegreesOfFreedomText(static_cast<int>(r.consensus.size()), r.semilandmarks));
}

std::string RegressionVariable::Name() const {
  switch (kind) {
  case Kind::LogCentroidSize:
    return "log centroid size";
  case Kind::CentroidSize:
    return "centroid size";
  case Kind::VariablesField:
    return Format("VARIABLES= field %d", {field});
  case Kind::File:
    return "covariate of " + fileName;
  }
  // A kind outside the enumerators falls through to an empty name.
  return {};
}

} // namespace plexwarp
