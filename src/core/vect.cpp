/*
 * Implements the 1-based real and integer vectors. Both are zero-filled on construction and throw
 * on a negative length, an index out of range, or a copy into a shorter vector.
 */
#include "core/vect.h"

#include <algorithm>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {
int CheckedLength(int n) {
  if (n < 0) throw ElmkException(Format("Invalid vector length: %d", {n}));
  return n;
}
} // namespace

TVect::TVect(int n) : v_(static_cast<size_t>(CheckedLength(n)), 0.0) {}

double TVect::geti(int i) const {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TVect.geti: %d", {i}));
  return v_[static_cast<size_t>(i - 1)];
}

void TVect::Puti(int i, double x) {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TVect.puti: %d", {i}));
  v_[static_cast<size_t>(i - 1)] = x;
}

void TVect::Zero() {
  // Average is reset along with the values, because the old one no longer matches them.
  std::fill(v_.begin(), v_.end(), 0.0);
  Average = 0;
}

void TVect::CopyTo(std::unique_ptr<TVect>& dest) const {
  if (!dest) dest = std::make_unique<TVect>(n());
  CopyTo(*dest);
}

void TVect::CopyTo(TVect& dest) const {
  if (dest.n() < n()) throw ElmkException("TVect.CopyTo: destination too small");
  // Elements of dest beyond n() keep their values.
  std::copy(v_.begin(), v_.end(), dest.v_.begin());
}

void TVect::ScalarMult(double f) {
  for (double& x : v_)
    x *= f;
}

void TVect::Inverse() {
  for (double& x : v_)
    x = 1.0 / x;
}

// An empty vector throws; otherwise both bounds start at the first element.
void TVect::MinMax(double& min, double& max) const {
  if (v_.empty()) throw ElmkException("TVect.MinMax: the vector is empty");
  min = max = v_[0];
  for (double x : v_) {
    if (x < min) min = x;
    if (x > max) max = x;
  }
}

// Recomputes the mean of all elements and keeps it in Average as well as returning it.
double TVect::GetAverage() {
  double sum = 0;
  for (double x : v_)
    sum += x;
  Average = sum / n();
  return Average;
}

void TVect::print(const AddProc& add, int width, int decimal) const {
  if (!add) return;
  // An empty line comes first, then one numbered line per element.
  add("");
  for (int i = 1; i <= n(); ++i)
    add(Format("%3d %*.*f", {i, width, decimal, v_[i - 1]}));
}

TiVect::TiVect(int n) : v_(static_cast<size_t>(CheckedLength(n)), 0) {}

std::int32_t TiVect::geti(int i) const {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TiVect.geti: %d", {i}));
  return v_[static_cast<size_t>(i - 1)];
}

void TiVect::Puti(int i, std::int32_t v) {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TiVect.puti: %d", {i}));
  v_[static_cast<size_t>(i - 1)] = v;
}

void TiVect::CopyTo(std::unique_ptr<TiVect>& dest) const {
  if (!dest) dest = std::make_unique<TiVect>(n());
  CopyTo(*dest);
}

void TiVect::CopyTo(TiVect& dest) const {
  // Follows the same rule as TVect: a shorter destination throws before anything is copied.
  if (dest.n() < n()) throw ElmkException("TiVect.CopyTo: destination too small");
  std::copy(v_.begin(), v_.end(), dest.v_.begin());
}

void TiVect::print(const AddProc& add, int width) const {
  if (!add) return;
  add("");
  for (int i = 1; i <= n(); ++i)
    add(Format("%3d %*d", {i, width, v_[i - 1]}));
}

} // namespace plexwarp
