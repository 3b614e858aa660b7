#pragma once
// The numbers behind the iteration tables of the consensus, at full precision, for callers that
// keep or compare them (the report shows them rounded).
#include <vector>

namespace plexwarp {

struct SlidingTableRow {
  int iteration = 0;
  double sumD2 = 0;
  double changeD2 = 0; // against 999 in the first row
  double bendingEnergy = 0;
  double changeBendingEnergy = 0;
};

struct GpaHistory {
  std::vector<double> gpaChanges;            // one per GPA pass
  std::vector<SlidingTableRow> slidingTable; // one per sliding iteration
};

} // namespace plexwarp
