#pragma once
// The test of a difference in mean shape between two groups of specimens, on the tangent
// coordinates of the aligned specimens (x1, y1, x2, y2, ... of each configuration as the
// consensus left it, projected into the tangent space at the consensus):
//
// - Procrustes distance: the Euclidean distance between the two groups' mean configurations in
//   the tangent space, D = |mean_A - mean_B|.
// - Hotelling's T2 = c d' S+ d with c = nA nB / (nA + nB), d = mean_A - mean_B and S the pooled
//   within-group covariance (divisor nA + nB - 2). The covariance of tangent coordinates is
//   singular (the superimposition takes four dimensions, and fewer specimens than coordinates
//   leave more), so S is inverted on a space where it is not: the principal components of the
//   two groups pooled (eigenvectors of their total sums of squares and products about the joint
//   mean) with eigenvalues above 1e-9 times the largest, the leading nA + nB - 2 of them at
//   most. There S+ is the ordinary inverse; when no component is dropped for the nA + nB - 2
//   limit this is the Moore-Penrose generalized inverse of S.
// - Goodall's F = [c D2 / m] / [SSW / ((nA + nB - 2) m)], the between-group squared Procrustes
//   distance over the pooled within-group sum of squared Procrustes distances to the group
//   means, each per degree of freedom: m and (nA + nB - 2) m with m = 2p - 4 shape dimensions
//   for p landmarks (m cancels in the value).
//
// Each has a permutation p-value: the specimens of the two groups are dealt out again at random
// into groups of the same sizes, `permutations` times, and p = (number of permuted statistics
// >= the observed one, within a relative 1e-10 for rounding, + 1) / (permutations + 1). The
// permutations come from PermutationSource (permutation.h) with the given seed, the same on every
// platform. Each permutation costs one pass over the smaller group's rows: with T the total
// sums of squares and products (which a permutation does not change) and W = T - c d d', the
// within-group sums of squares, T2 = (n - 2) c u / (1 - c u) with u = d' T+ d on the chosen
// components (Sherman-Morrison), and SSW = trace T - c D2.
#include <cstdint>
#include <string>

#include "analysis/grouping.h"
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
  int components = 0; // the dimensions T2 was computed on
  double goodallDf1 = 0, goodallDf2 = 0;
  GroupTestOptions options;
};

// The tangent coordinates of the specimens: one row per specimen, x1, y1, x2, y2, ...
Tmatrix TangentCoordinates(const TdataList& aligned);

// The test of groups a and b (indices into grouping.names) on the coordinates (one row per
// specimen of the grouping, 2p columns). Raises ElmkException when a group is empty, when the
// two groups have fewer than three specimens together, when a and b are the same group, or when
// the specimens do not vary. Cancels (CommandCancelled) through the pump.
GroupTestResult TwoGroupTest(const Tmatrix& coordinates, const Grouping& grouping, int a, int b,
                             const GroupTestOptions& options, const WorkPump& pump);

// The report of one test: a heading naming the groups with their counts, the number of
// permutations and the seed, then one row per statistic ("Procrustes distance", "Hotelling T2",
// "Goodall F") with its value and p-value, and a line with T2's dimensions and F's degrees of
// freedom.
void ReportGroupTest(const AddProc& report, const GroupTestResult& result,
                     const Grouping& grouping);

// The report of the groups: one line per group with its count.
void ReportGroupCounts(const AddProc& report, const Grouping& grouping);

} // namespace plexwarp
