/*
 * Tests whether two groups of specimens differ in mean shape on tangent coordinates, by Procrustes
 * distance, Hotelling T2 and Goodall F, with permutation p-values. Pool centres the two groups'
 * rows and rotates them onto the principal components of their total sum of squares; these scores,
 * eigenvalues and sizes stay fixed while the labels are reshuffled. ChooseComponents fixes the
 * components T2 uses from the observed difference. Compute then evaluates all three statistics for
 * any set of rows taken as one group, reusing one difference buffer. The report functions write
 * single results, all-pair summaries with Holm-adjusted p-values, and group counts.
 */
#include "analysis/group_test.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/combinations.h"
#include "analysis/holm_adjustment.h"
#include "analysis/permutation.h"
#include "analysis/report_line.h"
#include "analysis/statistic_text.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/vect.h"
#include "numerics/decompositions.h"

namespace plexwarp {

namespace {

// Principal components with less variance than this share of the largest hold rounding only:
// the distances are exact on the others.
constexpr double kRoundingShare = 1e-9;
// T2 leaves out the components with less than this share: on them the covariance would be
// ill-conditioned.
constexpr double kNegligibleShare = 1e-8;
// The largest condition number of the pooled within-group covariance that T2 accepts.
constexpr double kMaxCondition = 1e8;

// What stays fixed over the relabellings: the specimens' principal component scores, the
// eigenvalues, the group sizes and the total sum of squares.
struct PooledGroups {
  int n = 0, nA = 0, nB = 0;
  int columns = 0;            // principal components with non-zero variance: D2 is exact on them
  std::vector<double> scores; // n x columns, row-major, centred
  std::vector<double> values; // the eigenvalues of the columns, descending
  double totalSS = 0;
};

// The components T2 is computed on: the leading `inverseValues.size()` ones, with the inverse of
// the pooled within-group covariance there or its generalized inverse.
struct T2Basis {
  std::vector<double> inverseValues; // 1 / eigenvalue
  bool generalized = false;
};

// d2 is the squared distance between the group means on the kept components; its root is reported
// as the Procrustes distance.
struct Statistics {
  double d2 = 0, t2 = 0, f = 0;
};

// members holds 0-based row indices into coordinates; the matrix rows are 1-based, hence Row(i +
// 1).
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
  // Only the upper triangle (b >= a) is accumulated here; the loop below copies it into the lower
  // one and sums the diagonal into totalSS.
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
  // The test !(x > 0) refuses a NaN total as well as zero: identical specimens leave nothing to
  // decompose.
  if (!(pooled.totalSS > 0))
    throw ElmkException("The specimens of the two groups do not differ: there is nothing to test.");
  TVect values(k);
  Tmatrix vectors("eigenvectors", Tkind::Rectangular, k, k);
  EigenSymmetric(k, total, values, vectors, pump);
  // Only components above the floor are kept: with eigenvalues 10, 2, 1e-12 and 0 the floor is
  // 1e-8, so columns is 2. The loop stops at the first value not above the floor, which needs the
  // eigenvalues in descending order.
  const double floor = kRoundingShare * values.geti(1);
  while (pooled.columns < k && values.geti(pooled.columns + 1) > floor) {
    pooled.values.push_back(values.geti(pooled.columns + 1));
    ++pooled.columns;
  }
  const auto c = static_cast<size_t>(pooled.columns);
  pooled.scores.assign(n * c, 0.0);
  // The scores are the centred rows projected on the kept eigenvectors, so on these columns T is
  // diagonal with the eigenvalues on its diagonal.
  for (size_t r = 0; r < n; ++r)
    for (size_t j = 0; j < c; ++j) {
      double s = 0;
      for (int a = 0; a < k; ++a)
        s += x[r * k + a] * vectors.Getij(a + 1, static_cast<int>(j) + 1);
      pooled.scores[r * c + j] = s;
    }
  return pooled;
}

// The difference of the group means on the components when the rows `first` (the first `count`
// of them) form one group: their score sum s gives d = s n / (count (n - count)) up to its
// sign, which no statistic sees.
void Difference(const PooledGroups& g, const int* first, int count, std::vector<double>& d) {
  const auto c = static_cast<size_t>(g.columns);
  std::fill(d.begin(), d.end(), 0.0);
  for (int r = 0; r < count; ++r) {
    const double* row = &g.scores[static_cast<size_t>(first[r]) * c];
    for (size_t j = 0; j < c; ++j)
      d[j] += row[j];
  }
  // The scores are centred, so the chosen group's mean is s / count and the other's is -s / (n -
  // count); their difference is s n / (count (n - count)). With n = 5 and count = 2 the scale is 5
  // / 6 = 1/2 + 1/3.
  const double n = g.n, scale = n / (static_cast<double>(count) * (n - count));
  for (double& value : d)
    value *= scale;
}

// d' W+ d / (n - 2) for the between-group factor c = nA nB / n: the inverse of W = T - c d d'
// by Sherman-Morrison, or, when the components span all n - 1 dimensions (c d' T+ d = 1, W
// singular with null vector w = T+ d), its generalized inverse: d' W+ d = (Pd)' T+ (Pd) with
// Pd = d - (w'd / w'w) w.
double HotellingT2(const T2Basis& basis, const std::vector<double>& d, double factor, double n) {
  // u = d' T+ d and b = w'w with w = T+ d, both on the kept components, where T is diagonal with
  // the eigenvalues.
  const size_t k = basis.inverseValues.size();
  double u = 0, b = 0;
  for (size_t j = 0; j < k; ++j) {
    const double dj = d[j] * d[j] * basis.inverseValues[j];
    u += dj;
    b += dj * basis.inverseValues[j];
  }
  if (!basis.generalized) {
    const double cu = factor * u;
    // T2 = c (n - 2) d' W^-1 d, and Sherman-Morrison gives d' W^-1 d = u / (1 - cu). When cu
    // reaches 1, W has no inverse along d and T2 is infinite.
    return cu < 1 ? (n - 2) * cu / (1 - cu) : std::numeric_limits<double>::infinity();
  }
  // b is zero only when d is zero on the components, where there is no difference to test.
  if (!(b > 0)) return 0;
  // t = w'd / w'w, since w'd equals u; off is the factor 1 - t / eigenvalue by which the
  // projection scales each coordinate of d.
  const double t = u / b;
  double q = 0;
  for (size_t j = 0; j < k; ++j) {
    const double off = 1 - t * basis.inverseValues[j];
    q += d[j] * d[j] * basis.inverseValues[j] * off * off;
  }
  // (n - 2) c q is T2 with the generalized inverse of W in place of its inverse.
  return (n - 2) * factor * q;
}

Statistics Compute(const PooledGroups& g, const T2Basis& basis, const int* first, int count,
                   std::vector<double>& d) {
  Difference(g, first, count, d);
  // c = nA nB / n turns the squared mean difference into the between-group sum of squares c d2.
  const double n = g.n, factor = static_cast<double>(g.nA) * g.nB / n;
  Statistics s;
  for (double value : d)
    s.d2 += value * value;
  s.t2 = HotellingT2(basis, d, factor, n);
  // Goodall F compares between and within sums of squares per degree of freedom, m and (n - 2) m.
  // The m cancels, leaving (n - 2) between / within, and a within of zero or less gives an
  // infinite F.
  const double within = g.totalSS - factor * s.d2;
  s.f = within > 0 ? (n - 2) * factor * s.d2 / within : std::numeric_limits<double>::infinity();
  return s;
}

// The condition number of the pooled within-group covariance on the leading k components for
// the difference d: the eigenvalues of diag(values) - c d d', without the smallest (the null
// direction) for the generalized inverse. Infinite when singular.
double Condition(const PooledGroups& g, const std::vector<double>& d, int k, bool generalized,
                 const WorkPump& pump) {
  const double factor = static_cast<double>(g.nA) * g.nB / g.n;
  // On the kept components T is diag(values), so the within-group matrix is that diagonal minus c
  // d d'.
  Tmatrix w("within-group SSCP", Tkind::Rectangular, k, k);
  for (int a = 1; a <= k; ++a)
    for (int b = 1; b <= k; ++b)
      w.Putij(a, b,
              (a == b ? g.values[static_cast<size_t>(a - 1)] : 0.0) -
                  factor * d[static_cast<size_t>(a - 1)] * d[static_cast<size_t>(b - 1)]);
  TVect values(k);
  Tmatrix vectors("eigenvectors", Tkind::Rectangular, k, k);
  EigenSymmetric(k, w, values, vectors, pump);
  const int rank = generalized ? k - 1 : k;
  // With one component and the generalized inverse nothing is left to compare, so the condition is
  // taken as 1.
  if (rank < 1) return 1;
  // The largest eigenvalue is divided by the rank-th one; in the generalized case the k-th, the
  // null direction, is left out.
  const double smallest = values.geti(rank);
  return smallest > 0 ? values.geti(1) / smallest : std::numeric_limits<double>::infinity();
}

// The components of T2 for the observed difference d, with what the report says of them.
T2Basis ChooseComponents(const PooledGroups& g, const std::vector<double>& d,
                         GroupTestResult& result, const WorkPump& pump) {
  // k counts the leading components with at least 1e-8 of the largest variance; they come first
  // because the eigenvalues descend.
  int k = 0;
  while (k < g.columns && g.values[static_cast<size_t>(k)] >= kNegligibleShare * g.values[0])
    ++k;
  result.negligibleComponents = g.columns - k;
  // The components span every dimension n specimens can: the covariance has rank n - 2.
  bool generalized = k == g.n - 1;
  // The condition uses the observed d, so the basis chosen here is kept for every relabelling.
  double condition = Condition(g, d, k, generalized, pump);
  // For the report only: the plain condition on the n - 2 leading components, recorded only in the
  // generalized case with n > 2.
  if (generalized && g.n > 2) result.leadingCondition = Condition(g, d, g.n - 2, false, pump);
  // The generalized inverse keeps the condition number of T on the components (the eigenvalues
  // of W on its range interlace those of T), so only the plain inverse can fail it.
  if (condition > kMaxCondition) {
    result.reducedFrom = k;
    result.reducedCondition = condition;
    // Components are dropped from the end until the condition is at most 1e8 or one component is
    // left, and each reduced set is checked with the plain inverse.
    while (condition > kMaxCondition && k > 1) {
      --k;
      generalized = false;
      condition = Condition(g, d, k, false, pump);
    }
  }
  result.components = k;
  result.generalizedInverse = generalized;
  // The generalized inverse loses the one null direction, so with k = 5 it works in 4 dimensions.
  result.dimensions = generalized ? k - 1 : k;
  result.condition = condition;
  T2Basis basis;
  basis.generalized = generalized;
  for (int j = 0; j < k; ++j)
    basis.inverseValues.push_back(1 / g.values[static_cast<size_t>(j)]);
  return basis;
}

bool AtLeast(double permuted, double observed) {
  // A relabelling reaches the observed value within a relative 1e-10, so ties lost to rounding
  // still count: with an observed value of 2, anything from 2 - 2e-10 up counts.
  return permuted >= observed - 1e-10 * std::abs(observed);
}

// Counts of the relabellings whose statistics reach the observed ones.
struct Reached {
  // Each count grows by one for each relabelling whose statistic reaches the observed one; the
  // bools of AtLeast add as 0 or 1.
  long long d = 0, t2 = 0, f = 0;
  void Add(const Statistics& s, const Statistics& observed) {
    d += AtLeast(s.d2, observed.d2);
    t2 += AtLeast(s.t2, observed.t2);
    f += AtLeast(s.f, observed.f);
  }
};

const std::string& NameOf(const Grouping& grouping, int g) {
  return grouping.names[static_cast<size_t>(g)];
}

} // namespace

