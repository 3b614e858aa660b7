#include "analysis/group_test.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/permutation.h"
#include "analysis/report_line.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/vect.h"
#include "numerics/decompositions.h"

namespace plexwarp {

namespace {

// What stays fixed over the permutations: the specimens' principal component scores, the
// eigenvalues, the group sizes and the total sum of squares.
struct PooledGroups {
  int n = 0, nA = 0, nB = 0;
  int columns = 0;            // principal components with non-zero variance: D2 is exact on them
  int components = 0;         // the leading ones T2 uses
  std::vector<double> scores; // n x columns, row-major, centred
  std::vector<double> inverseValues; // 1 / eigenvalue for the T2 components
  double totalSS = 0;
};

struct Statistics {
  double d2 = 0, t2 = 0, f = 0;
};

PooledGroups Pool(const Tmatrix& coordinates, const std::vector<int>& members, int nA,
                  const WorkPump& pump) {
  PooledGroups pooled;
  pooled.n = static_cast<int>(members.size());
  pooled.nA = nA;
  pooled.nB = pooled.n - nA;
  const int k = coordinates.nCols();
  const auto n = static_cast<size_t>(pooled.n);
  std::vector<double> mean(static_cast<size_t>(k), 0.0);
  for (int i : members)
    for (int j = 0; j < k; ++j)
      mean[static_cast<size_t>(j)] += coordinates.Row(i + 1)[j];
  for (double& m : mean)
    m /= static_cast<double>(n);
  std::vector<double> x(n * static_cast<size_t>(k));
  for (size_t r = 0; r < n; ++r)
    for (int j = 0; j < k; ++j)
      x[r * k + j] = coordinates.Row(members[r] + 1)[j] - mean[static_cast<size_t>(j)];
  Tmatrix total("total SSCP", Tkind::Rectangular, k, k);
  for (size_t r = 0; r < n; ++r) {
    const double* row = &x[r * k];
    for (int a = 0; a < k; ++a)
      for (int b = a; b < k; ++b)
        total.Row(a + 1)[b] += row[a] * row[b];
  }
  for (int a = 1; a <= k; ++a) {
    pooled.totalSS += total.Getij(a, a);
    for (int b = a + 1; b <= k; ++b)
      total.Putij(b, a, total.Getij(a, b));
  }
  if (!(pooled.totalSS > 0))
    throw ElmkException("The specimens of the two groups do not differ: there is nothing to test.");
  TVect values(k);
  Tmatrix vectors("eigenvectors", Tkind::Rectangular, k, k);
  EigenSymmetric(k, total, values, vectors, pump);
  const double floor = 1e-9 * values.geti(1);
  while (pooled.columns < k && values.geti(pooled.columns + 1) > floor)
    ++pooled.columns;
  pooled.components = std::min(pooled.columns, pooled.n - 2);
  for (int j = 1; j <= pooled.components; ++j)
    pooled.inverseValues.push_back(1 / values.geti(j));
  const auto c = static_cast<size_t>(pooled.columns);
  pooled.scores.assign(n * c, 0.0);
  for (size_t r = 0; r < n; ++r)
    for (size_t j = 0; j < c; ++j) {
      double s = 0;
      for (int a = 0; a < k; ++a)
        s += x[r * k + a] * vectors.Getij(a + 1, static_cast<int>(j) + 1);
      pooled.scores[r * c + j] = s;
    }
  return pooled;
}

// The statistics when the rows `first` (the first `count` of them) form one group: its score
// sum s gives d = s n / (count (n - count)) up to its sign, which no statistic sees.
Statistics Compute(const PooledGroups& g, const int* first, int count, std::vector<double>& sum) {
  const auto c = static_cast<size_t>(g.columns);
  std::fill(sum.begin(), sum.end(), 0.0);
  for (int r = 0; r < count; ++r) {
    const double* row = &g.scores[static_cast<size_t>(first[r]) * c];
    for (size_t j = 0; j < c; ++j)
      sum[j] += row[j];
  }
  const double n = g.n, scale = n / (static_cast<double>(count) * (n - count));
  const double factor = static_cast<double>(g.nA) * g.nB / n;
  double d2 = 0, u = 0;
  for (size_t j = 0; j < c; ++j) {
    const double d = sum[j] * scale;
    d2 += d * d;
    if (j < g.inverseValues.size()) u += d * d * g.inverseValues[j];
  }
  Statistics s;
  s.d2 = d2;
  const double cu = factor * u;
  s.t2 = cu < 1 ? (n - 2) * cu / (1 - cu) : std::numeric_limits<double>::infinity();
  const double within = g.totalSS - factor * d2;
  s.f = within > 0 ? (n - 2) * factor * d2 / within : std::numeric_limits<double>::infinity();
  return s;
}

bool AtLeast(double permuted, double observed) {
  return permuted >= observed - 1e-10 * std::abs(observed);
}

} // namespace

Tmatrix TangentCoordinates(const TdataList& aligned) {
  const int n = aligned.Count();
  const int p = n > 0 ? aligned[0].nLM() : 0;
  Tmatrix x("Tangent coordinates", Tkind::Rectangular, n, 2 * p);
  for (int i = 1; i <= n; ++i) {
    if (aligned[i - 1].nLM() != p)
      throw ElmkException(
          Format("Specimen %d has %d landmarks, not %d.", {i, aligned[i - 1].nLM(), p}));
    for (int k = 1; k <= p; ++k) {
      const Tcoords xy = aligned[i - 1].GetXY(k);
      x.Putij(i, 2 * k - 1, xy.x);
      x.Putij(i, 2 * k, xy.y);
    }
  }
  return x;
}

GroupTestResult TwoGroupTest(const Tmatrix& coordinates, const Grouping& grouping, int a, int b,
                             const GroupTestOptions& options, const WorkPump& pump) {
  if (coordinates.nRows() != static_cast<int>(grouping.groupOf.size()))
    throw ElmkException(Format("The coordinates have %d rows, the groups %d specimens.",
                               {coordinates.nRows(), static_cast<int>(grouping.groupOf.size())}));
  if (a < 0 || b < 0 || a >= grouping.nGroups() || b >= grouping.nGroups())
    throw ElmkException("The test needs two of the groups.");
  if (a == b)
    throw ElmkException("The test needs two different groups, not " +
                        grouping.names[static_cast<size_t>(a)] + " twice.");
  if (options.permutations < 0) throw ElmkException("The number of permutations is negative.");
  const std::vector<int> membersA = grouping.Members(a), membersB = grouping.Members(b);
  if (membersA.size() + membersB.size() < 3)
    throw ElmkException(
        Format("The groups %s and %s have %d specimens together; the test needs "
               "at least three.",
               {grouping.names[static_cast<size_t>(a)], grouping.names[static_cast<size_t>(b)],
                static_cast<int>(membersA.size() + membersB.size())}));
  std::vector<int> members = membersA;
  members.insert(members.end(), membersB.begin(), membersB.end());
  const PooledGroups pooled = Pool(coordinates, members, static_cast<int>(membersA.size()), pump);

  GroupTestResult result;
  result.groupA = a;
  result.groupB = b;
  result.nA = pooled.nA;
  result.nB = pooled.nB;
  result.options = options;
  result.components = pooled.components;
  const int m = coordinates.nCols() - 4;
  result.goodallDf1 = m;
  result.goodallDf2 = static_cast<double>(pooled.n - 2) * m;

  // Rows 0..nA-1 of the scores are group A; the smaller group is summed.
  std::vector<int> order(static_cast<size_t>(pooled.n));
  for (int i = 0; i < pooled.n; ++i)
    order[static_cast<size_t>(i)] = i;
  const bool sumA = pooled.nA <= pooled.nB;
  const int count = sumA ? pooled.nA : pooled.nB;
  std::vector<double> sum(static_cast<size_t>(pooled.columns));
  const Statistics observed = Compute(pooled, order.data() + (sumA ? 0 : pooled.nA), count, sum);
  result.procrustesDistance = std::sqrt(observed.d2);
  result.hotellingT2 = observed.t2;
  result.goodallF = observed.f;

  PermutationSource source(options.seed);
  int atLeastD = 0, atLeastT2 = 0, atLeastF = 0;
  for (int k = 0; k < options.permutations; ++k) {
    pump.CancelPoint();
    source.Shuffle(order);
    const Statistics s = Compute(pooled, order.data(), count, sum);
    atLeastD += AtLeast(s.d2, observed.d2);
    atLeastT2 += AtLeast(s.t2, observed.t2);
    atLeastF += AtLeast(s.f, observed.f);
  }
  const double denominator = options.permutations + 1.0;
  result.pDistance = (atLeastD + 1) / denominator;
  result.pT2 = (atLeastT2 + 1) / denominator;
  result.pF = (atLeastF + 1) / denominator;
  return result;
}

void ReportGroupTest(const AddProc& report, const GroupTestResult& result,
                     const Grouping& grouping) {
  const auto name = [&grouping](int g) { return grouping.names[static_cast<size_t>(g)]; };
  ReportLine(report, "");
  ReportLine(report, Format("@HTwo-group test: %s (%d) and %s (%d), %d permutations, seed %s",
                            {name(result.groupA), result.nA, name(result.groupB), result.nB,
                             result.options.permutations, std::to_string(result.options.seed)}));
  ReportLine(report, Format("%-20s %14s %8s", {"Statistic", "Value", "p"}));
  const auto row = [&report, &result](const char* statistic, double value, double p) {
    if (result.options.permutations > 0)
      ReportLine(report, Format("%-20s %14.6g %8.4f", {statistic, value, p}));
    else
      ReportLine(report, Format("%-20s %14.6g %8s", {statistic, value, "-"}));
  };
  row("Procrustes distance", result.procrustesDistance, result.pDistance);
  row("Hotelling T2", result.hotellingT2, result.pT2);
  row("Goodall F", result.goodallF, result.pF);
  ReportLine(report, Format("Hotelling T2 on %d principal components of the tangent coordinates; "
                            "Goodall F with %g and %g degrees of freedom.",
                            {result.components, result.goodallDf1, result.goodallDf2}));
}

void ReportGroupCounts(const AddProc& report, const Grouping& grouping) {
  ReportLine(report, "");
  ReportLine(report, Format("@HGroups: %d", {grouping.nGroups()}));
  ReportLine(report, Format("%-20s %6s", {"Group", "N"}));
  const std::vector<int> counts = grouping.Counts();
  for (size_t g = 0; g < counts.size(); ++g)
    ReportLine(report, Format("%-20s %6d", {grouping.names[g], counts[g]}));
}

} // namespace plexwarp
