/*
 * Writes the --plots deformation-grid sweeps. WriteSweep takes a list of coefficient sets and
 * draws the grid at the first and at the last set as SVG and PNG. It then renders every set as one
 * frame and saves the frames as an animated GIF and as numbered PNGs. SweepPlot holds a single
 * plot whose coefficients are swapped between pictures. The two public writers differ only in
 * where the coefficients come from and in what they report when there are none.
 */
#include "cli/plot_sweep.h"

#include <filesystem>
#include <ostream>

#include "analysis/analysis_state.h"
#include "analysis/regression_shapes.h"
#include "analysis/relative_warp_sweep.h"
#include "drawing/animation_files.h"
#include "drawing/deformation_frames.h"
#include "drawing/deformation_plot.h"
#include "drawing/plot_picture.h"
#include "drawing/plot_surround.h"
#include "options/grid_plot_options.h"

namespace plexwarp::cli {

namespace {

// The deformation grid as the relative warp deformation window draws it.
class SweepPlot {
public:
  // Reference and links are borrowed pointers into the state, so the state must outlive the plot;
  // links are drawn only when there are any.
  explicit SweepPlot(const AnalysisState& state)
      : options_(QStringLiteral("PlotRelativeWarpVisualizationOp")),
        plot_(DeformationKind::RelativeWarp, options_) {
    plot_.reference = state.Reference.get();
    plot_.links = state.Links.get();
    plot_.nLinks = state.nLinks;
    plot_.showLinks = state.nLinks > 0;
  }
  TColor background() const { return ToTColor(options_.BackgroundColor()); }
  // Repoints the one plot at another configuration, so every picture shares the same options,
  // reference and links.
  DeformationPlot& At(const Txy* coefficients) {
    plot_.coefficients = coefficients;
    return plot_;
  }

private:
  GridPlotOptions options_;
  DeformationPlot plot_;
};

// The grids at the first and the last configuration of the sweep, and the sweep through all.
void WriteSweep(const CliOptions& o, const AnalysisState& state, const std::string& name,
                const std::vector<std::unique_ptr<Txy>>& sweep) {
  const std::filesystem::path dir(o.plotsDir);
  // These are raw pointers for the renderer; the unique_ptrs in `sweep` keep ownership for the
  // whole call.
  std::vector<const Txy*> coefficients;
  for (const auto& c : sweep)
    coefficients.push_back(c.get());
  SweepPlot plot(state);
  // The scope covers both the stills and the frames, so every picture shows the grid's background
  // beyond the plot's extent.
  const PlotSurroundScope surround(plot.background());
  for (const auto& [suffix, c] :
       {std::pair{"-min", coefficients.front()}, std::pair{"-max", coefficients.back()}})
    for (const char* extension : {".svg", ".png"})
      SavePlotPicture(plot.At(c), (dir / (name + suffix + extension)).string(), o.plotWidth,
                      o.plotHeight);
  // The renderer is given the plot and a callback that repoints it, one coefficient set for each
  // frame.
  const std::vector<QImage> frames = RenderDeformationFrames(
      plot.At(nullptr), coefficients, [&plot](const Txy* c) { plot.At(c); }, o.plotWidth,
      o.plotHeight);
  const std::string base = (dir / (name + "-sweep")).string();
  SaveAnimatedGif(frames, kSweepDelayMs, true, base + ".gif");
  SavePngFrames(frames, base);
}

} // namespace

// Five fixed files come first (min and max in two formats, plus the GIF), then kSweepFrames
// numbered frame names.
std::vector<std::string> SweepFileNames(const std::string& name) {
  std::vector<std::string> names = {name + "-min.svg", name + "-min.png", name + "-max.svg",
                                    name + "-max.png", name + "-sweep.gif"};
  for (const std::string& frame : NumberedFrameNames(name + "-sweep", kSweepFrames))
    names.push_back(frame);
  return names;
}

void WriteRelativeWarpSweep(const CliOptions& o, AnalysisState& state, std::ostream& err) {
  // All three results are needed to build the coefficients. A missing one skips only this sweep,
  // with a line on err, whereas the regression sweep stays silent when there is no regression.
  if (!state.RWScores || !state.RWRightVectors || !state.LInverse) {
    err << "--plots: " << kRelativeWarpSweepName
        << " grids and sweep skipped: there are no relative warps\n";
    return;
  }
  WriteSweep(o, state, kRelativeWarpSweepName,
             RelativeWarpSweepCoefficients(state, 1, kSweepFrames));
}

void WriteRegressionSweep(const CliOptions& o, AnalysisState& state) {
  if (!state.Regression) return;
  WriteSweep(o, state, kRegressionSweepName, RegressionSweepCoefficients(state, kSweepFrames));
}

} // namespace plexwarp::cli
