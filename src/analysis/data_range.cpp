/*
 * Finds the plot box: it starts as the reference's extent and widens for each aligned specimen,
 * whose extent and centroids are refreshed first.
 */
#include "analysis/data_range.h"

namespace plexwarp {

TDataRange FindConsensusRange(TSpecimen& reference, TdataList& aligned) {
  reference.MinMax();
  // The brace order matches the fields (xMin, yMax, xMax, yMin), so nothing is swapped.
  TDataRange range{reference.xMin, reference.yMax, reference.xMax, reference.yMin};
  for (auto& specimen : aligned) {
    specimen->MinMax();
    specimen->Centroids();
    if (specimen->xMin < range.xMin) range.xMin = specimen->xMin;
    if (specimen->yMin < range.yMin) range.yMin = specimen->yMin;
    if (specimen->xMax > range.xMax) range.xMax = specimen->xMax;
    if (specimen->yMax > range.yMax) range.yMax = specimen->yMax;
  }
  return range;
}

} // namespace plexwarp
