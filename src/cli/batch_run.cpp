#include "cli/batch_run.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/result_output.h"
#include "analysis/var_be.h"
#include "cli/terminal_gauge.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/report_text.h"
#include "core/ui_hooks.h"
#include "io/matrix_files.h"
#include "io/safe_file_writer.h"

namespace plexwarp::cli {

namespace {

// The process-wide settings a batch run changes (the UI hooks, the decimal character), put back
// as they were when the run ends, however it ends: the hooks of a run point at its streams.
class ProcessSettingsScope {
public:
  ProcessSettingsScope() : hooks_(CurrentUiHooks()), decimal_(DecimalChar()) {}
  ~ProcessSettingsScope() {
    InstallUiHooks(hooks_);
    SetDecimalChar(decimal_);
  }
  ProcessSettingsScope(const ProcessSettingsScope&) = delete;
  ProcessSettingsScope& operator=(const ProcessSettingsScope&) = delete;

private:
  UiHooks hooks_;
  char decimal_;
};

void ApplyOptions(const CliOptions& o, AnalysisState& state) {
  AnalysisOptions& a = state.options;
  if (o.scaleMethod) a.ScaleMethod = *o.scaleMethod;
  if (o.projectionMethod) a.ProjectionMethod = *o.projectionMethod;
  a.PCAAlignReference = o.pcaAlign;
  a.Flip180 = o.flip180;
  if (o.alignment) a.Alignment = *o.alignment;
  if (o.boasSize) a.BoasSize = *o.boasSize;
  if (o.slideMethod) a.SlideMethod = *o.slideMethod;
  if (o.slideMaxIters) a.SlideMaxIters = *o.slideMaxIters;
  a.SlideRecursive = o.slideRecursive;
  if (o.uniformMethod) state.SetUniformMethod(*o.uniformMethod);
  a.FormSpace = o.formSpace;
}

// One result file: its name without extension (or with it, for the fixed ones) and its writer.
struct ResultFile {
  std::string name;
  std::function<void(const std::string& path)> write;
};

// With groups, the relative and partial warp scores as CSV tables with each specimen's
// identifier and group first.
void AddScoreTables(const AnalysisState& s, std::vector<ResultFile>& files) {
  if (s.Groups.empty()) return;
  const auto table = [&](const std::string& name, ScoreKind kind) {
    files.push_back(
        {name, [&s, kind](const std::string& path) { WriteScoreTable(s, kind, path); }});
  };
  if (s.RWScores) table("relative_warp_scores_groups.csv", ScoreKind::RelativeWarps);
  if (s.WeightMatrix) table("partial_warp_scores_groups.csv", ScoreKind::PartialWarps);
}

std::vector<ResultFile> ResultFiles(const AnalysisState& s, const PlainTextReport& report,
                                    const std::string& ext) {
  std::vector<ResultFile> files;
  files.push_back({"report.txt", [&report](const std::string& path) {
                     ReplaceFileContents(path, report.Text("\r\n"));
                   }});
  auto matrix = [&](const std::string& name, const Tmatrix* m) {
    if (m) files.push_back({name + ext, [m](const std::string& path) { SaveMatrix(*m, path); }});
  };
  auto owned = [&](const std::string& name, std::shared_ptr<Tmatrix> m) {
    if (m) files.push_back({name + ext, [m](const std::string& path) { SaveMatrix(*m, path); }});
  };
  if (s.Reference && s.AlignedData) {
    files.push_back(
        {"consensus.lmk", [&s](const std::string& path) { WriteConsensusResult(s, path); }});
    for (const bool boas : {false, true})
      files.push_back({boas ? "boas_aligned.lmk" : "aligned.lmk",
                       [&s, boas](const std::string& path) { WriteAlignedResult(s, boas, path); }});
  }
  owned("centroid_size", s.CentroidSizeMatrix());
  matrix("weight_matrix", s.WeightMatrix.get());
  matrix("principal_warps", s.PrincipalWarps.get());
  owned("bending_energy", s.BendingEnergyMatrix());
  matrix("uniform_matrix", s.UniformMatrix.get());
  owned("uniform_scores", s.JustUniformMatrix());
  owned("relative_warp_scores", s.RelativeWarpScoresMatrix());
  matrix("r_matrix", s.RDoublePrimeT.get());
  matrix("eigenvectors", s.RWRightVectors.get());
  std::unique_ptr<TVect> be, var;
  TVarBE values;
  if (ComputeVarBE(AddProc(), s, be, var, values)) {
    const std::shared_ptr<TVect> lnBE = std::move(be), lnVar = std::move(var);
    files.push_back({"ln_bending_energy" + ext,
                     [lnBE](const std::string& path) { SaveVector(*lnBE, path, 0, 0); }});
    files.push_back({"ln_variance" + ext,
                     [lnVar](const std::string& path) { SaveVector(*lnVar, path, 0, 0); }});
  }
  AddScoreTables(s, files);
  if (s.Regression) {
    files.push_back({"regression_coefficients" + ext,
                     [&s](const std::string& path) { WriteRegressionCoefficients(s, path); }});
    for (const bool largest : {false, true})
      files.push_back(
          {largest ? "regression_predicted_largest.lmk" : "regression_predicted_smallest.lmk",
           [&s, largest](const std::string& path) { WritePredictedShape(s, largest, path); }});
    files.push_back({"regression_residuals" + ext,
                     [&s](const std::string& path) { WriteRegressionResiduals(s, path); }});
  }
  return files;
}

// Creates the folder and its parents when missing; false with the message on err when it cannot.
bool MakeFolder(const std::string& folder, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    err << "Cannot create the folder " << folder << ": "
        << (error ? error : std::make_error_code(std::errc::not_a_directory)).message() << "\n";
    return false;
  }
  return true;
}

} // namespace