// Row i holds specimen i's landmarks as x1, y1, x2, y2, ..., and every specimen must have as many
// landmarks as the first.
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

bool GroupPairTestable(const Grouping& grouping, int a, int b) {
  const std::vector<int> counts = grouping.Counts();
  // Three specimens together leave n - 2 = 1 degree of freedom within the groups, which the
  // statistics divide by.
  return counts[static_cast<size_t>(a)] + counts[static_cast<size_t>(b)] >= 3;
}

std::vector<std::pair<int, int>> GroupPairsToTest(const Grouping& grouping, const std::string& a,
                                                  const std::string& b) {
  if (grouping.nGroups() < 2)
    throw ElmkException("The test needs at least two groups of specimens.");
  std::vector<std::pair<int, int>> pairs;
  // With no names, every pair i < j is listed, even pairs too small to test; only a grouping
  // without any testable pair is refused. Three groups give (0,1), (0,2) and (1,2).
  if (a.empty() && b.empty()) {
    bool testable = false;
    for (int i = 0; i < grouping.nGroups(); ++i)
      for (int j = i + 1; j < grouping.nGroups(); ++j) {
        pairs.emplace_back(i, j);
        testable = testable || GroupPairTestable(grouping, i, j);
      }
    if (!testable)
      throw ElmkException(
          "No pair of groups has the three specimens together that the test needs.");
    return pairs;
  }
  for (const std::string& name : {a, b})
    if (grouping.IndexOf(name) < 0) throw ElmkException("There is no group \"" + name + "\".");
  const int i = grouping.IndexOf(a), j = grouping.IndexOf(b);
  if (i == j) throw ElmkException("The test needs two different groups, not " + a + " twice.");
  if (!GroupPairTestable(grouping, i, j)) {
    const std::vector<int> counts = grouping.Counts();
    throw ElmkException(
        Format("The groups %s and %s have %d specimens together; the test needs "
               "at least three.",
               {a, b, counts[static_cast<size_t>(i)] + counts[static_cast<size_t>(j)]}));
  }
  pairs.emplace_back(i, j);
  return pairs;
}

