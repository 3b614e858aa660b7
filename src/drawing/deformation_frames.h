#pragma once
// The frames of a deformation animation: the plot drawn once per configuration, as pictures are
// drawn. The relative warp deformation window and the batch pictures both animate a relative
// warp swept from its smallest to its largest score; the window also animates its sequence.
#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "core/point_lists.h"
#include "drawing/plot_painter.h"

namespace plexwarp {

// Frames of a relative warp sweep.
inline constexpr int kRelativeWarpSweepFrames = 21;

// One picture per coefficient set: show(c) makes c the configuration the plot draws, then the
// plot is rendered at width x height as a PNG picture is (antialiased, not on screen).
std::vector<QImage> RenderDeformationFrames(PlotPainter& plot,
                                            const std::vector<const Txy*>& coefficients,
                                            const std::function<void(const Txy*)>& show, int width,
                                            int height);

} // namespace plexwarp