bool RunAnalysis(const CliOptions& o, AnalysisState& state, const WorkPump& pump,
                 const std::function<void(const std::string&)>& stepStarted) {
  const auto step = [&stepStarted](const char* name) {
    if (stepStarted) stepStarted(name);
  };
  step("Loading");
  state.LoadData(o.dataFile, pump);
  if (o.groups) state.AssignGroups(*o.groups);
  // The groups --test names are checked before the analysis runs.
  if (o.test) {
    try {
      GroupPairsToTest(state.Groups, o.testA, o.testB);
    } catch (const ElmkException& e) {
      throw RefusedRequest(e.what());
    }
  }
  if (!o.landmarks.empty()) {
    std::vector<bool> selected(static_cast<size_t>(state.nLandmarks), false);
    for (int k : o.landmarks) {
      if (k > state.nLandmarks)
        throw ElmkException(Format("--landmarks: there is no landmark %d; the data have %d.",
                                   {k, state.nLandmarks}));
      selected[static_cast<size_t>(k - 1)] = true;
    }
    state.SetLandmarkSelection(selected);
  }
  ApplyOptions(o, state);
  if (!o.referenceFile.empty()) state.LoadReference(o.referenceFile, pump);
  if (!o.linksFile.empty()) state.LoadLinks(o.linksFile, pump);
  if (!o.slidersFile.empty()) {
    state.LoadSliders(o.slidersFile, pump);
    state.options.SlideSemilandmarks = o.slide;
  }
  step("Consensus");
  bool ok = state.Consensus(pump);
  // Alpha is chosen as in the window once the consensus is there: it is reported, and with alpha
  // other than 0 there is no uniform component.
  if (ok && o.alpha && *o.alpha != 0) state.SetAlpha(*o.alpha);
  if (ok && o.until != Until::Consensus) {
    step("Partial warps");
    ok = state.PartialWarps(pump);
  }
  // The relative warps of the residuals need the regression first.
  const bool regressFirst = o.regress && o.residualWarps;
  if (ok && regressFirst) {
    step("Regression");
    state.Regress(*o.regress, o.pooled, o.testOptions, pump);
    state.SetResidualWarps(true);
  }
  // Specimens without shape variation have no relative warps; the report says so.
  if (ok && o.until == Until::RelativeWarps && state.ShapeVaries()) {
    step("Relative warps");
    ok = state.RelativeWarps(pump);
  }
  if (ok && o.test) {
    step("Group test");
    state.TestGroups(o.testA, o.testB, o.testOptions, pump);
  }
  if (ok && o.regress && !regressFirst) {
    step("Regression");
    state.Regress(*o.regress, o.pooled, o.testOptions, pump);
  }
  return ok;
}

