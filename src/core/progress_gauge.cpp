// The gauge of callers without a window.
#include "core/progress_gauge.h"

namespace plexwarp {

ProgressGauge& NullGauge() {
  static ProgressGauge gauge;
  return gauge;
}

} // namespace plexwarp
