/*
 * Writes the results held in an analysis state to files: the consensus, the aligned specimens, the
 * shape regression's coefficients, predicted shape, residuals and scores, and the relative or
 * partial warp score tables. Each writer reads only the state and hands the data to a file writer
 * chosen by the extension. The consensus and score-table writers check the extension before
 * anything is written. Writers of absent results return without writing, except the regression
 * scores and score tables, which raise ElmkException. The tables share a group column built from
 * the state's group assignment.
 */
#include "analysis/result_output.h"

#include "analysis/analysis_state.h"
#include "analysis/procrustes.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/report_text.h"
#include "io/file_names.h"
#include "io/matrix_files.h"
#include "io/point_list_files.h"
#include "io/result_writers.h"
#include "io/score_table.h"

namespace plexwarp {

void WriteConsensusResult(const AnalysisState& state, const std::string& fileName) {
  // Both the reference and the aligned data are required; without either the call writes nothing
  // and raises nothing.
  if (!state.Reference || !state.AlignedData) return;
  // The configuration writer passes over other extensions without a word: a save that wrote
  // nothing must not look like one that worked.
  const std::string extension = UpperExtension(fileName);
  // A name without an extension passes this check; e.g. "mean.txt" raises here while "mean"
  // reaches the writer.
  if (!extension.empty() && extension != ".LMK" && extension != ".TBL" && extension != ".M")
    throw ElmkException("Unknown file type: " + extension + " (must be LMK, TBL, or M)");
  WriteConsensus(*state.Reference, fileName, kProgramVersion);
}

void WriteAlignedResult(const AnalysisState& state, bool boas, const std::string& fileName) {
  if (!state.AlignedData) return;
  // Rescaling to centroid sizes is asked for only when boas is set and the state reports that
  // saving Boas needs it; the scale and projection options go along as text.
  WriteAlignedSpecimens(*state.AlignedData, state.CentroidSizes.get(),
                        boas && state.BoasSaveRescales(), fileName, kProgramVersion,
                        ScaleMethodText(state.options.ScaleMethod),
                        ProjectionMethodText(state.options.ProjectionMethod));
}

namespace {

// The group name of each specimen for a table's group column; empty names without groups.
std::vector<std::string> GroupOfEachSpecimen(const AnalysisState& state) {
  std::vector<std::string> groups(state.SpecimenLabels.size());
  // Names are filled only when the group list has one entry per specimen label; any other count
  // leaves every name empty rather than pairing rows with the wrong groups.
  if (state.Groups.groupOf.size() == groups.size())
    for (size_t i = 0; i < groups.size(); ++i)
      groups[i] = state.Groups.NameOf(static_cast<int>(i));
  return groups;
}

} // namespace

void WriteRegressionCoefficients(const AnalysisState& state, const std::string& fileName) {
  if (!state.Regression) return;
  // The landmark numbers label the coefficient rows.
  SaveMatrix(state.Regression->CoefficientMatrix(state.LandmarkNumbers), fileName);
}

void WritePredictedShape(const AnalysisState& state, bool largest, const std::string& fileName) {
  if (!state.Regression) return;
  const ShapeRegression& r = *state.Regression;
  // The chosen end of the variable's range is both the prediction point and part of the saved
  // identifier.
  const double value = largest ? r.largest : r.smallest;
  const TSpecimen shape = r.PredictedConfiguration(value);
  SavePoints(*shape.xy(), fileName,
             Format("Predicted at %s = %g (Data=%s)", {r.variable, value, state.DataFileName}));
}

void WriteRegressionResiduals(const AnalysisState& state, const std::string& fileName) {
  if (!state.Regression) return;
  const Tmatrix residuals = state.Regression->ResidualMatrix(state.SpecimenLabels);
  // Every extension but CSV goes to the matrix writer; the CSV table takes its column names from
  // the residual matrix's column labels.
  if (UpperExtension(fileName) != ".CSV") {
    SaveMatrix(residuals, fileName);
    return;
  }
  SaveScoreTable(residuals, state.SpecimenLabels, GroupOfEachSpecimen(state), *residuals.ColLabs,
                 fileName);
}

void WriteRegressionScores(const AnalysisState& state, const std::string& fileName) {
  const std::string extension = UpperExtension(fileName);
  // The extension is checked before the regression, so a wrong name is reported even when no
  // regression exists.
  if (extension != ".CSV")
    throw ElmkException("Unknown file type: " + extension + " (must be CSV)");
  if (!state.Regression) throw ElmkException("There are no regression scores to save.");
  const ShapeRegression& r = *state.Regression;
  // One row per regression specimen: column 1 its value of the variable, column 2 its score.
  Tmatrix table("Regression scores", Tkind::Rectangular, r.n, 2);
  for (int i = 1; i <= r.n; ++i) {
    table.Putij(i, 1, r.values[static_cast<size_t>(i - 1)]);
    table.Putij(i, 2, r.scores[static_cast<size_t>(i - 1)]);
  }
  SaveScoreTable(table, state.SpecimenLabels, GroupOfEachSpecimen(state), {"variable", "score"},
                 fileName);
}

namespace {

// The column names of a score table that R takes as they are: the matrix's labels with the
// prefix before a leading digit.
std::vector<std::string> ScoreColumnNames(const Tmatrix& m, const char* prefix) {
  std::vector<std::string> names;
  for (int j = 1; j <= m.nCols(); ++j) {
    const std::string label = m.ColLabs && static_cast<int>(m.ColLabs->size()) >= j
                                  ? (*m.ColLabs)[static_cast<size_t>(j - 1)]
                                  : std::to_string(j);
    // A label starting with a digit gets the prefix; e.g. with prefix PW, 1X becomes PW1X while
    // UniX stays. A missing label falls back to the column number, which then gets the prefix too,
    // e.g. PW3.
    names.push_back(!label.empty() && label[0] >= '0' && label[0] <= '9' ? prefix + label : label);
  }
  return names;
}

} // namespace

void WriteScoreTable(const AnalysisState& state, ScoreKind kind, const std::string& fileName) {
  // A table for R under another extension would be found by nothing that reads it.
  const std::string extension = UpperExtension(fileName);
  if (extension != ".CSV")
    throw ElmkException("Unknown file type: " + extension + " (must be CSV)");
  const bool relative = kind == ScoreKind::RelativeWarps;
  // Partial warp scores are the weight matrix itself.
  const Tmatrix* scores = relative ? state.RWScores.get() : state.WeightMatrix.get();
  if (!scores)
    throw ElmkException(relative ? "There are no relative warp scores to save."
                                 : "There are no partial warp scores to save.");
  std::vector<std::string> columns;
  // Relative warp columns are named by position only (RW1, RW2, ...), whatever labels the matrix
  // carries.
  if (relative)
    for (int j = 1; j <= scores->nCols(); ++j)
      columns.push_back("RW" + std::to_string(j));
  else
    columns = ScoreColumnNames(*scores, "PW");
  SaveScoreTable(*scores, state.SpecimenLabels, GroupOfEachSpecimen(state), columns, fileName);
}

} // namespace plexwarp
