/*
 * Turns the three-column sliders matrix into checked SliderRow values and lists the landmarks that
 * no row slides. Each cell is rounded half to even and must fall in 1..p. rowOf remembers the
 * first row that slides each landmark, so a second such row is refused and both row numbers are
 * named.
 */
#include "analysis/sliders.h"

#include <cmath>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

int LandmarkNumber(const Tmatrix& sliders, int i, int j, int p) {
  const double value = sliders.Getij(i, j);
  // A NaN or infinite cell becomes 0, which the range test then refuses, so the message still
  // shows the raw value.
  const double rounded = std::isfinite(value) ? RoundHalfEven(value) : 0.0;
  if (!(rounded >= 1 && rounded <= p))
    throw ElmkException(Format("Sliders row %d, column %d: %g is not a landmark number (1..%d).",
                               {i, j, value, p}));
  return static_cast<int>(rounded);
}

} // namespace

std::vector<SliderRow> CheckedSliderRows(const Tmatrix& sliders, int p) {
  if (sliders.nCols() != 3 || sliders.IsPacked())
    throw ElmkException(
        Format("Sliders matrix must have just 3 columns - not %d.", {sliders.nCols()}));
  std::vector<SliderRow> rows;
  // Indexed by landmark number, so slot 0 is never used; 0 means no earlier row slides that
  // landmark.
  std::vector<int> rowOf(static_cast<size_t>(p) + 1, 0);
  for (int i = 1; i <= sliders.nRows(); ++i) {
    const SliderRow row{LandmarkNumber(sliders, i, 1, p), LandmarkNumber(sliders, i, 2, p),
                        LandmarkNumber(sliders, i, 3, p)};
    int& first = rowOf[static_cast<size_t>(row.sliding)];
    if (first != 0)
      throw ElmkException(
          Format("Sliders rows %d and %d both slide landmark %d.", {first, i, row.sliding}));
    first = i;
    rows.push_back(row);
  }
  return rows;
}

std::vector<int> FixedLandmarks(const std::vector<SliderRow>& rows, int p) {
  std::vector<bool> slides(static_cast<size_t>(p) + 1, false);
  for (const SliderRow& row : rows)
    if (row.sliding >= 1 && row.sliding <= p) slides[static_cast<size_t>(row.sliding)] = true;
  std::vector<int> fixed;
  for (int k = 1; k <= p; ++k)
    if (!slides[static_cast<size_t>(k)]) fixed.push_back(k);
  return fixed;
}

} // namespace plexwarp
