/*
 * Moves one loop's share of the gauge in hundredths. The constructor sets the span's start; Step
 * checks for a cancel on every call, but moves the gauge and pumps only once done reaches next_.
 */
#include "analysis/permutation_progress.h"

namespace plexwarp {

PermutationProgress::PermutationProgress(const WorkPump& pump, const ProgressSpan& span,
                                         long long total)
    : pump_(pump), span_(span), total_(total), next_(total > 0 ? (total + 99) / 100 : 1) {
  if (span_.session) span_.session->Set(span_.from);
}

void PermutationProgress::Step(long long done) {
  pump_.CancelPoint();
  if (done < next_ || total_ <= 0) return;
  // With total 250, next_ starts at 3; done 3 gives hundredths 1 and sets next_ to 5.
  const long long hundredths = done * 100 / total_;
  if (span_.session)
    span_.session->Set(span_.from + (span_.to - span_.from) * static_cast<double>(done) /
                                        static_cast<double>(total_));
  pump_.Pump();
  // The smallest count that reaches the next hundredth.
  next_ = ((hundredths + 1) * total_ + 99) / 100;
}

} // namespace plexwarp