int RunBatch(const CliOptions& o, std::ostream& out, std::ostream& err, bool showProgress,
             const PlotWriter& plots) {
  if (!o.plotsDir.empty() && !plots) {
    err << "plexwarp-cli: --plots is not available: this plexwarp-cli was built without the "
           "desktop program, whose plot procedures draw the pictures\n";
    return 2;
  }
  const ProcessSettingsScope restoreOnExit;
  TerminalGauge terminalGauge(err);
  // A message in the middle of a step starts on a clean line: the bar is wiped first.
  const auto toErr = [&err, &terminalGauge](const std::string& message) {
    terminalGauge.hide();
    err << message << "\n";
  };
  // The engine's warnings come through the pump (which pumps no messages: there is no window);
  // the plot procedures of --plots show theirs through the error box hook.
  const WorkPump pump({}, toErr);
  UiHooks hooks;
  hooks.ShowErrorBox = toErr;
  InstallUiHooks(hooks);
  SetDecimalChar(o.decimal);

  PlainTextReport report;
  report.Initialize(CurrentDateTime());
  AnalysisState state(report.AddProcedure(), showProgress ? &terminalGauge : nullptr);
  bool ok = true;
  if (o.alpha && *o.alpha != 0 && o.uniformMethod && *o.uniformMethod != UniformOption::None)
    err << "Alpha is not 0: no uniform component is estimated.\n";
  // Ctrl+C (RequestCancel from the signal handler) stops the run at its next pump point, or
  // before the next result file: the files this run wrote are removed again.
  const CancellableCommand cancellable;
  std::vector<std::string> written;
  try {
    try {
      ok = RunAnalysis(o, state, pump,
                       [&terminalGauge](const std::string& name) { terminalGauge.SetStep(name); });
    } catch (const RefusedRequest& e) {
      // Refused before the analysis: no report.
      err << e.what() << "\n";
      return 1;
    } catch (const ElmkException& e) {
      err << e.what() << "\n";
      ok = false;
    }
    ThrowIfCancelled();
    for (const std::string& line : report.Lines())
      out << line << "\n";
    out.flush();
    if (!ok) return 1;

    if (!o.outDir.empty()) {
      if (!MakeFolder(o.outDir, err)) return 1;
      try {
        for (const ResultFile& file : ResultFiles(state, report, "." + o.format)) {
          ThrowIfCancelled();
          const std::string path = (std::filesystem::path(o.outDir) / file.name).string();
          file.write(path);
          written.push_back(path);
        }
      } catch (const ElmkException& e) {
        err << e.what() << "\n";
        return 1;
      }
      ThrowIfCancelled();
    }
    if (!o.plotsDir.empty() && (!MakeFolder(o.plotsDir, err) || !plots(o, state, err))) return 1;
  } catch (const CommandCancelled&) {
    terminalGauge.hide();
    std::error_code ignored;
    for (const std::string& path : written)
      std::filesystem::remove(path, ignored);
    err << "Interrupted: the run left no result files.\n";
    return kInterruptedStatus;
  }
  return 0;
}

} // namespace plexwarp::cli
