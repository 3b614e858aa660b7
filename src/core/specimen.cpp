/*
 * Keeps the landmarks of one specimen in a Txy when it has two dimensions and in a Txyz otherwise,
 * with no list at all when there are no landmarks. The public accessors check 1-based indices and
 * throw; the private Coord does not, and the bulk operations loop through it. Centroids computes
 * Centroid and csize, which Center, Normalize and RestoreOrigScale then use and update along with
 * the coordinates; MinMax fills the extents.
 */
#include "core/specimen.h"

#include <cmath>

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

TSpecimen::TSpecimen(int nLM, int nDims) : nLM_(nLM), nDims_(nDims) {
  if (nLM < 0) throw ElmkException(Format("Invalid number of landmarks: %d", {nLM}));
  // With no landmarks neither list exists; the methods that reach the coordinates rely on nLM_
  // being 0 to skip them.
  if (nLM == 0) return;
  if (nDims == 2)
    xy_ = std::make_unique<Txy>(nLM);
  else
    xyz_ = std::make_unique<Txyz>(nLM);
}

// Unchecked coordinate j (1..nDims) of landmark i; callers check the indices.
double& TSpecimen::Coord(int i, int j) {
  // Any nDims other than 2 goes to the Txyz, where a j above 2 gives z.
  if (nDims_ == 2) {
    Tcoords& p = xy_->data()[i - 1];
    return j == 1 ? p.x : p.y;
  }
  Tcoords3& p = xyz_->data()[i - 1];
  return j == 1 ? p.x : (j == 2 ? p.y : p.z);
}

double TSpecimen::Coord(int i, int j) const {
  return const_cast<TSpecimen*>(this)->Coord(i, j);
}

Tcoords TSpecimen::GetXY(int i) const {
  if (!xy_ || i < 1 || i > nLM_) ThrowOutOfBounds(Format("TSpecimen.getXY: %d", {i}));
  return xy_->data()[i - 1];
}

void TSpecimen::PutXY(int i, Tcoords xy) {
  if (!xy_ || i < 1 || i > nLM_) ThrowOutOfBounds(Format("TSpecimen.putXY: %d", {i}));
  xy_->data()[i - 1] = xy;
}

Tcoords TSpecimen::GetXYc(int i) const {
  if (!xy_ || i < 1 || i > nLM_) ThrowOutOfBounds(Format("TSpecimen.GetXYc: %d", {i}));
  const Tcoords p = xy_->data()[i - 1];
  return {p.x - Centroid.x, p.y - Centroid.y};
}

double TSpecimen::getXY3(int i, int j) const {
  // j may exceed neither the specimen's dimensions nor 3, so asking for z of a plain specimen
  // throws.
  if (i < 1 || i > nLM_ || j < 1 || j > nDims_ || j > 3)
    ThrowOutOfBounds(Format("TSpecimen.GetXY3: %d %d", {i, j}));
  return Coord(i, j);
}

void TSpecimen::putXY3(int i, int j, double v) {
  if (i < 1 || i > nLM_ || j < 1 || j > nDims_ || j > 3)
    ThrowOutOfBounds(Format("TSpecimen.putXY3: %d %d", {i, j}));
  Coord(i, j) = v;
}

int TSpecimen::GetNcurvesI(int i) const {
  if (i < 1 || i > nCurves()) ThrowOutOfBounds(Format("TSpecimen.GetNcurves: %d", {i}));
  return (*Curves)[i - 1].n();
}

Txy& TSpecimen::CreateCurve(int nPts) {
  // The curve list is created with the first curve; each new curve is appended last, as number
  // nCurves().
  if (!Curves) Curves = std::make_unique<TxyList>();
  return Curves->Add(std::make_unique<Txy>(nPts));
}

void TSpecimen::CheckCurve(int i, int j, const char* tag) const {
  if (i < 1 || i > nCurves() || j < 1 || j > (*Curves)[i - 1].n())
    ThrowOutOfBounds(Format("%s%d %d", {tag, i, j}));
}

Tcoords TSpecimen::getCXY(int i, int j) const {
  CheckCurve(i, j, "TSpecimen.GetCXY: ");
  return (*Curves)[i - 1].data()[j - 1];
}

