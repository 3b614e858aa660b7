/*
 * Builds and renders the frames of a relative warp sweep. RelativeWarpSweepCoefficients spreads
 * the scores across the warp's range, puts each score on that single warp, and converts the result
 * to coefficients. RenderDeformationFrames then renders one image per coefficient set, calling
 * show before each render.
 */
#include "plots/deformation_frames.h"

#include "analysis/analysis_state.h"
#include "analysis/relative_warp_sweep.h"
#include "core/exception.h"
#include "plots/plot_render.h"
#include "plots/vis_picking.h"

namespace plexwarp {

std::vector<std::unique_ptr<Txy>> RelativeWarpSweepCoefficients(const AnalysisState& state,
                                                                int warp, int frames) {
  const TScoreRange range = RelativeWarpScoreRange(state, warp);
  std::vector<std::unique_ptr<Txy>> coefficients;
  for (const double score : SweepScores(range, frames)) {
    // The other axis is 0, so only the warp's own column of the right vectors counts.
    const std::unique_ptr<TVect> scores =
        state.RWRightVectors ? RelativeWarpScores(*state.RWRightVectors, warp, warp, {score, 0})
                             : nullptr;
    std::unique_ptr<Txy> frame;
    // Missing right vectors or a failed conversion abort the whole sweep, and the frames already
    // built are dropped.
    if (!scores || !CoefficientsForScores(state, *scores, frame))
      throw ElmkException("There are no relative warps: compute them first.");
    coefficients.push_back(std::move(frame));
  }
  return coefficients;
}

std::vector<QImage> RenderDeformationFrames(PlotPainter& plot,
                                            const std::vector<const Txy*>& coefficients,
                                            const std::function<void(const Txy*)>& show, int width,
                                            int height) {
  std::vector<QImage> frames;
  frames.reserve(coefficients.size());
  for (const Txy* c : coefficients) {
    // The image shows whatever the plot holds at render time, so show must install c first.
    show(c);
    frames.push_back(RenderPlotImage(plot, width, height, true));
  }
  return frames;
}

} // namespace plexwarp
