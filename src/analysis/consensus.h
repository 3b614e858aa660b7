#pragma once
// The consensus (mean shape) of a data set by generalized Procrustes analysis, or the fit of
// every specimen to a given reference.
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/data_range.h"
#include "analysis/gpa_history.h"
#include "analysis/procrustes.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/report.h"
#include "core/specimen.h"
#include "core/ui_hooks.h"

namespace plexwarp {

struct ConsensusSettings {
  bool pcaAlign = false;                     // align the reference to its principal axes
  bool turn180 = false;                      // ... turned by 180 degrees
  std::uint8_t scaleMethod = kScaleUnitSize; // kScaleCosRho or kScaleUnitSize
  std::uint8_t projectionMethod = kProjectOrthogonal;
  // The numbers of the landmarks in the data file, for the report (null: 1, 2, ...).
  const std::vector<int>* landmarkNumbers = nullptr;
};

// Without a reference (null): GPA. Normalizes every raw specimen in place, writes the iteration
// table and the consensus to the report, creates the reference and the aligned set, projects the
// aligned set into the tangent space. With a reference: fits every raw specimen to it, nothing
// else (no report, no projection). Both paths set the data range. The aligned set and the right
// vectors are always replaced. Returns false after an out-of-memory failure (shown in an error
// box, aligned set and reference freed); other errors raise ElmkException, among them a specimen
// whose landmarks all coincide. The gauge, when given, shows the progress of the iterations;
// history, when given, receives the change of every pass.
bool ComputeConsensus(const AddProc& report, ProgressGauge* gauge,
                      std::unique_ptr<TSpecimen>& reference, TdataList& rawData,
                      std::unique_ptr<TdataList>& aligned, TDataRange& dataRange,
                      const ConsensusSettings& settings, std::unique_ptr<Tmatrix>& rightVectors,
                      GpaHistory* history = nullptr);

// One GPA pass over specimens that are aligned already: every raw specimen is fitted to the
// reference into its aligned configuration (normalized when unitSize, else centred) and the
// mean of the aligned configurations is accumulated in mean (not yet normalized).
void GpaPass(const TdataList& rawData, TdataList& aligned, const TSpecimen& reference,
             bool unitSize, TSpecimen& mean);

// Raises ElmkException naming the first specimen whose landmarks all coincide (centroid size 0).
void RefuseDegenerateSpecimens(const TdataList& data);

} // namespace plexwarp
