#include "analysis/resistant_fit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/warp_inputs.h"
#include "core/exception.h"

namespace plexwarp {

namespace {

// The middle value, or the mean of the two middle values. Selection gives the same values as a
// full sort at O(m) instead of O(m log m). The list is reordered.
double Median(std::vector<double>& v) {
  const size_t m = v.size();
  const auto mid = v.begin() + static_cast<std::ptrdiff_t>(m / 2);
  std::nth_element(v.begin(), mid, v.end());
  if (m % 2 == 1) return *mid;
  const double upper = *mid;
  const double lower = *std::max_element(v.begin(), mid);
  return (lower + upper) / 2;
}

// Median over i of the median over j != i of pair(i, j).
template <class Pair> double RepeatedMedian(int p, Pair pair) {
  std::vector<double> inner(static_cast<size_t>(p - 1));
  std::vector<double> outer(static_cast<size_t>(p));
  for (int i = 0; i < p; ++i) {
    size_t k = 0;
    for (int j = 0; j < p; ++j)
      if (j != i) inner[k++] = pair(i, j);
    outer[static_cast<size_t>(i)] = Median(inner);
  }
  return Median(outer);
}

// The direction from point j to point i, at [i * p + j], for every ordered pair. One atan2 per
// unordered pair: the reverse direction is the same one turned by pi, kept in (-pi, pi].
std::vector<double> Directions(const Tcoords* points, int p) {
  std::vector<double> direction(static_cast<size_t>(p) * static_cast<size_t>(p), 0.0);
  for (int i = 0; i < p; ++i)
    for (int j = i + 1; j < p; ++j) {
      const double d = std::atan2(points[i].y - points[j].y, points[i].x - points[j].x);
      direction[static_cast<size_t>(i) * p + j] = d;
      direction[static_cast<size_t>(j) * p + i] =
          d > 0 ? d - std::numbers::pi : d + std::numbers::pi;
    }
  return direction;
}

} // namespace

std::unique_ptr<Txy> ResistantFit(const Txy& configuration, const TSpecimen& reference) {
  const int p = reference.nLM();
  const Tcoords* ref = LandmarksOf(reference);
  if (configuration.n() < p)
    throw ElmkException("The configuration has fewer points than the reference.");
  auto fit = std::make_unique<Txy>(p);
  Tcoords* out = fit->data();
  const Tcoords* in = configuration.data();
  std::vector<double> tx(static_cast<size_t>(p)), ty(static_cast<size_t>(p));
  for (int i = 0; i < p; ++i) {
    tx[i] = in[i].x - ref[i].x;
    ty[i] = in[i].y - ref[i].y;
  }
  const double shiftX = Median(tx), shiftY = Median(ty);
  for (int i = 0; i < p; ++i)
    out[i] = {in[i].x - shiftX, in[i].y - shiftY};
  if (p < 2) return fit;

  const double s = RepeatedMedian(p, [&](int i, int j) {
    const double dx = out[i].x - out[j].x, dy = out[i].y - out[j].y;
    const double Dx = ref[i].x - ref[j].x, Dy = ref[i].y - ref[j].y;
    const double D2 = Dx * Dx + Dy * Dy;
    return D2 == 0 ? 1.0 : (dx * dx + dy * dy) / D2;
  });
  if (s > 0 && std::isfinite(s)) {
    const double root = std::sqrt(s);
    for (int i = 0; i < p; ++i)
      out[i] = {out[i].x / root, out[i].y / root};
  }

  const std::vector<double> fitted = Directions(out, p), target = Directions(ref, p);
  const double theta = RepeatedMedian(p, [&](int i, int j) {
    const size_t ij = static_cast<size_t>(i) * p + j;
    return fitted[ij] - target[ij];
  });
  const double c = std::cos(theta), sn = std::sin(theta);
  for (int i = 0; i < p; ++i)
    out[i] = {c * out[i].x + sn * out[i].y, -sn * out[i].x + c * out[i].y};
  return fit;
}

} // namespace plexwarp