void TSpecimen::putCXY(int i, int j, Tcoords xy) {
  CheckCurve(i, j, "TSpecimen.PutCXY: ");
  (*Curves)[i - 1].data()[j - 1] = xy;
}

double TSpecimen::GetCxy3(int i, int j, int k) const {
  if (i < 1 || i > nCurves() || j < 1 || j > (*Curves)[i - 1].n() || k < 1 || k > 2)
    ThrowOutOfBounds(Format("TSpecimen.GetCXY3: %d %d %d", {i, j, k}));
  const Tcoords p = (*Curves)[i - 1].data()[j - 1];
  return k == 1 ? p.x : p.y;
}

void TSpecimen::PutCxy3(int i, int j, int k, double v) {
  if (i < 1 || i > nCurves() || j < 1 || j > (*Curves)[i - 1].n() || k < 1 || k > 2)
    ThrowOutOfBounds(Format("TSpecimen.PutCXY3: %d %d %d", {i, j, k}));
  Tcoords& p = (*Curves)[i - 1].data()[j - 1];
  (k == 1 ? p.x : p.y) = v;
}

void TSpecimen::Shift(const double c[3]) {
  if (nLM_ == 0) return; // no point list at all
  if (nDims_ == 2) {
    Tcoords* p = xy_->data();
    for (int i = 0; i < nLM_; ++i) {
      p[i].x -= c[0];
      p[i].y -= c[1];
    }
    return;
  }
  for (int i = 1; i <= nLM_; ++i)
    for (int j = 1; j <= nDims_; ++j)
      Coord(i, j) -= c[j - 1];
}

void TSpecimen::Scale(double f) {
  if (nLM_ == 0) return; // no point list at all
  if (nDims_ == 2) {
    Tcoords* p = xy_->data();
    for (int i = 0; i < nLM_; ++i) {
      p[i].x *= f;
      p[i].y *= f;
    }
    return;
  }
  for (int i = 1; i <= nLM_; ++i)
    for (int j = 1; j <= nDims_; ++j)
      Coord(i, j) *= f;
}

void TSpecimen::Centroids() {
  if (nLM_ == 0) return;
  double c[3] = {0, 0, 0};
  double s = 0;
  if (nDims_ == 2) {
    // Plain points: the same sums in the same order as the general loop below.
    const Tcoords* p = xy_->data();
    for (int i = 0; i < nLM_; ++i) {
      c[0] += p[i].x;
      c[1] += p[i].y;
    }
    c[0] /= nLM_;
    c[1] /= nLM_;
    for (int i = 0; i < nLM_; ++i) {
      const double dx = p[i].x - c[0];
      s += dx * dx;
      const double dy = p[i].y - c[1];
      s += dy * dy;
    }
  } else {
    for (int i = 1; i <= nLM_; ++i)
      for (int j = 1; j <= nDims_; ++j)
        c[j - 1] += Coord(i, j);
    for (int j = 0; j < nDims_; ++j)
      c[j] /= nLM_;
    for (int i = 1; i <= nLM_; ++i)
      for (int j = 1; j <= nDims_; ++j) {
        const double d = Coord(i, j) - c[j - 1];
        s += d * d;
      }
  }
  Centroid.x = c[0];
  Centroid.y = c[1];
  if (nDims_ == 3) Centroid.z = c[2];
  // The threshold applies to the sum of squares, before the root.
  csize = s > 1e-15 ? std::sqrt(s) : 0.0;
}

// Only the landmarks move: csize stays as Centroids computed it, and the extents are not updated.
void TSpecimen::Center() {
  if (nLM_ == 0) return;
  Centroids();
  const double c[3] = {Centroid.x, Centroid.y, Centroid.z};
  Shift(c);
  Centroid.x = Centroid.y = 0;
  if (nDims_ == 3) Centroid.z = 0;
}

