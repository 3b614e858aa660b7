#pragma once
// Generalized Procrustes analysis with sliding semilandmarks.
#include <memory>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/consensus.h"
#include "analysis/sliders.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/progress_gauge.h"
#include "core/report.h"
#include "core/specimen.h"
#include "core/work_pump.h"

namespace plexwarp {

struct SlidingSettings {
  SlideOption slideMethod = SlideOption::MinBendingEnergy;
  int maxIters = 10;
  bool recursive = false;
};

// One sliding step of X (changed in place) towards the reference Y: X is fitted onto Y, every
// semilandmark moves along its chord (to the point nearest Y's landmark, or jointly to the least
// bending energy of the spline from Y), and X is fitted and normalized again.
void SlideSpecimen(SlideOption method, TSpecimen& Y, TSpecimen& X,
                   const std::vector<SliderRow>& rows, const Tmatrix& bigL, const WorkPump& pump);

// The plain GPA (scale cos(rho), no projection) into unslidReference/unslidAligned, then sliding
// of the unslid aligned specimens towards that fixed reference, each round followed by a fit to
// it, until the sums of squared distances and of bending energies settle. Fills reference,
// aligned and the data range, projects aligned with the projection method of `consensus` (its
// scale method is not used) and reports both tables. Errors raise ElmkException, running out of
// memory among them (kOutOfMemoryArrays). The pump is pumped after every round and every 200
// specimens. History, when given, receives both tables.
void SlidingGPA(const AddProc& report, ProgressGauge* gauge, const WorkPump& pump,
                const ConsensusSettings& consensus, const SlidingSettings& sliding,
                std::unique_ptr<TSpecimen>& reference, TdataList& rawData,
                std::unique_ptr<TdataList>& aligned, TDataRange& dataRange,
                std::unique_ptr<Tmatrix>& rightVectors, const Tmatrix& sliders,
                std::unique_ptr<TSpecimen>& unslidReference,
                std::unique_ptr<TdataList>& unslidAligned, GpaHistory* history = nullptr);

} // namespace plexwarp
