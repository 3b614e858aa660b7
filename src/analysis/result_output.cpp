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
  if (!state.Reference || !state.AlignedData) return;
  // The configuration writer passes over other extensions without a word: a save that wrote
  // nothing must not look like one that worked.
  const std::string extension = UpperExtension(fileName);
  if (!extension.empty() && extension != ".LMK" && extension != ".TBL" && extension != ".M")
    throw ElmkException("Unknown file type: " + extension + " (must be LMK, TBL, or M)");
  WriteConsensus(*state.Reference, fileName, kProgramVersion);
}

void WriteAlignedResult(const AnalysisState& state, bool boas, const std::string& fileName) {
  if (!state.AlignedData) return;
  WriteAlignedSpecimens(*state.AlignedData, state.CentroidSizes.get(),
                        boas && state.BoasSaveRescales(), fileName, kProgramVersion,
                        ScaleMethodText(state.options.ScaleMethod),
                        ProjectionMethodText(state.options.ProjectionMethod));
}

void WriteRegressionCoefficients(const AnalysisState& state, const std::string& fileName) {
  if (!state.Regression) return;
  SaveMatrix(state.Regression->CoefficientMatrix(state.LandmarkNumbers), fileName);
}

void WritePredictedShape(const AnalysisState& state, bool largest, const std::string& fileName) {
  if (!state.Regression) return;
  const ShapeRegression& r = *state.Regression;
  const double value = largest ? r.largest : r.smallest;
  const TSpecimen shape = r.PredictedConfiguration(value);
  SavePoints(*shape.xy(), fileName,
             Format("Predicted at %s = %g (Data=%s)", {r.variable, value, state.DataFileName}));
}

void WriteRegressionResiduals(const AnalysisState& state, const std::string& fileName) {
  if (!state.Regression) return;
  const Tmatrix residuals = state.Regression->ResidualMatrix(state.SpecimenLabels);
  if (UpperExtension(fileName) != ".CSV") {
    SaveMatrix(residuals, fileName);
    return;
  }
  std::vector<std::string> groups(state.SpecimenLabels.size());
  for (size_t i = 0; i < groups.size() && i < state.Groups.groupOf.size(); ++i)
    groups[i] = state.Groups.NameOf(static_cast<int>(i));
  SaveScoreTable(residuals, state.SpecimenLabels, groups, *residuals.ColLabs, fileName);
}

} // namespace plexwarp
