#pragma once
// The gauge and the cancellation of a loop of permutations (or of every relabelling), shared by
// the two-group test and the shape regression. After each permutation (or block of them) the
// loop calls Step: it checks for a cancel at the pump's CancelPoint and, each time another
// hundredth of the loop is done, moves the gauge over its span and pumps the messages, where a
// pending cancel raises CommandCancelled. A command that runs several loops (the test of every
// pair of groups) gives each its own span of one progress session.
#include "analysis/progress_session.h"
#include "core/work_pump.h"

namespace plexwarp {

// The part of a progress session's gauge one loop moves: from `from` to `to` percent.
struct ProgressSpan {
  ProgressSession* session = nullptr; // null: no gauge, the cancellation checks only
  double from = 0, to = 100;
};

class PermutationProgress {
public:
  // A loop of `total` permutations.
  PermutationProgress(const WorkPump& pump, const ProgressSpan& span, long long total);

  // `done` permutations of the loop are done (counting up to total).
  void Step(long long done);

private:
  const WorkPump& pump_;
  ProgressSpan span_;
  long long total_;
  long long next_; // the count that completes the next hundredth
};

} // namespace plexwarp
