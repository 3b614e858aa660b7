#include "analysis/result_output.h"

#include "analysis/analysis_state.h"
#include "analysis/procrustes.h"
#include "core/report_text.h"
#include "io/result_writers.h"

namespace plexwarp {

void WriteConsensusResult(const AnalysisState& state, const std::string& fileName) {
  if (state.Reference && state.AlignedData)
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
