#pragma once
// The test of a difference in mean shape between two groups of specimens, on the tangent
// coordinates of the aligned specimens (x1, y1, x2, y2, ... of each configuration as the
// consensus left it, projected into the tangent space at the consensus):
//
// - Procrustes distance: the Euclidean distance between the two groups' mean configurations in
//   the tangent space, D = |mean_A - mean_B|.
// - Hotelling's T2 = c d' S+ d with c = nA nB / (nA + nB), d = mean_A - mean_B and S the pooled
//   within-group covariance (divisor n - 2, n = nA + nB), on the leading principal components of
//   the two groups pooled (eigenvectors of their total sums of squares and products T about the
//   joint mean) whose eigenvalue is at least 1e-8 times the largest: the covariance of tangent
//   coordinates is singular (the superimposition takes four dimensions, sliding one per
//   semilandmark, and fewer specimens than coordinates leave more), and on the components of
//   negligible variance it would be ill-conditioned. S+ is the inverse of S on those k
//   components, or, when they are n - 1 (the specimens span every dimension they can), the
//   Moore-Penrose generalized inverse of S, whose rank is then n - 2 (keeping only the leading
//   n - 2 components instead can leave S nearly singular on them). Should S still be
//   ill-conditioned on the chosen components for the observed groups (condition number above 1e8),
//   the trailing ones are dropped until it is not. The relabellings below use the components
//   chosen for the observed groups.
// - Goodall's F = [c D2 / m] / [SSW / ((n - 2) m)], the between-group squared Procrustes
//   distance over the pooled within-group sum of squared Procrustes distances to the group
//   means, each per degree of freedom: m and (n - 2) m with m = 2p - 4 - s shape dimensions for
//   p landmarks of which s are semilandmarks that slid (each slides along one direction and so
//   loses one degree of freedom); m cancels in the value.
//
// Each has a p-value from relabellings of the specimens: the specimens of the two groups are
// dealt out again into groups of the same sizes. When there are no more ways to do so
// (n choose nA) than the permutations asked for, every relabelling is taken once and the p-value
// is exact: the relabellings whose statistic is at least the observed one (within a relative
// 1e-10 for rounding), the observed one among them, over all of them. Otherwise `permutations`
// random relabellings give p = (number of them at least the observed + 1) / (permutations + 1);
// they come from PermutationSource (permutation.h) with the given seed, the same on every
// platform. Each relabelling costs one pass over the smaller group's rows: T (which a
// relabelling does not change) and W = T - c d d', the within-group sums of squares, give
// T2 = (n - 2) c u / (1 - c u) with u = d' T+ d on the chosen components (Sherman-Morrison), or
// with the generalized inverse T2 = (n - 2) c (Pd)' T+ (Pd), P the projection off the null
// vector T+ d of W; and SSW = trace T - c D2.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/grouping.h"
#include "analysis/permutation_progress.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/report.h"
#include "core/work_pump.h"

namespace plexwarp {

inline constexpr int kDefaultPermutations = 999;
inline constexpr std::uint64_t kDefaultPermutationSeed = 20240517;
// The most permutations a test accepts: a typing slip should not run for hours.
inline constexpr int kMaxPermutations = 1'000'000;

struct GroupTestOptions {
  int permutations = kDefaultPermutations; // 0: the statistics without p-values
  std::uint64_t seed = kDefaultPermutationSeed;
};

struct GroupTestResult {
  int groupA = 0, groupB = 0; // indices into the grouping's names
  int nA = 0, nB = 0;
  double procrustesDistance = 0, hotellingT2 = 0, goodallF = 0;
  double pDistance = 1, pT2 = 1, pF = 1;
  // The p-values are exact, over all `relabellings` of the specimens (n choose nA); otherwise
  // they come from the random permutations of the options.
  bool exact = false;
  long long relabellings = 0;
  // Hotelling's T2: the leading principal components it was computed on, the rank of the
  // pooled within-group covariance on them (components, or components - 1 with the generalized
  // inverse) and its condition number there (the largest eigenvalue over the smallest on that
  // rank).
  int components = 0;
  int dimensions = 0;
  bool generalizedInverse = false;
  double condition = 0;
  // Components of variance below 1e-8 of the largest, which T2 leaves out.
  int negligibleComponents = 0;
  // With the generalized inverse: the condition number on the leading n - 2 components.
  double leadingCondition = 0;
  // > 0 when T2 dropped trailing components for the condition number: how many there were
  // before, and the condition number on them.
  int reducedFrom = 0;
  double reducedCondition = 0;
  // Goodall's F: m = 2p - 4 - s shape dimensions per specimen.
  int landmarks = 0, semilandmarks = 0, shapeDimensions = 0;
  double goodallDf1 = 0, goodallDf2 = 0;
  GroupTestOptions options;
};

// The tangent coordinates of the specimens: one row per specimen, x1, y1, x2, y2, ...
Tmatrix TangentCoordinates(const TdataList& aligned);

// The test of groups a and b (indices into grouping.names) on the coordinates (one row per
// specimen of the grouping, 2p columns), of which `semilandmarks` slid in the consensus. Raises
// ElmkException when a group is empty, when the two groups have fewer than three specimens
// together, when a and b are the same group, or when the specimens do not vary. Cancels
// (CommandCancelled) through the pump; the relabellings move the gauge over `progress`.
GroupTestResult TwoGroupTest(const Tmatrix& coordinates, const Grouping& grouping, int a, int b,
                             const GroupTestOptions& options, const WorkPump& pump,
                             int semilandmarks = 0, const ProgressSpan& progress = {});

// The pairs of groups (indices into grouping.names) that a test of groups a and b by name
// covers: that pair, or with both names empty every pair in the order of the names (those with
// fewer than three specimens together among them: the test of every pair leaves them out).
// Raises ElmkException, before anything is computed, for fewer than two groups, a name that is
// not a group, the same name twice, and a pair with fewer than three specimens together (every
// pair, when both names are empty).
std::vector<std::pair<int, int>> GroupPairsToTest(const Grouping& grouping, const std::string& a,
                                                  const std::string& b);

// Whether groups a and b have the three specimens together that the test needs.
bool GroupPairTestable(const Grouping& grouping, int a, int b);

// The report of one test: a heading naming the groups with their counts and the permutations
// and seed (or the count of relabellings of an exact test), a warning for a group of fewer than
// three specimens, one row per statistic ("Procrustes distance", "Hotelling T2", "Goodall F")
// with its value and p-value (statistic_text.h), a line with T2's components and F's degrees of
// freedom, and the lines that say why T2 uses the components it uses and F the degrees of
// freedom it has.
void ReportGroupTest(const AddProc& report, const GroupTestResult& result,
                     const Grouping& grouping);

// The summary of the tests of several pairs of groups: one row per pair with the two groups,
// each statistic with its p-value and its Holm-adjusted p-value (holm_adjustment.h, over the
// pairs), and a line saying that the pairs were tested in the tangent space of all `specimens`.
void ReportGroupTestSummary(const AddProc& report, const std::vector<GroupTestResult>& results,
                            const Grouping& grouping, int specimens);

// The report of the groups: one line per group with its count.
void ReportGroupCounts(const AddProc& report, const Grouping& grouping);

} // namespace plexwarp
