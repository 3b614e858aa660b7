#pragma once
// The semilandmark definitions of the sliders matrix, checked once against the data set.
#include <vector>

#include "core/matrix.h"

namespace plexwarp {

// One semilandmark: it slides along the chord from `before` to `after` (landmark numbers, 1-based).
struct SliderRow {
  int before = 0;
  int sliding = 0;
  int after = 0;
};

// The rows of the sliders matrix (values rounded half to even) for data of p landmarks. Refuses,
// before anything is computed, a matrix without three columns, a number outside 1..p and a
// landmark that slides in two rows.
std::vector<SliderRow> CheckedSliderRows(const Tmatrix& sliders, int p);

// The landmarks 1..p that do not slide, in ascending order.
std::vector<int> FixedLandmarks(const std::vector<SliderRow>& rows, int p);

} // namespace plexwarp