void TSpecimen::MinMax() {
  if (nLM_ == 0) return;
  // The first landmark seeds every extent, so the loops start from the second; curve points widen
  // x and y only, never the z extents.
  xMin = xMax = Coord(1, 1);
  yMin = yMax = Coord(1, 2);
  if (nDims_ == 3) FZmin = FZmax = Coord(1, 3);
  auto widen = [this](double x, double y) {
    if (x < xMin) xMin = x;
    if (x > xMax) xMax = x;
    if (y < yMin) yMin = y;
    if (y > yMax) yMax = y;
  };
  if (nDims_ == 2) {
    const Tcoords* p = xy_->data();
    for (int i = 1; i < nLM_; ++i)
      widen(p[i].x, p[i].y);
  } else {
    for (int i = 2; i <= nLM_; ++i) {
      widen(Coord(i, 1), Coord(i, 2));
      const double z = Coord(i, 3);
      if (z < FZmin) FZmin = z;
      if (z > FZmax) FZmax = z;
    }
  }
  if (Curves)
    for (const auto& curve : *Curves)
      for (int k = 0; k < curve->n(); ++k)
        widen(curve->data()[k].x, curve->data()[k].y);
}

// The landmarks, csize and the x and y extents are multiplied by s.
void TSpecimen::Mult(double s) {
  Scale(s);
  csize *= s;
  xMin *= s;
  xMax *= s;
  yMin *= s;
  yMax *= s;
}

// Runs Centroids and MinMax first so the extents can be shifted and scaled together with the
// landmarks instead of recomputed. For landmarks (0,0) and (2,0), the centroid is (1,0), s is 2
// and csize is √2. The landmarks end at about (-0.707,0) and (0.707,0) with csize 1. A csize at or
// below 1e-15 leaves the centred coordinates unscaled.
void TSpecimen::Normalize() {
  Centroids();
  MinMax();
  const double c[3] = {Centroid.x, Centroid.y, Centroid.z};
  Shift(c);
  xMin -= c[0];
  xMax -= c[0];
  yMin -= c[1];
  yMax -= c[1];
  if (nDims_ == 3) {
    FZmin -= c[2];
    FZmax -= c[2];
  }
  if (csize > 1e-15) {
    const double f = 1.0 / csize;
    Scale(f);
    xMin *= f;
    xMax *= f;
    yMin *= f;
    yMax *= f;
    if (nDims_ == 3) {
      FZmin *= f;
      FZmax *= f;
    }
    csize = 1;
  }
  Centroid.x = Centroid.y = 0;
  if (nDims_ == 3) Centroid.z = 0;
  scale = 0;
}

void TSpecimen::Sum(const TSpecimen& other) {
  // other must have at least as many landmarks and dimensions as this specimen, or its getXY3
  // throws.
  for (int i = 1; i <= nLM_; ++i)
    for (int j = 1; j <= nDims_; ++j)
      Coord(i, j) += other.getXY3(i, j);
}

// Returns the sum of squared coordinate differences, not its root.
double TSpecimen::Diff(const TSpecimen& other) const {
  double s = 0;
  for (int i = 1; i <= nLM_; ++i)
    for (int j = 1; j <= nDims_; ++j) {
      const double d = Coord(i, j) - other.getXY3(i, j);
      s += d * d;
    }
  return s;
}

void TSpecimen::Reflect() {
  // Only the last coordinate is negated: y for a plain specimen, z otherwise.
  const int j = nDims_ == 2 ? 2 : 3;
  for (int i = 1; i <= nLM_; ++i)
    Coord(i, j) = -Coord(i, j);
}

// keep holds 1-based landmark numbers; numbers above nLM_ are ignored. The kept landmarks stay in
// their order. If none is kept, the list is dropped and nLM_ becomes 0, so Centroids returns
// without recomputing.
void TSpecimen::KeepLandmarks(const TSetOfByte& keep) {
  int m = 0;
  for (int i = 1; i <= nLM_; ++i)
    if (keep.Contains(i)) ++m;
  if (nDims_ == 2) {
    auto kept = std::make_unique<Txy>(m);
    // Only the 2-D list carries an ID, and the new list takes it over.
    kept->ID = xy_ ? xy_->ID : std::string();
    int k = 0;
    for (int i = 1; i <= nLM_; ++i)
      if (keep.Contains(i)) kept->data()[k++] = xy_->data()[i - 1];
    xy_ = m > 0 ? std::move(kept) : nullptr;
  } else {
    auto kept = std::make_unique<Txyz>(m);
    int k = 0;
    for (int i = 1; i <= nLM_; ++i)
      if (keep.Contains(i)) kept->data()[k++] = xyz_->data()[i - 1];
    xyz_ = m > 0 ? std::move(kept) : nullptr;
  }
  nLM_ = m;
  // Removing landmarks changes the centroid and csize, so they are recomputed; the extents are
  // not.
  Centroids();
}

