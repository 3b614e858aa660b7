#pragma once
// The consensus command: its report header, the checks of the sliders, the GPA (with or without
// sliding), the Boas scaling, the per-landmark variances, and the end of the raw data.
#include <memory>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/consensus.h"
#include "analysis/data_range.h"
#include "analysis/sliding.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/progress_gauge.h"
#include "core/report.h"
#include "core/specimen.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

// The option values the command reads when it starts, with their values after start-up.
struct ConsensusOptions {
  ScaleOption ScaleMethod = ScaleOption::UnitSize;
  ProjectionOption ProjectionMethod = ProjectionOption::Orthogonal;
  bool PCAAlignReference = false;
  bool Flip180 = false; // check state of "Flip 180"
  AlignmentOption Alignment = AlignmentOption::Procrustes;
  bool SlideSemilandmarks = false; // check state of "Slide semilandmarks"
  SlideOption SlideMethod = SlideOption::MinBendingEnergy;
  int SlideMaxIters = 10;
  bool SlideRecursive = false;
  BoasSizeOption BoasSize = BoasSizeOption::CsBeforeSliding;
};

// The fields of the analysis state that the command reads and replaces; their owner (the
// analysis state) binds them by reference.
struct ConsensusFields {
  std::unique_ptr<TdataList>& RawData;   // consumed: freed at the end
  const TVect* CentroidSizes;            // needed for Boas alignment
  const Tmatrix* Sliders;                // absent: no sliders loaded
  std::unique_ptr<TSpecimen>& Reference; // a loaded reference is fitted to, not iterated
  std::unique_ptr<TdataList>& AlignedData;
  std::unique_ptr<TSpecimen>& UnslidReference; // written only when sliding
  std::unique_ptr<TdataList>& UnslidAlignedData;
  TDataRange& DataRange;
  GpaHistory* History = nullptr; // receives the iteration tables when given
  // The numbers of the landmarks in the data file, for the report (null: 1, 2, ...).
  const std::vector<int>* LandmarkNumbers = nullptr;
};

// The checks the command makes before it computes anything: at least two specimens, sliders that
// fit the data and leave at least two fixed landmarks, the centroid sizes for Boas alignment, and
// no sliding towards a reference read from file. Raises ElmkException with the user's message;
// returns the fixed landmarks (ascending; empty without sliders).
std::vector<int> CheckConsensusInputs(const ConsensusOptions& options, int nSpecimens, int p,
                                      const TVect* centroidSizes, const Tmatrix* sliders,
                                      bool referenceGiven);

// Runs the command. Returns false when there is no raw data (nothing happens); raises
// ElmkException for refused input and for a failed computation (out of memory among them).
bool RunConsensusCommand(const AddProc& report, ProgressGauge* gauge, const WorkPump& pump,
                         const ConsensusOptions& options, const ConsensusFields& fields);

// The per-landmark variances of the aligned specimens around the reference: p rows of S²x, S²y
// and S² (their sum), divided by N - 1.
Tmatrix LandmarkVariances(const TdataList& aligned, const TSpecimen& reference);

// The variance table and the warning that follows it, as report lines.
// Landmarks are numbered by numbers when given.
void ReportLandmarkVariances(const AddProc& report, const TdataList& aligned,
                             const TSpecimen& reference, const std::vector<int>* numbers = nullptr);

} // namespace plexwarp
