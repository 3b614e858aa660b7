#pragma once
// The shapes of groups of specimens that the ordination windows show: a group's mean
// configuration, the change from one group's mean to another's (exaggerated by a factor), and
// the sequence of configurations from one mean to the other.
//
// A group's mean is the mean of its specimens' scores in every column of the ordination (every
// relative warp, or every column of the weight matrix), turned into a configuration as a picked
// point is (shape_from_scores.h). Its coordinates on the two plotted axes are exactly those of
// the group's mean marker in the plot; the other columns are the group's mean too, so the
// configuration is the group's mean shape and not only its shadow in the plotted plane.
#include <memory>
#include <vector>

#include "analysis/result_output.h"
#include "core/matrix.h"
#include "core/point_lists.h"
#include "core/specimen.h"
#include "core/vect.h"

namespace plexwarp {

class AnalysisState;

// The frames of the sequence from one mean to the other in the windows.
inline constexpr int kMeanSequenceFrames = 21;

// The scores vector (one entry per column of the weight matrix, or per row of the relative
// warps' right vectors) of group `group`'s mean (0-based, in the order of the state's group
// names). Raises ElmkException without the scores, without groups or without such a group.
std::unique_ptr<TVect> GroupMeanWarpScores(const AnalysisState& state, ScoreKind kind, int group);

// The mean configuration of group `group` (GroupMeanWarpScores through ShapeFromWarpScores on the
// state's reference). Raises ElmkException as GroupMeanWarpScores does.
std::unique_ptr<TSpecimen> GroupMeanShape(const AnalysisState& state, ScoreKind kind, int group);

// A change of shape: the spline starts at `from` (with the L inverse of from) and ends at `to`.
struct ShapeChange {
  std::unique_ptr<TSpecimen> from, to;
  std::unique_ptr<Tmatrix> fromLInverse;
};

// From the state's reference (the consensus) to group `group`'s mean.
ShapeChange GroupMeanChange(const AnalysisState& state, ScoreKind kind, int group);
// From group `from`'s mean to group `to`'s mean. Raises ElmkException also when the first mean
// cannot carry a spline (landmarks that coincide or lie on a line).
ShapeChange GroupMeanDifference(const AnalysisState& state, ScoreKind kind, int from, int to);

// The spline coefficients (created when absent) of the map from change.from onto
// from + factor (to - from): with factor 1 exactly onto change.to.
void ChangeCoefficients(const ShapeChange& change, double factor,
                        std::unique_ptr<Txy>& coefficients);

// The spline coefficients (from the state's reference) of `frames` configurations evenly spaced
// from group `from`'s mean to group `to`'s mean, both ends included exactly. Raises
// ElmkException as GroupMeanWarpScores does, and for fewer than two frames.
std::vector<std::unique_ptr<Txy>> GroupMeanSequence(const AnalysisState& state, ScoreKind kind,
                                                    int from, int to, int frames);

} // namespace plexwarp