void TSpecimen::SaveOrigScale() {
  OrigScale = scale;
  OrigCsize = csize;
  FOrigCentroid.x = Centroid.x;
  FOrigCentroid.y = Centroid.y;
  if (nDims_ == 3) FOrigCentroid.z = Centroid.z;
}

// Moves each landmark back about the saved centroid and rescales it by OrigCsize/csize. With
// Centroid (0,0), csize 1, a saved centroid of (5,3) and OrigCsize 10, the landmark (0.1,0)
// becomes (6,3).
void TSpecimen::RestoreOrigScale() {
  scale = OrigScale;
  // A configuration of size 0 is only moved back: there is no shape to scale.
  const double f = csize != 0 ? OrigCsize / csize : 1.0;
  const double c[3] = {Centroid.x, Centroid.y, Centroid.z};
  const double o[3] = {FOrigCentroid.x, FOrigCentroid.y, FOrigCentroid.z};
  for (int i = 1; i <= nLM_; ++i)
    for (int j = 1; j <= nDims_; ++j)
      Coord(i, j) = o[j - 1] + (Coord(i, j) - c[j - 1]) * f;
  csize = OrigCsize;
  Centroid.x = FOrigCentroid.x;
  Centroid.y = FOrigCentroid.y;
  if (nDims_ == 3) Centroid.z = FOrigCentroid.z;
  // The extents are recomputed from the restored coordinates.
  MinMax();
}

void TSpecimen::clear() {
  for (int i = 1; i <= nLM_; ++i)
    for (int j = 1; j <= nDims_; ++j)
      Coord(i, j) = 0;
  csize = 0;
  Centroid = Tcoords3{};
  xMin = yMin = xMax = yMax = FZmin = FZmax = 0;
  // Curves are removed, but the outlines, ID, comment and variables stay.
  Curves.reset();
  scale = 0;
}

void TSpecimen::Copy(const TSpecimen& other) {
  // Landmarks are copied only when both specimens have the same kind of list; a shorter
  // destination list makes CheckedCopy throw.
  if (xy_ && other.xy_) other.xy_->CopyTo(*xy_);
  if (xyz_ && other.xyz_) other.xyz_->CopyTo(*xyz_);
  csize = other.csize;
  Centroid.x = other.Centroid.x;
  if (nDims_ >= 2) Centroid.y = other.Centroid.y;
  if (nDims_ >= 3) Centroid.z = other.Centroid.z;
  xMin = other.xMin;
  yMin = other.yMin;
  xMax = other.xMax;
  yMax = other.yMax;
  FZmin = other.FZmin;
  FZmax = other.FZmax;
  ImageFn = other.ImageFn;
  scale = other.scale;
  OrigScale = other.OrigScale;
}

void TSpecimen::CopyTo(std::unique_ptr<TSpecimen>& other) const {
  // A new specimen gets this one's size, while an existing one keeps its own lists. When this
  // specimen has no curves or no outlines, the destination keeps its own.
  if (!other) other = std::make_unique<TSpecimen>(nLM_, nDims_);
  other->Copy(*this);
  if (Curves) Curves->CopyTo(other->Curves);
  if (OutlineList) OutlineList->CopyTo(other->OutlineList);
  other->ID = ID;
  other->comment = comment;
  other->Variables = Variables;
}

void TSpecimen::print(const AddProc& add, int width, int decimal) const {
  if (nDims_ == 2) {
    if (xy_) xy_->print(add, width, decimal);
  } else if (xyz_) {
    xyz_->print(add, width, decimal);
  }
}

} // namespace plexwarp
