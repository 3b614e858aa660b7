/*
 * Renders one frame per coefficient set: show changes what the plot draws, and the plot is then
 * rendered off screen.
 */
#include "drawing/deformation_frames.h"

#include "drawing/plot_render.h"

namespace plexwarp {

std::vector<QImage> RenderDeformationFrames(PlotPainter& plot,
                                            const std::vector<const Txy*>& coefficients,
                                            const std::function<void(const Txy*)>& show, int width,
                                            int height) {
  std::vector<QImage> frames;
  frames.reserve(coefficients.size());
  for (const Txy* c : coefficients) {
    // show must come first, because the frame pictures whatever it left the plot set to.
    show(c);
    frames.push_back(RenderPlotImage(plot, width, height, true));
  }
  return frames;
}

} // namespace plexwarp
