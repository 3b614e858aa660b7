/*
 * Holds the bodies of the three point lists, each a vector read and written through 1-based
 * indices that are checked before any access, and throws on a negative size or on a copy into a
 * shorter list. Txy adds scaling, centring to unit centroid size and rounding into a Tixy; Txyz
 * has the same centring. Tixy can grow and lose points. The print methods send one formatted line
 * per point to the report callback, and TxyList converts a whole list of curves to integer lists,
 * keeping their order.
 */
#include "core/point_lists.h"

#include <algorithm>
#include <cmath>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

// Every constructor passes its size through here, so a negative count throws before the vector is
// built; zero gives an empty list.
int CheckedCount(int n) {
  if (n < 0) throw ElmkException(Format("Invalid number of points: %d", {n}));
  return n;
}

// Copies all of from into the front of to; points of to beyond the size of from keep their values.
template <class Points> void CheckedCopy(const Points& from, Points& to) {
  if (to.size() < from.size()) throw ElmkException("Point list copy: destination too small");
  std::copy(from.begin(), from.end(), to.begin());
}

} // namespace

// ---- Txy

Txy::Txy(int n) : pts_(static_cast<size_t>(CheckedCount(n))) {}

Tcoords Txy::GetXY(int i) const {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TXY.putXY: %d", {i}));
  return pts_[i - 1];
}

void Txy::PutXY(int i, Tcoords xy) {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TXY.putXY: %d", {i}));
  pts_[i - 1] = xy;
}

double Txy::Getij(int i, int j) const {
  if (i < 1 || i > n() || j < 1 || j > 2) ThrowOutOfBounds(Format("TXY.get: %d %d", {i, j}));
  // j selects the coordinate: 1 gives x, 2 gives y.
  return j == 1 ? pts_[i - 1].x : pts_[i - 1].y;
}

void Txy::Putij(int i, int j, double value) {
  if (i < 1 || i > n() || j < 1 || j > 2) ThrowOutOfBounds(Format("TXY.put: %d %d", {i, j}));
  (j == 1 ? pts_[i - 1].x : pts_[i - 1].y) = value;
}

// A fresh destination gets exactly n points, so the copy below cannot fail on size.
void Txy::CopyTo(std::unique_ptr<Txy>& other) const {
  if (!other) other = std::make_unique<Txy>(n());
  CopyTo(*other);
}

void Txy::CopyTo(Txy& other) const {
  CheckedCopy(pts_, other.pts_);
}

void Txy::CopyToInt(std::unique_ptr<Tixy>& other) const {
  if (!other) other = std::make_unique<Tixy>(n());
  // Checked before any point is written, so a destination that is too short is left untouched.
  if (other->n() < n()) throw ElmkException("Point list copy: destination too small");
  for (int i = 1; i <= n(); ++i)
    other->Putixy(i, RoundToInt32(pts_[i - 1].x), RoundToInt32(pts_[i - 1].y));
}

void Txy::MultBy(double s) {
  for (Tcoords& p : pts_) {
    p.x *= s;
    p.y *= s;
  }
}

// Subtracts the mean point, then divides by the root of the sum of squared distances to it. For
// (0,0) and (2,0), the mean is (1,0) and the centred points are (-1,0) and (1,0). ss is 2, csize
// is √2, and the points become about (-0.707,0) and (0.707,0). An empty list only sets csize to 0.
void Txy::Normalize(double& csize) {
  if (pts_.empty()) {
    csize = 0;
    return;
  }
  double cx = 0, cy = 0;
  for (const Tcoords& p : pts_) {
    cx += p.x;
    cy += p.y;
  }
  cx /= n();
  cy /= n();
  double ss = 0;
  for (Tcoords& p : pts_) {
    p.x -= cx;
    p.y -= cy;
    ss += p.x * p.x + p.y * p.y;
  }
  csize = std::sqrt(ss);
  // All points equal: the list is only centred; dividing by zero would destroy it.
  if (csize > 0) MultBy(1.0 / csize);
}

void Txy::print(const AddProc& add, int width, int decimal) const {
  if (!add) return;
  // The list's ID is the first line, ahead of the point lines.
  add(ID);
  for (int i = 1; i <= n(); ++i)
    add(Format("%3d %*.*f %*.*f",
               {i, width, decimal, pts_[i - 1].x, width, decimal, pts_[i - 1].y}));
}

// Any lists already in other are discarded; each curve becomes a new Tixy of its own size, in the
// same order.
void TxyList::CopyToInt(std::unique_ptr<TixyList>& other) const {
  if (!other) other = std::make_unique<TixyList>();
  other->Clear();
  for (const auto& item : *this) {
    std::unique_ptr<Tixy> copy;
    item->CopyToInt(copy);
    other->Add(std::move(copy));
  }
}

// ---- Txyz

Txyz::Txyz(int n) : pts_(static_cast<size_t>(CheckedCount(n))) {}

Tcoords3 Txyz::GetXYZ(int i) const {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TXYZ.putXYZ: %d", {i}));
  return pts_[i - 1];
}

