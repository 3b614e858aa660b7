#pragma once
// The bounding box of the consensus and the aligned specimens, used to scale the plots.
#include "core/data_list.h"
#include "core/specimen.h"

namespace plexwarp {

// Four doubles in the order the plots read them: xMin, yMax, xMax, yMin.
struct TDataRange {
  double xMin = 0;
  double yMax = 0;
  double xMax = 0;
  double yMin = 0;
};

// Runs MinMax on the reference and MinMax and Centroids on every aligned specimen (so their
// stored centroid sizes describe them as they are now) and returns the box around all of them.
TDataRange FindConsensusRange(TSpecimen& reference, TdataList& aligned);

} // namespace plexwarp
