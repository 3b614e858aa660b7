#include "analysis/result_output.h"

#include "analysis/analysis_state.h"
#include "analysis/procrustes.h"
#include "core/exception.h"
#include "core/report_text.h"
#include "io/file_names.h"
#include "io/result_writers.h"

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

} // namespace plexwarp
