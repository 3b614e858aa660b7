#include "cli/plot_export.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <ostream>

#include "analysis/analysis_state.h"
#include "analysis/ordination_scores.h"
#include "analysis/var_be.h"
#include "cli/plot_sweep.h"
#include "core/exception.h"
#include "drawing/consensus_plot.h"
#include "drawing/ordination_plot.h"
#include "drawing/ordination_titles.h"
#include "drawing/plot_picture.h"
#include "drawing/plot_surround.h"
#include "drawing/regression_plot.h"
#include "drawing/var_be_plot.h"
#include "options/consensus_plot_options.h"
#include "options/ordination_plot_options.h"
#include "options/regression_plot_options.h"
#include "options/var_be_plot_options.h"

namespace plexwarp::cli {

namespace {

// Scores of rounding noise make no picture.
const char* const kNoShapeVariation = "the specimens have no shape variation";

class PictureWriter {
public:
  PictureWriter(const CliOptions& o, std::ostream& err)
      : dir_(o.plotsDir), width_(o.plotWidth), height_(o.plotHeight), err_(err) {}

  void Write(PlotPainter& plot, const std::string& name) {
    for (const char* extension : {".svg", ".png"})
      SavePlotPicture(plot, (std::filesystem::path(dir_) / (name + extension)).string(), width_,
                      height_);
  }
  void Skip(const std::string& name, const std::string& why) {
    err_ << "--plots: " << name << " skipped: " << why << "\n";
  }

private:
  std::string dir_;
  int width_, height_;
  std::ostream& err_;
};

void Consensus(AnalysisState& state, PictureWriter& out) {
  const std::string name = "consensus";
  if (!state.CanPlotConsensus()) return out.Skip(name, "there is no consensus");
  ConsensusPlotOptions options(QStringLiteral("PlotConsensusOp"));
  ConsensusPlot plot(state, options);
  // The consensus among the aligned specimens' landmarks, joined by the links when there are.
  plot.show.Points = true;
  plot.show.ShowLinks = state.nLinks > 0;
  // Beyond the plot's extent a picture shows the plot's background, as a print does.
  const PlotSurroundScope surround(ToTColor(options.BackgroundColor()));
  out.Write(plot, name);
}

void RelativeWarps(AnalysisState& state, PictureWriter& out) {
  const std::string name = "relative-warps-1-2";
  if (!state.ShapeVaries()) return out.Skip(name, kNoShapeVariation);
  if (!state.CanPlotRelativeWarps() || state.RWScores->nCols() < 2)
    return out.Skip(name, "there are not two relative warps");
  OrdinationPlotOptions options(QStringLiteral("PlotRelativeWarpOrdinationOp"));
  // A new window's options do not show the size direction, so form space draws none either.
  OrdinationPlot plot(OrdinationKind::RelativeWarp, options);
  SpecimenScores(*state.RWScores, 1, 2, plot.x, plot.y);
  plot.groups = state.Groups;
  plot.identifiers = state.SpecimenLabels;
  const OrdinationTitles titles = RelativeWarpTitles(state, 1, 2);
  plot.xTitle = titles.x;
  plot.yTitle = titles.y;
  out.Write(plot, name);
}

void PartialWarp(AnalysisState& state, PictureWriter& out) {
  const std::string name = "partial-warp-1";
  const int warps = state.Reference ? state.Reference->nLM() - 3 : 0;
  // Warp 1 has the smallest bending energy: the last pair of warp columns.
  if (!state.CanPlotPartialWarps() || warps < 1 || state.WeightMatrix->nCols() < 2 * warps)
    return out.Skip(name, "there are no partial warps");
  if (!state.ShapeVaries()) return out.Skip(name, kNoShapeVariation);
  OrdinationPlotOptions options(QStringLiteral("PlotPartialWarpOrdinationOp"));
  OrdinationPlot plot(OrdinationKind::PartialWarp, options);
  SpecimenScores(*state.WeightMatrix, 2 * warps - 1, 2 * warps, plot.x, plot.y);
  plot.groups = state.Groups;
  plot.identifiers = state.SpecimenLabels;
  const OrdinationTitles titles = PartialWarpTitles(state, 1);
  plot.xTitle = titles.x;
  plot.yTitle = titles.y;
  out.Write(plot, name);
}

void Variance(AnalysisState& state, PictureWriter& out) {
  const std::string name = "variance-bending-energy";
  if (!state.CanPlotVarBE()) return out.Skip(name, "there are no partial warps to plot");
  if (!state.ShapeVaries()) return out.Skip(name, kNoShapeVariation);
  VarBEPlotOptions options(QStringLiteral("PlotBEVarOp"));
  VarBEPlot plot(options);
  // The table and the slope are in the report already.
  ComputeVarBE(AddProc{}, state, plot.LnBE, plot.LnVarPW, plot.values);
  out.Write(plot, name);
}

// Only with --regress: the specimens' regression scores against the variable, with the fitted
// line, coloured by group when there are groups.
void Regression(AnalysisState& state, PictureWriter& out) {
  if (!state.Regression) return;
  RegressionPlotOptions options;
  RegressionPlot plot(options);
  plot.SetRegression(*state.Regression);
  plot.groups = state.Groups;
  plot.identifiers = state.SpecimenLabels;
  out.Write(plot, "regression");
}

} // namespace

bool WritePlots(const CliOptions& options, AnalysisState& state, std::ostream& err) {
  PictureWriter out(options, err);
  try {
    Consensus(state, out);
    RelativeWarps(state, out);
    PartialWarp(state, out);
    Variance(state, out);
    WriteRelativeWarpSweep(options, state, err);
    Regression(state, out);
    WriteRegressionSweep(options, state);
  } catch (const std::exception& e) {
    err << e.what() << "\n";
    return false;
  }
  return true;
}

bool WritePlotsHeadless(const CliOptions& options, AnalysisState& state, std::ostream& err) {
  if (QGuiApplication::instance()) return WritePlots(options, state, err);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Without a session (cron, containers, ssh) Qt warns on standard error that it has no runtime
  // folder; a private one for this run keeps a script's standard error to our own messages.
  std::optional<QTemporaryDir> runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    runtime.emplace();
    if (runtime->isValid()) {
      QFile::setPermissions(runtime->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
  }
  int argc = 1;
  char program[] = "plexwarp-cli";
  char* argv[] = {program, nullptr};
  const QGuiApplication application(argc, argv);
  return WritePlots(options, state, err);
}

} // namespace plexwarp::cli
