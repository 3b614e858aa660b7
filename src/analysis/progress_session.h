#pragma once
// The progress gauge and the work pump of one long computation.
#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/progress_gauge.h"
#include "core/work_pump.h"

namespace plexwarp {

// Shows the gauge at 0 when a gauge is given, and hides it again when the computation leaves,
// also through an exception. Without a gauge it shows nothing. The pump is the one the caller
// passed for the whole computation (the gauge's owner shows its busy cursor with the gauge).
class ProgressSession {
public:
  ProgressSession(ProgressGauge* gauge, const WorkPump& pump) : gauge_(gauge), pump_(pump) {
    if (!gauge_) return;
    gauge_->show();
    gauge_->setPosition(0);
  }
  ~ProgressSession() {
    if (gauge_) gauge_->hide();
  }
  ProgressSession(const ProgressSession&) = delete;
  ProgressSession& operator=(const ProgressSession&) = delete;

  // Rounded half to even and held within 0..100; a NaN shows 0.
  void Set(double percent) {
    if (!gauge_) return;
    const double clamped = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
    gauge_->setPosition(static_cast<int>(RoundHalfEven(clamped)));
  }
  const WorkPump& pump() const { return pump_; }

private:
  ProgressGauge* gauge_;
  const WorkPump& pump_;
};

} // namespace plexwarp
