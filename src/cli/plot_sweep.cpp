#include "cli/plot_sweep.h"

#include <filesystem>
#include <ostream>

#include "analysis/analysis_state.h"
#include "analysis/relative_warp_sweep.h"
#include "app/plot_options.h"
#include "core/exception.h"
#include "plots/animation_files.h"
#include "plots/deformation_plot.h"
#include "plots/plot_picture.h"
#include "plots/plot_render.h"
#include "plots/plot_surround.h"
#include "plots/vis_picking.h"

namespace plexwarp::cli {

namespace {

const char* const kName = "relative-warp-1";

// The deformation grid of relative warp 1 at one score, as the relative warp deformation window
// draws the point picked at that score on the axis of relative warp 1 (the picking's own
// conversion of a point into spline coefficients).
class SweepFrame {
public:
  explicit SweepFrame(const AnalysisState& state)
      : state_(state), options_(QStringLiteral("PlotRelativeWarpVisualizationOp")),
        plot_(DeformationKind::RelativeWarp, options_) {
    plot_.reference = state.Reference.get();
    plot_.links = state.Links.get();
    plot_.nLinks = state.nLinks;
    plot_.showLinks = state.nLinks > 0;
  }
  TColor background() const { return ToTColor(options_.BackgroundColor()); }
  PlotPainter& At(double score) {
    const std::unique_ptr<TVect> scores =
        RelativeWarpScores(*state_.RWRightVectors, 1, 1, QPointF(score, 0));
    if (!scores || !CoefficientsForScores(state_, *scores, coefficients_))
      throw ElmkException("There are no relative warps: compute them first.");
    plot_.coefficients = coefficients_.get();
    return plot_;
  }

private:
  const AnalysisState& state_;
  TOptionsGrid options_;
  DeformationPlot plot_;
  std::unique_ptr<Txy> coefficients_;
};

} // namespace

std::vector<std::string> SweepFileNames() {
  const std::string name = kName;
  std::vector<std::string> names = {name + "-min.svg", name + "-min.png", name + "-max.svg",
                                    name + "-max.png", name + "-sweep.gif"};
  for (const std::string& frame : NumberedFrameNames(name + "-sweep", kSweepFrames))
    names.push_back(frame);
  return names;
}

void WriteRelativeWarpSweep(const CliOptions& o, AnalysisState& state, std::ostream& err) {
  if (!state.RWScores || !state.RWRightVectors || !state.LInverse) {
    err << "--plots: " << kName << " grids and sweep skipped: there are no relative warps\n";
    return;
  }
  const std::filesystem::path dir(o.plotsDir);
  const TScoreRange range = RelativeWarpScoreRange(state, 1);
  SweepFrame frame(state);
  const PlotSurroundScope surround(frame.background());
  for (const auto& [suffix, score] : {std::pair{"-min", range.min}, std::pair{"-max", range.max}})
    for (const char* extension : {".svg", ".png"})
      SavePlotPicture(frame.At(score), (dir / (std::string(kName) + suffix + extension)).string(),
                      o.plotWidth, o.plotHeight);
  std::vector<QImage> frames;
  for (const double score : SweepScores(range, kSweepFrames))
    frames.push_back(RenderPlotImage(frame.At(score), o.plotWidth, o.plotHeight, true));
  const std::string sweep = (dir / (std::string(kName) + "-sweep")).string();
  SaveAnimatedGif(frames, kSweepDelayMs, true, sweep + ".gif");
  SavePngFrames(frames, sweep);
}

} // namespace plexwarp::cli