GroupTestResult TwoGroupTest(const Tmatrix& coordinates, const Grouping& grouping, int a, int b,
                             const GroupTestOptions& options, const WorkPump& pump,
                             int semilandmarks, const ProgressSpan& progress) {
  if (coordinates.nRows() != static_cast<int>(grouping.groupOf.size()))
    throw ElmkException(Format("The coordinates have %d rows, the groups %d specimens.",
                               {coordinates.nRows(), static_cast<int>(grouping.groupOf.size())}));
  if (a < 0 || b < 0 || a >= grouping.nGroups() || b >= grouping.nGroups())
    throw ElmkException("The test needs two of the groups.");
  if (a == b)
    throw ElmkException("The test needs two different groups, not " + NameOf(grouping, a) +
                        " twice.");
  if (options.permutations < 0) throw ElmkException("The number of permutations is negative.");
  // The 2p coordinates less 4 for position, rotation and size, less one per semilandmark: 10
  // landmarks (20 columns) with 3 semilandmarks leave 13. The count is checked only when there are
  // semilandmarks.
  const int shapeDimensions = coordinates.nCols() - 4 - semilandmarks;
  if (semilandmarks < 0 || (semilandmarks > 0 && shapeDimensions < 1))
    throw ElmkException(Format("%d coordinates with %d semilandmarks leave no shape to test.",
                               {coordinates.nCols(), semilandmarks}));
  const std::vector<int> membersA = grouping.Members(a), membersB = grouping.Members(b);
  if (membersA.size() + membersB.size() < 3)
    throw ElmkException(Format("The groups %s and %s have %d specimens together; the test needs "
                               "at least three.",
                               {NameOf(grouping, a), NameOf(grouping, b),
                                static_cast<int>(membersA.size() + membersB.size())}));
  // Group A's members come first, so pooled rows 0..nA-1 are A and the rest are B.
  std::vector<int> members = membersA;
  members.insert(members.end(), membersB.begin(), membersB.end());
  const PooledGroups pooled = Pool(coordinates, members, static_cast<int>(membersA.size()), pump);

  GroupTestResult result;
  result.groupA = a;
  result.groupB = b;
  result.nA = pooled.nA;
  result.nB = pooled.nB;
  result.options = options;
  result.landmarks = coordinates.nCols() / 2;
  result.semilandmarks = semilandmarks;
  result.shapeDimensions = shapeDimensions;
  result.goodallDf1 = shapeDimensions;
  // Goodall's degrees of freedom are m and (n - 2) m for m shape dimensions, the pair the report
  // prints.
  result.goodallDf2 = static_cast<double>(pooled.n - 2) * shapeDimensions;

  // Rows 0..nA-1 of the scores are group A; the smaller group is summed.
  const int n = pooled.n;
  std::vector<int> order(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    order[static_cast<size_t>(i)] = i;
  // The smaller group's rows are summed, since fewer rows cost less per relabelling; the sign of d
  // flips with this choice but changes no statistic.
  const bool sumA = pooled.nA <= pooled.nB;
  const int count = sumA ? pooled.nA : pooled.nB;
  // order is still the identity here, so these are group A's rows, or group B's starting at row
  // nA.
  const int* observedRows = order.data() + (sumA ? 0 : pooled.nA);
  std::vector<double> d(static_cast<size_t>(pooled.columns));
  Difference(pooled, observedRows, count, d);
  // ChooseComponents needs the observed d, so Difference runs before it; Compute then fills d
  // again for the same rows.
  const T2Basis basis = ChooseComponents(pooled, d, result, pump);
  const Statistics observed = Compute(pooled, basis, observedRows, count, d);
  result.procrustesDistance = std::sqrt(observed.d2);
  result.hotellingT2 = observed.t2;
  result.goodallF = observed.f;
  // With no permutations only the statistics are returned, and the report prints "-" for their p.
  if (options.permutations == 0) return result;

  Reached reached;
  const long long relabellings = CombinationCount(n, count, options.permutations);
  // When all C(n, count) relabellings fit within the permutations asked, they are enumerated
  // instead: nA = 2 and nB = 3 give C(5, 2) = 10, so p is a multiple of 1/10. With equal groups
  // each split comes with its complement, which gives the same statistics, so p is unchanged.
  if (relabellings <= options.permutations) {
    // Every relabelling once: the observed one is among them.
    result.exact = true;
    result.relabellings = relabellings;
    PermutationProgress steps(pump, progress, relabellings);
    // The identity combination is among those enumerated, so the observed labelling is counted and
    // p is at least 1 / relabellings.
    std::vector<int> rows = FirstCombination(count);
    long long done = 0;
    do {
      reached.Add(Compute(pooled, basis, rows.data(), count, d), observed);
      steps.Step(++done);
    } while (NextCombination(rows, n));
    const auto all = static_cast<double>(relabellings);
    result.pDistance = static_cast<double>(reached.d) / all;
    result.pT2 = static_cast<double>(reached.t2) / all;
    result.pF = static_cast<double>(reached.f) / all;
    return result;
  }
  PermutationSource source(options.seed);
  PermutationProgress steps(pump, progress, options.permutations);
  for (int k = 0; k < options.permutations; ++k) {
    // Each shuffle starts from the previous order, and its first count rows are taken as the
    // summed group.
    source.Shuffle(order);
    reached.Add(Compute(pooled, basis, order.data(), count, d), observed);
    steps.Step(k + 1);
  }
  // The observed labelling counts as one more: with 999 permutations, 49 of which reach the
  // observed value, p = (49 + 1) / 1000 = 0.05, so p is never zero.
  const double denominator = options.permutations + 1.0;
  result.pDistance = static_cast<double>(reached.d + 1) / denominator;
  result.pT2 = static_cast<double>(reached.t2 + 1) / denominator;
  result.pF = static_cast<double>(reached.f + 1) / denominator;
  return result;
}

void ReportGroupTest(const AddProc& report, const GroupTestResult& result,
                     const Grouping& grouping) {
  const std::string& nameA = NameOf(grouping, result.groupA);
  const std::string& nameB = NameOf(grouping, result.groupB);
  const int n = result.nA + result.nB;
  ReportLine(report, "");
  if (result.exact)
    ReportLine(report, Format("@HTwo-group test: %s (%d) and %s (%d), exact p-values over all %d "
                              "relabellings",
                              {nameA, result.nA, nameB, result.nB, result.relabellings}));
  else
    ReportLine(report, Format("@HTwo-group test: %s (%d) and %s (%d), %d permutations, seed %s",
                              {nameA, result.nA, nameB, result.nB, result.options.permutations,
                               std::to_string(result.options.seed)}));
  // A warning goes out for each group below three specimens; the test still runs when the two
  // groups together have three.
  for (const auto& [name, size] : {std::pair{nameA, result.nA}, std::pair{nameB, result.nB}})
    if (size < 3)
      ReportLine(report, Format("@WGroup %s has only %d specimen%s, fewer than three: the test can "
                                "say little about a group this small.",
                                {name, size, size == 1 ? "" : "s"}));
  ReportLine(report, Format("%-20s %14s %8s", {"Statistic", "Value", "p"}));
  // Each row prints the statistic and its p, or "-" when no permutations were run.
  const auto row = [&report, &result](const char* statistic, double value, double p) {
    ReportLine(report,
               Format("%-20s %14.6g %8s",
                      {statistic, value, result.options.permutations > 0 ? PValueText(p) : "-"}));
  };
  row("Procrustes distance", result.procrustesDistance, result.pDistance);
  row("Hotelling T2", result.hotellingT2, result.pT2);
  row("Goodall F", result.goodallF, result.pF);
  ReportLine(report, Format("Hotelling T2 on %d principal components of the tangent coordinates; "
                            "Goodall F with %g and %g degrees of freedom.",
                            {result.components, result.goodallDf1, result.goodallDf2}));
  if (result.semilandmarks > 0)
    ReportLine(report, SlidingDegreesOfFreedomText(2 * result.landmarks, result.semilandmarks));
  if (result.negligibleComponents > 0)
    ReportLine(report,
               Format("Hotelling T2 leaves out %d principal component%s of variance below "
                      "1e-8 of the largest: with %s the covariance would be "
                      "ill-conditioned.",
                      {result.negligibleComponents, result.negligibleComponents == 1 ? "" : "s",
                       result.negligibleComponents == 1 ? "it" : "them"}));
  if (result.generalizedInverse) {
    ReportLine(report, Format("Hotelling T2: the %d specimens span %d dimensions, one more than "
                              "their %d degrees of freedom within the groups: the pooled "
                              "within-group covariance is singular.",
                              {n, n - 1, n - 2}));
    std::string line = Format("T2 uses its generalized inverse on the %d dimensions where it is "
                              "not (condition number %s)",
                              {result.dimensions, ScientificText(result.condition)});
    if (result.leadingCondition > kMaxCondition)
      line += Format(", not the leading %d principal components, on which it is nearly singular "
                     "(condition number %s)",
                     {n - 2, ScientificText(result.leadingCondition)});
    ReportLine(report, line + ".");
  }
  if (result.reducedFrom > 0)
    ReportLine(report, Format("@WHotelling T2: on the %d leading principal components the pooled "
                              "within-group covariance is ill-conditioned (condition number %s); "
                              "T2 uses the leading %d, on which its condition number is %s.",
                              {result.reducedFrom, ScientificText(result.reducedCondition),
                               result.components, ScientificText(result.condition)}));
  // Warns when T2 works in as many dimensions as the n - 2 within-group degrees of freedom, which
  // includes every generalized case.
  if (result.dimensions >= n - 2)
    ReportLine(report, Format("@WHotelling T2 has as many dimensions as the groups have degrees "
                              "of freedom within them (n - 2 = %d): its value is unstable, its "
                              "p-value still valid.",
                              {n - 2}));
}

void ReportGroupTestSummary(const AddProc& report, const std::vector<GroupTestResult>& results,
                            const Grouping& grouping, int specimens) {
  std::vector<double> pDistance, pT2, pF;
  for (const GroupTestResult& r : results) {
    pDistance.push_back(r.pDistance);
    pT2.push_back(r.pT2);
    pF.push_back(r.pF);
  }
  // Holm's adjustment runs separately for each statistic across all pairs, so row i's Holm p is
  // entry i of each list.
  const std::vector<double> holmDistance = HolmAdjusted(pDistance), holmT2 = HolmAdjusted(pT2),
                            holmF = HolmAdjusted(pF);
  // Whether p-values are printed is read from the first result alone; with no results the columns
  // show "-".
  const bool withP = !results.empty() && results.front().options.permutations > 0;
  const auto p = [withP](double value) { return withP ? PValueText(value) : std::string("-"); };
  ReportLine(report, "");
  ReportLine(report, Format("@HTwo-group tests of every pair: %d pairs",
                            {static_cast<int>(results.size())}));
  ReportLine(report, Format("%-12s %-12s %10s %8s %8s %10s %8s %8s %10s %8s %8s",
                            {"Group A", "Group B", "Distance", "p", "Holm p", "T2", "p", "Holm p",
                             "F", "p", "Holm p"}));
  for (size_t i = 0; i < results.size(); ++i) {
    const GroupTestResult& r = results[i];
    ReportLine(report,
               Format("%-12s %-12s %10.6g %8s %8s %10.6g %8s %8s %10.6g %8s %8s",
                      {NameOf(grouping, r.groupA), NameOf(grouping, r.groupB), r.procrustesDistance,
                       p(r.pDistance), p(holmDistance[i]), r.hotellingT2, p(r.pT2), p(holmT2[i]),
                       r.goodallF, p(r.pF), p(holmF[i])}));
  }
  ReportLine(report, Format("Every pair is tested in the tangent space of the whole sample: on the "
                            "tangent coordinates of all %d specimens about their one consensus, "
                            "not on a superimposition of the pair alone.",
                            {specimens}));
  ReportLine(report, Format("Holm p: the p-values of each statistic adjusted for its %d tests by "
                            "Holm's step-down method.",
                            {static_cast<int>(results.size())}));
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
