/*
 * Builds group mean shapes and the spline coefficients of the changes between them.
 * OrdinationScores picks the score matrix. GroupMeanWarpScores averages a group's rows and, for
 * relative warps, maps them back through the right vectors, and GroupMeanShape turns the result
 * into a configuration. The change and sequence functions then pair a start with an L inverse and
 * pass interpolated targets to SplineCoefficients.
 */
#include "analysis/group_shapes.h"

#include <algorithm>

#include "analysis/analysis_state.h"
#include "analysis/grouping.h"
#include "analysis/l_matrix.h"
#include "analysis/relative_warp_sweep.h"
#include "analysis/shape_from_scores.h"
#include "analysis/spline_map.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/work_pump.h"

namespace plexwarp {

namespace {

const Tmatrix& OrdinationScores(const AnalysisState& state, ScoreKind kind) {
  if (kind == ScoreKind::RelativeWarps) {
    // Both are required because GroupMeanWarpScores multiplies the relative warp means by the
    // right vectors.
    if (!state.RWScores || !state.RWRightVectors)
      throw ElmkException("There are no relative warps: compute them first.");
    return *state.RWScores;
  }
  if (!state.WeightMatrix) throw ElmkException("There are no partial warps: compute them first.");
  return *state.WeightMatrix;
}

void CheckGroup(const Grouping& groups, int group) {
  if (groups.nGroups() < 1) throw ElmkException("There are no groups.");
  // group is 0-based and the message shows it 1-based, so group 3 with two groups reads "There is
  // no group 4; there are 2."
  if (group < 0 || group >= groups.nGroups())
    throw ElmkException(
        Format("There is no group %d; there are %d.", {group + 1, groups.nGroups()}));
}

// The configuration (1 - t) a + t b, landmark by landmark: a at t = 0 and b at t = 1 exactly.
std::unique_ptr<TSpecimen> Between(const TSpecimen& a, const TSpecimen& b, double t) {
  const int p = a.nLM();
  auto shape = std::make_unique<TSpecimen>(p, 2);
  for (int k = 1; k <= p; ++k) {
    const Tcoords u = a.GetXY(k), v = b.GetXY(k);
    shape->PutXY(k, {(1 - t) * u.x + t * v.x, (1 - t) * u.y + t * v.y});
  }
  shape->Centroids();
  shape->MinMax();
  return shape;
}

} // namespace

std::unique_ptr<TVect> GroupMeanWarpScores(const AnalysisState& state, ScoreKind kind, int group) {
  const Tmatrix& scores = OrdinationScores(state, kind);
  CheckGroup(state.Groups, group);
  const Tmatrix means = GroupMeanScores(scores, state.Groups);
  // The rows of means are 1-based and follow the group order, so group g reads row g + 1.
  const double* mean = means.Row(group + 1);
  if (kind == ScoreKind::PartialWarps) {
    auto v = std::make_unique<TVect>(scores.nCols());
    std::copy(mean, mean + scores.nCols(), v->data());
    return v;
  }
  // Relative warp scores are the weights (and in form space the log size) times the right
  // vectors, whose columns are orthonormal: the weights are the scores times their transpose.
  const Tmatrix& right = *state.RWRightVectors;
  // Each entry sums mean[j] times right(r, j) over the columns both matrices have: 3 score columns
  // against 5 right-vector columns use only the first 3.
  const int k = std::min(scores.nCols(), right.nCols());
  auto v = std::make_unique<TVect>(right.nRows());
  for (int r = 1; r <= right.nRows(); ++r) {
    const double* row = right.Row(r);
    double sum = 0;
    for (int j = 0; j < k; ++j)
      sum += mean[j] * row[j];
    v->data()[r - 1] = sum;
  }
  return v;
}

std::unique_ptr<TSpecimen> GroupMeanShape(const AnalysisState& state, ScoreKind kind, int group) {
  const std::unique_ptr<TVect> scores = GroupMeanWarpScores(state, kind, group);
  std::unique_ptr<TSpecimen> shape = ShapeForScores(state, *scores);
  if (!shape) throw ElmkException("There are no partial warps: compute them first.");
  shape->ID = state.Groups.names[static_cast<size_t>(group)];
  return shape;
}

ShapeChange GroupMeanChange(const AnalysisState& state, ScoreKind kind, int group) {
  ShapeChange change;
  // The group's shape is built before the L inverse is checked, so missing scores or an unknown
  // group are reported first.
  change.to = GroupMeanShape(state, kind, group);
  if (!state.LInverse) throw ElmkException("There are no partial warps: compute them first.");
  state.Reference->CopyTo(change.from);
  state.LInverse->CopyTo(change.fromLInverse);
  return change;
}

ShapeChange GroupMeanDifference(const AnalysisState& state, ScoreKind kind, int from, int to) {
  ShapeChange change;
  change.from = GroupMeanShape(state, kind, from);
  change.to = GroupMeanShape(state, kind, to);
  // Here the start is the first group's mean, so its own L inverse is computed instead of taking
  // the reference's.
  change.fromLInverse = LInverseOf(*change.from);
  return change;
}

void ChangeCoefficients(const ShapeChange& change, double factor,
                        std::unique_ptr<Txy>& coefficients) {
  if (!change.from || !change.to || !change.fromLInverse)
    throw ElmkException("There is no change of shape to show.");
  if (change.from->nLM() != change.to->nLM())
    throw ElmkException(Format("The two configurations have %d and %d landmarks.",
                               {change.from->nLM(), change.to->nLM()}));
  // factor 1 is the end itself, not the start plus the difference (which rounds).
  const std::unique_ptr<TSpecimen> target =
      factor == 1 ? nullptr : Between(*change.from, *change.to, factor);
  // Any other factor goes through Between. Factor 2 takes a landmark moving from x = 1 to x = 3 to
  // (1 - 2)·1 + 2·3 = 5, twice the change, and factor 0 gives the start.
  SplineCoefficients(target ? *target->xy() : *change.to->xy(), *change.fromLInverse, coefficients);
}

std::vector<std::unique_ptr<Txy>> GroupMeanSequence(const AnalysisState& state, ScoreKind kind,
                                                    int from, int to, int frames) {
  // SweepScores over 0 to 1 gives the interpolation weights t; Between returns its ends exactly,
  // so the first frame is group from's mean and the last is group to's.
  const std::vector<double> steps = SweepScores({0, 1}, frames);
  const std::unique_ptr<TSpecimen> a = GroupMeanShape(state, kind, from);
  const std::unique_ptr<TSpecimen> b = GroupMeanShape(state, kind, to);
  if (!state.LInverse) throw ElmkException("There are no partial warps: compute them first.");
  std::vector<std::unique_ptr<Txy>> coefficients;
  for (const double t : steps) {
    std::unique_ptr<Txy> frame;
    // Every frame is mapped from the state's reference through its L inverse, not from the first
    // mean, so all frames share one start.
    SplineCoefficients(*Between(*a, *b, t)->xy(), *state.LInverse, frame);
    coefficients.push_back(std::move(frame));
  }
  return coefficients;
}

} // namespace plexwarp
