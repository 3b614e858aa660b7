#pragma once
// The consensus (mean shape) of a data set by generalized Procrustes analysis, or the fit of
// every specimen to a given reference.
#include <memory>
#include <vector>

#include "analysis/data_range.h"
#include "analysis/gpa_history.h"
#include "analysis/procrustes.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/progress_gauge.h"
#include "core/report.h"
#include "core/specimen.h"
#include "core/work_pump.h"

namespace plexwarp {

// The message of a consensus that ran out of memory.
inline constexpr const char* kOutOfMemoryArrays = "Out of memory allocating arrays";

struct ConsensusSettings {
  bool pcaAlign = false; // align the reference to its principal axes
  bool turn180 = false;  // ... turned by 180 degrees
  ScaleOption scaleMethod = ScaleOption::UnitSize;
  ProjectionOption projectionMethod = ProjectionOption::Orthogonal;
  // The numbers of the landmarks in the data file, for the report (null: 1, 2, ...).
  const std::vector<int>* landmarkNumbers = nullptr;
};

// Without a reference (null): GPA. Normalizes every raw specimen in place, writes the iteration
// table and the consensus to the report, creates the reference and the aligned set, projects the
// aligned set into the tangent space. With a reference: fits every raw specimen to it, nothing
// else (no report, no projection). Both paths set the data range. The aligned set and the right
// vectors are always replaced. Errors raise ElmkException, among them a specimen whose landmarks
// all coincide, and running out of memory (kOutOfMemoryArrays; aligned set and reference freed).
// The gauge, when given, shows the progress of the iterations; the pump is pumped every ten
// passes, with cancel points in between; history, when given, receives the change of every pass.
void ComputeConsensus(const AddProc& report, ProgressGauge* gauge, const WorkPump& pump,
                      std::unique_ptr<TSpecimen>& reference, TdataList& rawData,
                      std::unique_ptr<TdataList>& aligned, TDataRange& dataRange,
                      const ConsensusSettings& settings, std::unique_ptr<Tmatrix>& rightVectors,
                      GpaHistory* history = nullptr);

// One GPA pass over specimens that are aligned already: every raw specimen is fitted to the
// reference into its aligned configuration (normalized when unitSize, else centred) and the
// mean of the aligned configurations is accumulated in mean (not yet normalized).
void GpaPass(const TdataList& rawData, TdataList& aligned, const TSpecimen& reference,
             bool unitSize, TSpecimen& mean, const WorkPump& pump);

// Raises ElmkException naming the first specimen whose landmarks all coincide (centroid size 0).
void RefuseDegenerateSpecimens(const TdataList& data, const WorkPump& pump);

} // namespace plexwarp