void Txyz::PutXYZ(int i, Tcoords3 xyz) {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TXYZ.putXYZ: %d", {i}));
  pts_[i - 1] = xyz;
}

double Txyz::Getij(int i, int j) const {
  if (i < 1 || i > n() || j < 1 || j > 3) ThrowOutOfBounds(Format("TXYZ.get: %d %d", {i, j}));
  const Tcoords3& p = pts_[i - 1];
  return j == 1 ? p.x : (j == 2 ? p.y : p.z);
}

void Txyz::Putij(int i, int j, double value) {
  if (i < 1 || i > n() || j < 1 || j > 3) ThrowOutOfBounds(Format("TXYZ.put: %d %d", {i, j}));
  Tcoords3& p = pts_[i - 1];
  (j == 1 ? p.x : (j == 2 ? p.y : p.z)) = value;
}

void Txyz::CopyTo(std::unique_ptr<Txyz>& other) const {
  if (!other) other = std::make_unique<Txyz>(n());
  CopyTo(*other);
}

void Txyz::CopyTo(Txyz& other) const {
  CheckedCopy(pts_, other.pts_);
}

// Uses the same centring and scaling as Txy::Normalize, over three coordinates, without reporting
// the size; a list whose points all coincide is only centred.
void Txyz::Normalize() {
  if (pts_.empty()) return;
  Tcoords3 c;
  for (const Tcoords3& p : pts_) {
    c.x += p.x;
    c.y += p.y;
    c.z += p.z;
  }
  c.x /= n();
  c.y /= n();
  c.z /= n();
  double ss = 0;
  for (Tcoords3& p : pts_) {
    p.x -= c.x;
    p.y -= c.y;
    p.z -= c.z;
    ss += p.x * p.x + p.y * p.y + p.z * p.z;
  }
  const double csize = std::sqrt(ss);
  if (csize > 0)
    for (Tcoords3& p : pts_) {
      p.x /= csize;
      p.y /= csize;
      p.z /= csize;
    }
}

void Txyz::print(const AddProc& add, int width, int decimal) const {
  if (!add) return;
  for (int i = 1; i <= n(); ++i) {
    const Tcoords3& p = pts_[i - 1];
    add(Format("%3d %*.*f %*.*f %*.*f",
               {i, width, decimal, p.x, width, decimal, p.y, width, decimal, p.z}));
  }
}

// ---- Tixy

Tixy::Tixy(int n) : pts_(static_cast<size_t>(CheckedCount(n))) {}

Ticoords Tixy::GetXY(int i) const {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TiXY.putXY: %d", {i}));
  return pts_[i - 1];
}

void Tixy::PutXY(int i, Ticoords xy) {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TiXY.putXY: %d", {i}));
  pts_[i - 1] = xy;
}

std::int32_t Tixy::Getij(int i, int j) const {
  if (i < 1 || i > n() || j < 1 || j > 2) ThrowOutOfBounds(Format("TiXY.get: %d %d", {i, j}));
  return j == 1 ? pts_[i - 1].x : pts_[i - 1].y;
}

void Tixy::Putij(int i, int j, std::int32_t value) {
  if (i < 1 || i > n() || j < 1 || j > 2) ThrowOutOfBounds(Format("TiXY.put: %d %d", {i, j}));
  (j == 1 ? pts_[i - 1].x : pts_[i - 1].y) = value;
}

void Tixy::Getixy(int i, std::int32_t& x, std::int32_t& y) const {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TiXY.get: %d", {i}));
  x = pts_[i - 1].x;
  y = pts_[i - 1].y;
}

void Tixy::Putixy(int i, std::int32_t x, std::int32_t y) {
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TiXY.put: %d", {i}));
  pts_[i - 1] = {x, y};
}

// New points are appended after the existing ones; a negative count throws and zero changes
// nothing.
void Tixy::IncreaseSize(int num) {
  if (num < 0) throw ElmkException(Format("Invalid number of points: %d", {num}));
  pts_.resize(pts_.size() + static_cast<size_t>(num));
}

void Tixy::DeletePoint(int i) {
  // A list of zero or one point is left as it is, whatever i is, so a deletion never removes the
  // last point.
  if (n() <= 1) return;
  if (i < 1 || i > n()) ThrowOutOfBounds(Format("TiXY.put: %d", {i}));
  // Points after i move down one index.
  pts_.erase(pts_.begin() + (i - 1));
}

void Tixy::CopyTo(std::unique_ptr<Tixy>& other) const {
  if (!other) other = std::make_unique<Tixy>(n());
  CopyTo(*other);
}

void Tixy::CopyTo(Tixy& other) const {
  CheckedCopy(pts_, other.pts_);
}

// Each line holds a three-wide index followed by the two integers, right-aligned in width
// characters.
void Tixy::print(const AddProc& add, int width) const {
  if (!add) return;
  for (int i = 1; i <= n(); ++i)
    add(Format("%3d %*d %*d", {i, width, pts_[i - 1].x, width, pts_[i - 1].y}));
}

} // namespace plexwarp
