/*
 * Turns a vector of scores back into a landmark configuration. ShapeFromWarpScores adds to each
 * reference landmark the principal warps weighted by the scores, scaled by powers of the bending
 * energies when alpha is not zero, and adds the uniform term when it applies. ShapeForScores takes
 * these inputs from the analysis state. CoefficientsForScores passes the resulting shape to
 * SplineCoefficients with the state's L inverse.
 */
#include "analysis/shape_from_scores.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/spline_map.h"
#include "analysis/warp_inputs.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

void ShapeFromWarpScores(const TSpecimen& reference, const TVect& v, const Tmatrix& E,
                         const Tmatrix* U, const TVect& bendingEnergies, double alpha,
                         std::unique_ptr<TSpecimen>& out) {
  const int p = reference.nLM();
  const Tcoords* ref = LandmarksOf(reference);
  // The number of non-affine warps, clamped at zero so that fewer than three landmarks give no
  // warp terms and leave the reference unchanged.
  const int m = std::max(p - 3, 0);
  RequireAtLeast(E, p, m);
  RequireAtLeast(v, 2 * m);
  std::vector<double> f(static_cast<size_t>(m), 1.0);
  if (alpha != 0) {
    RequireAtLeast(bendingEnergies, m);
    for (int j = 0; j < m; ++j)
      f[j] = std::exp(std::log(bendingEnergies.data()[j]) * alpha / 2);
  }
  // For example, with p = 5 we get m = 2, so v needs at least 6 entries and v[4], v[5] weight the
  // two uniform directions.
  const bool uniform = alpha == 0 && U != nullptr && v.n() >= 2 * m + 2;
  if (uniform) RequireAtLeast(*U, 2 * p, 2);
  if (!out) out = std::make_unique<TSpecimen>(p, 2);
  // A caller-supplied output with a different landmark count, or without coordinates, is refused
  // rather than resized.
  if (out->nLM() != p || out->xy() == nullptr)
    throw ElmkException(Format("The estimated configuration needs %d landmarks.", {p}));
  const double* s = v.data();
  Tcoords* pts = out->xy()->data();
  for (int i = 1; i <= p; ++i) {
    const double* e = E.Row(i);
    double dx = 0, dy = 0;
    for (int j = 1; j <= m; ++j) { // f is exactly 1 with alpha 0
      // Warp j's x score is at s[2j-2] and its y score at s[2j-1]; row i of E holds every warp's
      // value at landmark i.
      dx += s[2 * j - 2] * e[j - 1] * f[j - 1];
      dy += s[2 * j - 1] * e[j - 1] * f[j - 1];
    }
    if (uniform) {
      // Rows 1..p of U hold the x components of the two uniform directions, and rows p+1..2p hold
      // their y components.
      dx += s[2 * m] * U->Row(i)[0] + s[2 * m + 1] * U->Row(i)[1];
      dy += s[2 * m] * U->Row(p + i)[0] + s[2 * m + 1] * U->Row(p + i)[1];
    }
    pts[i - 1] = {ref[i - 1].x + dx, ref[i - 1].y + dy};
  }
  // The coordinates were overwritten, so the centroid, size and extents are recomputed.
  out->Centroids();
  out->MinMax();
}

std::unique_ptr<TSpecimen> ShapeForScores(const AnalysisState& state, const TVect& scores) {
  if (!state.Reference || !state.PrincipalWarps || !state.BendingEnergies) return nullptr;
  std::unique_ptr<TSpecimen> shape;
  ShapeFromWarpScores(*state.Reference, scores, *state.PrincipalWarps, state.UniformMatrix.get(),
                      *state.BendingEnergies, state.options.Alpha, shape);
  return shape;
}

bool CoefficientsForScores(const AnalysisState& state, const TVect& scores,
                           std::unique_ptr<Txy>& coefficients) {
  if (!state.LInverse) return false;
  const std::unique_ptr<TSpecimen> shape = ShapeForScores(state, scores);
  if (!shape) return false;
  SplineCoefficients(*shape->xy(), *state.LInverse, coefficients);
  return true;
}

} // namespace plexwarp
