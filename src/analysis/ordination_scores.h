#pragma once
// The scores of the ordination plots, read by their windows and by the batch pictures alike: the
// specimens' scores on the plot's two axes, and the scores vector that a point of the plot's
// plane stands for (the input of the deformation of a picked point or of a sweep).
#include <memory>
#include <vector>

#include "core/matrix.h"
#include "core/vect.h"

namespace plexwarp {

// Appends the scores of every specimen (row of m) in columns cx and cy to x and y; nothing when
// a column lies outside m.
void SpecimenScores(const Tmatrix& m, int cx, int cy, std::vector<double>& x,
                    std::vector<double>& y);

// The mean of the specimens' scores in column j of m; 0 without specimens or such a column. In
// Procrustes form space the first relative warp's scores are not centred: the relative warp
// plot starts its point at their mean.
double MeanScore(const Tmatrix& m, int j);

// The scores of a point of the partial warp plot: nColumns entries, all 0 except the column pair
// 2 * pair - 1, 2 * pair, which gets (x, y). Null when the pair lies outside the columns.
std::unique_ptr<TVect> PartialWarpPointScores(int nColumns, int pair, double x, double y);

// The scores of a point of the relative warp plot: one entry per row r of the right vectors V,
// x * V[r, axisX] + y * V[r, axisY]. Null when an axis lies outside the columns of V.
std::unique_ptr<TVect> RelativeWarpPointScores(const Tmatrix& rightVectors, int axisX, int axisY,
                                               double x, double y);

} // namespace plexwarp
