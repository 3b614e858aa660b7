// The main window's Save submenu: each item proposes its own file name and default extension,
// writes its result with the engine's writer (the same files as the batch command's result
// folder) and shows a failure in the error box. A cancelled dialog writes nothing; the writers
// never truncate an existing file that they refuse or fail to write.
#include <QFile>
#include <functional>

#include "analysis/analysis_options.h"
#include "analysis/result_output.h"
#include "app/main_window.h"
#include "core/exception.h"
#include "core/ui_hooks.h"
#include "io/matrix_files.h"
#include "services/dialog_folder.h"
#include "services/user_dialogs.h"

namespace plexwarp {

namespace {

const FileType kLmkFiles{QStringLiteral("LMK files"), {QStringLiteral("lmk")}};
const FileType kTblFiles{QStringLiteral("TBL files"), {QStringLiteral("tbl")}};
const FileType kMatlabFiles{QStringLiteral("Matlab files"), {QStringLiteral("m")}};
const FileType kMatlabScripts{QStringLiteral("MATLAB files"), {QStringLiteral("m")}};
const FileType kCsvFiles{QStringLiteral("CSV files"), {QStringLiteral("csv")}};
const FileTypes kAlignedTypes{kLmkFiles, kTblFiles, kMatlabFiles};
const FileTypes kMatrixTypes{kTblFiles, kMatlabScripts, kCsvFiles};
const FileTypes kUniformTypes{kTblFiles, kMatlabScripts};

using Writer = std::function<void(const AnalysisState&, const std::string&)>;

// A matrix result: nothing to write when it does not exist.
Writer MatrixOf(std::function<const Tmatrix*(const AnalysisState&)> pick) {
  return [pick](const AnalysisState& s, const std::string& path) {
    if (const Tmatrix* m = pick(s)) SaveMatrix(*m, path);
  };
}

// A matrix built for the write and freed after it.
Writer BuiltMatrix(std::function<std::unique_ptr<Tmatrix>(const AnalysisState&)> build) {
  return [build](const AnalysisState& s, const std::string& path) {
    if (const std::unique_ptr<Tmatrix> m = build(s)) SaveMatrix(*m, path);
  };
}

struct SaveSpec {
  QString title;
  FileTypes types;
  QString baseName; // the batch command's name of the file
  std::function<bool(const AnalysisState&)> exists;
  Writer write;
};

SaveSpec SpecOf(MainWindow::SaveItem item) {
  using Item = MainWindow::SaveItem;
  switch (item) {
  case Item::Consensus:
    return {QStringLiteral("Save Concensus"), ConsensusFileTypes(), kConsensusBaseName,
            [](const AnalysisState& s) { return s.CanSaveConsensus(); }, WriteConsensusResult};
  case Item::Aligned:
  case Item::BoasAligned: {
    const bool boas = item == Item::BoasAligned;
    return {boas ? QStringLiteral("Save Boas aligned data") : QStringLiteral("Save aligned data"),
            kAlignedTypes, boas ? QStringLiteral("boas_aligned") : QStringLiteral("aligned"),
            [](const AnalysisState& s) { return s.CanSaveAlignedSpecimens(); },
            [boas](const AnalysisState& s, const std::string& path) {
              WriteAlignedResult(s, boas, path);
            }};
  }
  case Item::BendingEnergy:
    return {QStringLiteral("Save Bending Energy matrix"), kMatrixTypes,
            QStringLiteral("bending_energy"),
            [](const AnalysisState& s) { return s.CanSaveBendingEnergy(); },
            BuiltMatrix([](const AnalysisState& s) { return s.BendingEnergyMatrix(); })};
  case Item::PrincipalWarps:
    return {QStringLiteral("Save principal warps matrix"), kMatrixTypes,
            QStringLiteral("principal_warps"),
            [](const AnalysisState& s) { return s.CanSavePrincipalWarps(); },
            MatrixOf([](const AnalysisState& s) { return s.PrincipalWarps.get(); })};
  case Item::CentroidSize:
    return {QStringLiteral("Save centroid size values"), kMatrixTypes,
            QStringLiteral("centroid_size"),
            [](const AnalysisState& s) { return s.CanSaveCentroidSizes(); },
            BuiltMatrix([](const AnalysisState& s) { return s.CentroidSizeMatrix(); })};
  case Item::UMatrix:
    return {QStringLiteral("Save uniform definition matrix"), kMatrixTypes,
            QStringLiteral("uniform_matrix"),
            [](const AnalysisState& s) { return s.CanSaveUniformMatrix(); },
            MatrixOf([](const AnalysisState& s) { return s.UniformMatrix.get(); })};
  case Item::Weights:
    return {QStringLiteral("Save weight matrix"), kMatrixTypes, QStringLiteral("weight_matrix"),
            [](const AnalysisState& s) { return s.CanSaveWeightMatrix(); },
            MatrixOf([](const AnalysisState& s) { return s.WeightMatrix.get(); })};
  case Item::JustUniform:
    return {QStringLiteral("Save uniform matrix"), kUniformTypes, QStringLiteral("uniform_scores"),
            [](const AnalysisState& s) {
              return s.CanSaveJustUniform() && s.options.UniformMethod != UniformOption::None;
            },
            BuiltMatrix([](const AnalysisState& s) { return s.JustUniformMatrix(); })};
  case Item::Scores:
    return {QStringLiteral("Save relative warp scores matrix"), kMatrixTypes,
            QStringLiteral("relative_warp_scores"),
            [](const AnalysisState& s) { return s.CanSaveRelativeWarpScores(); },
            BuiltMatrix([](const AnalysisState& s) { return s.RelativeWarpScoresMatrix(); })};
  case Item::RMatrix:
    return {QStringLiteral("Save R't matrix"), kMatrixTypes, QStringLiteral("r_matrix"),
            [](const AnalysisState& s) { return s.CanSaveRMatrix(); },
            MatrixOf([](const AnalysisState& s) { return s.RDoublePrimeT.get(); })};
  case Item::RegressionCoefficients:
    return {QStringLiteral("Save regression coefficients"), kMatrixTypes,
            QStringLiteral("regression_coefficients"),
            [](const AnalysisState& s) { return s.CanSaveRegression(); },
            WriteRegressionCoefficients};
  case Item::PredictedSmallest:
  case Item::PredictedLargest: {
    const bool largest = item == Item::PredictedLargest;
    return {largest ? QStringLiteral("Save predicted shape at the largest value")
                    : QStringLiteral("Save predicted shape at the smallest value"),
            kAlignedTypes,
            largest ? QStringLiteral("regression_predicted_largest")
                    : QStringLiteral("regression_predicted_smallest"),
            [](const AnalysisState& s) { return s.CanSaveRegression(); },
            [largest](const AnalysisState& s, const std::string& path) {
              WritePredictedShape(s, largest, path);
            }};
  }
  case Item::RegressionResiduals:
    return {QStringLiteral("Save regression residuals"), kMatrixTypes,
            QStringLiteral("regression_residuals"),
            [](const AnalysisState& s) { return s.CanSaveRegression(); }, WriteRegressionResiduals};
  case Item::Eigenvectors:
  default:
    return {QStringLiteral("Save eigenvectors matrix"), kMatrixTypes,
            QStringLiteral("eigenvectors"),
            [](const AnalysisState& s) { return s.CanSaveEigenvectors(); },
            MatrixOf([](const AnalysisState& s) { return s.RWRightVectors.get(); })};
  }
}

} // namespace

void MainWindow::SaveResult(SaveItem item) {
  const SaveSpec spec = SpecOf(item);
  if (!spec.exists(*state_)) return;
  FileDialogRequest request;
  request.title = spec.title;
  request.types = spec.types;
  request.ProposeName(spec.baseName);
  const QString fileName = AskSaveFileName(this, request);
  if (fileName.isEmpty()) return;
  try {
    const BusyCursor busy;
    spec.write(*state_, QFile::encodeName(fileName).toStdString());
    RememberDialogFolder(fileName);
  } catch (const ElmkException& e) {
    ShowErrorBox(e.what());
  }
}

} // namespace plexwarp
