#pragma once
// The progress gauge and the hourglass cursor of one long computation.
#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/ui_hooks.h"

namespace plexwarp {

// Shows the gauge at 0 with the busy cursor when a gauge is given, and hides both again when the
// computation leaves, also through an exception. Without a gauge it does nothing.
class ProgressSession {
public:
  explicit ProgressSession(ProgressGauge* gauge) : gauge_(gauge) {
    if (!gauge_) return;
    gauge_->show();
    gauge_->setPosition(0);
    BeginBusy();
  }
  ~ProgressSession() {
    if (!gauge_) return;
    gauge_->hide();
    EndBusy();
  }
  ProgressSession(const ProgressSession&) = delete;
  ProgressSession& operator=(const ProgressSession&) = delete;

  // Rounded half to even and held within 0..100; a NaN shows 0.
  void Set(double percent) {
    if (!gauge_) return;
    const double clamped = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    gauge_->setPosition(static_cast<int>(RoundHalfEven(clamped)));
  }

private:
  ProgressGauge* gauge_;
};

} // namespace plexwarp
