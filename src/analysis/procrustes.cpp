/*
 * Fits and projects two-dimensional landmark configurations. The fits and projections first check
 * dimensions and landmark counts through PointsOf, RequireSameSize or RequireConfigurations, which
 * raise ElmkException. The fits compute closed-form rotation-scale coefficients from sums over
 * paired landmarks, then write out in one pass. AlignToPrincipalAxes replaces the reference by its
 * centred, unit-norm singular-value scores under a fixed sign convention. The tangent-space
 * projections change each specimen in place against such a reference.
 */
#include "analysis/procrustes.h"

#include <cmath>
#include <utility>

#include "analysis/analysis_options.h"
#include "analysis/plane_geometry.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "numerics/decompositions.h"

namespace plexwarp {

namespace {

// The report's name of an option value, or its number when it is no value.
template <typename E> std::string OptionText(const std::string& heading, E value) {
  // A value that IsChoice rejects shows its CodeOf number instead of a report name.
  return heading + " = " +
         (IsChoice(value) ? std::string(ChoiceOf(value).report) : Format("%d", {CodeOf(value)}));
}

} // namespace

std::string ScaleMethodText(ScaleOption scaleMethod) {
  return OptionText("Alignment scaling method", scaleMethod);
}

std::string ProjectionMethodText(ProjectionOption projectionMethod) {
  return OptionText("Alignment projection method", projectionMethod);
}

namespace {

const Txy& PointsOf(const TSpecimen& s) {
  if (s.nDims() != 2 || !s.xy())
    throw ElmkException(Format("Configuration %s is not two-dimensional.", {s.ID}));
  return *s.xy();
}

Txy& PointsOf(TSpecimen& s) {
  // Reuses the const overload's checks instead of repeating them.
  return const_cast<Txy&>(PointsOf(std::as_const(s)));
}

void RequireSameSize(int a, int b) {
  if (a != b)
    throw ElmkException(Format("Configurations of %d and %d landmarks cannot be fitted.", {a, b}));
}

} // namespace

void RequireConfigurations(const TdataList& data, int n) {
  for (int k = 0; k < data.Count(); ++k) {
    const TSpecimen& s = data[k];
    // The message numbers specimens from 1.
    if (s.nDims() != 2 || s.nLM() != n || !s.xy())
      throw ElmkException(Format("Specimen %d (%s) has %d landmarks in %d dimensions, not %d in 2.",
                                 {k + 1, s.ID, s.nLM(), s.nDims(), n}));
  }
}

void FitToReference(const Txy& X, const TSpecimen& Y, Txy& out) {
  const Txy& ref = PointsOf(Y);
  const int n = ref.n();
  RequireSameSize(X.n(), n);
  RequireSameSize(out.n(), n);
  const Tcoords* x = X.data();
  const Tcoords* y = ref.data();
  // X is centred on its own mean, but the target is centred on Y's stored Centroid, not on a mean
  // recomputed from Y's points.
  const Tcoords m = MeanPoint(X.data(), X.n());
  const double mx = m.x, my = m.y;
  const double cx = Y.Centroid.x, cy = Y.Centroid.y;
  double S = 0, a = 0, b = 0;
  for (int j = 0; j < n; ++j) {
    const double xp = x[j].x - mx, yp = x[j].y - my;
    const double up = y[j].x - cx, vp = y[j].y - cy;
    S += xp * xp + yp * yp;
    a += up * xp + vp * yp;
    b += vp * xp - up * yp;
  }
  // Without any spread there is no rotation to find; the caller names the specimen beforehand.
  if (!(S > 0)) throw ElmkException("Cannot fit a configuration whose landmarks all coincide.");
  // a and b form the rotation-scale matrix [[a, -b], [b, a]] that minimises the squared distances.
  // When X equals Y and Y's Centroid is its mean, a = 1 and b = 0.
  a /= S;
  b /= S;
  Tcoords* o = out.data();
  for (int j = 0; j < n; ++j) {
    // Each x[j] is read before o[j] is written, so out may be X itself.
    const double xp = x[j].x - mx, yp = x[j].y - my;
    o[j] = {cx + a * xp - b * yp, cy + b * xp + a * yp};
  }
}

void FitToReference(const Txy& X, const TSpecimen& Y, std::unique_ptr<Txy>& out) {
  if (!out) out = std::make_unique<Txy>(Y.nLM());
  FitToReference(X, Y, *out);
}

void FullProcrustesFit(TSpecimen& X, TSpecimen& Y, TSpecimen& out) {
  const int n = PointsOf(Y).n();
  RequireSameSize(PointsOf(X).n(), n);
  RequireSameSize(PointsOf(out).n(), n);
  X.Normalize();
  Y.Normalize();
  const Tcoords* x = PointsOf(X).data();
  const Tcoords* y = PointsOf(Y).data();
  // Unlike the fit above, c and s are not divided by X's sum of squares.
  double c = 0, s = 0;
  for (int j = 0; j < n; ++j) {
    c += y[j].x * x[j].x + y[j].y * x[j].y;
    s += y[j].y * x[j].x - y[j].x * x[j].y;
  }
  out.ID = X.ID;
  out.comment = X.comment;
  out.Variables = X.Variables;
  Tcoords* o = PointsOf(out).data();
  for (int j = 0; j < n; ++j) {
    // p is copied before o[j] is written, which lets out be X.
    const Tcoords p = x[j];
    o[j] = {c * p.x - s * p.y, s * p.x + c * p.y};
  }
}

void FullProcrustesFit(TSpecimen& X, TSpecimen& Y, std::unique_ptr<TSpecimen>& out) {
  if (!out) out = std::make_unique<TSpecimen>(Y.nLM(), 2);
  FullProcrustesFit(X, Y, *out);
}

namespace {

// Negates column col of U and of V together, which leaves U·diag(w)·Vt unchanged.
void NegateColumn(Tmatrix& U, Tmatrix& V, int col) {
  for (int i = 1; i <= U.nRows(); ++i)
    U.Putij(i, col, -U.Getij(i, col));
  for (int i = 1; i <= V.nRows(); ++i)
    V.Putij(i, col, -V.Getij(i, col));
}

// The centred reference scaled to unit norm, as an n x 2 matrix.
std::unique_ptr<Tmatrix> CentredUnitMatrix(const TSpecimen& reference) {
  // Each column is centred on its mean, then the whole matrix is divided by its root sum of
  // squares. A reference whose points all coincide stays all zero.
  const Txy& r = PointsOf(reference);
  const int n = r.n();
  auto M = std::make_unique<Tmatrix>("left", Tkind::Rectangular, n, 2);
  for (int d = 1; d <= 2; ++d) {
    double mean = 0;
    for (int i = 1; i <= n; ++i)
      mean += r.Getij(i, d);
    mean /= n;
    for (int i = 1; i <= n; ++i)
      M->Putij(i, d, r.Getij(i, d) - mean);
  }
  double ss = 0;
  for (int i = 1; i <= n; ++i)
    for (int d = 1; d <= 2; ++d)
      ss += M->Getij(i, d) * M->Getij(i, d);
  if (ss > 0) M->ScalarMult(1.0 / std::sqrt(ss));
  return M;
}

} // namespace

void AlignToPrincipalAxes(TSpecimen& reference, bool turn180,
                          std::unique_ptr<Tmatrix>& rightVectors) {
  std::unique_ptr<Tmatrix> M = CentredUnitMatrix(reference);
  const int n = M->nRows();
  rightVectors = std::make_unique<Tmatrix>("right", Tkind::Rectangular, 2, 2);
  auto w = std::make_unique<TVect>(2);
  // After the call the code reads M as the left vectors U and w as the singular values, so
  // U·diag(w) equals the centred reference times V.
  SvdDecompose(M, n, 2, w, rightVectors);
  Tmatrix& U = *M;
  Tmatrix& V = *rightVectors;
  // The decomposition may return either sign of each singular vector pair. The orientation is
  // fixed first (V a rotation with V[1,1] >= 0), so that the turn below always means 180 degrees.
  if (V.Getij(1, 1) < 0) NegateColumn(U, V, 1);
  // A negative determinant means V is a reflection; negating column 2 makes it a rotation.
  if (V.Getij(1, 1) * V.Getij(2, 2) - V.Getij(1, 2) * V.Getij(2, 1) < 0) NegateColumn(U, V, 2);
  if (turn180) {
    // Negating both columns multiplies V by -1, which turns the written reference by 180 degrees.
    NegateColumn(U, V, 1);
    NegateColumn(U, V, 2);
  }
  Txy& r = PointsOf(reference);
  // The reference is overwritten by U·diag(w): centred, of unit size and rotated by V.
  for (int i = 1; i <= n; ++i)
    for (int d = 1; d <= 2; ++d)
      r.Putij(i, d, U.Getij(i, d) * w->geti(d));
}

void ProjectOrthogonal(TdataList& data, const TSpecimen& reference) {
  const Txy& ref = PointsOf(reference);
  const int n = ref.n();
  RequireConfigurations(data, n);
  const Tcoords* y = ref.data();
  for (auto& specimen : data) {
    Tcoords* x = specimen->xy()->data();
    double t = 0;
    // t is the inner product of the specimen with the reference.
    for (int j = 0; j < n; ++j)
      t += x[j].x * y[j].x + x[j].y * y[j].y;
    // Subtracts t times the reference and adds the reference back. With a unit-size reference, the
    // result lies in the plane through the reference perpendicular to it.
    for (int j = 0; j < n; ++j)
      x[j] = {y[j].x + x[j].x - t * y[j].x, y[j].y + x[j].y - t * y[j].y};
  }
}

void ProjectStereographic(TdataList& data, const TSpecimen& reference) {
  const Txy& ref = PointsOf(reference);
  const int n = ref.n();
  RequireConfigurations(data, n);
  const Tcoords* y = ref.data();
  for (auto& specimen : data) {
    Tcoords* x = specimen->xy()->data();
    double ss = 0;
    for (int j = 0; j < n; ++j) {
      // ss is the squared chord from the reference to the specimen.
      const double dx = x[j].x - y[j].x, dy = x[j].y - y[j].y;
      ss += dx * dx + dy * dy;
    }
    const double half = std::sqrt(ss) / 2;
    // Beyond a chord of 2 the angle would be undefined; cos rho <= 0 there, so it is left alone.
    if (half >= 1) continue;
    // cos(2 asin h) equals 1 - 2h², so a chord of 0.2 gives c = 0.98 and scales the specimen up by
    // about 1.02.
    const double c = std::cos(2 * std::asin(half));
    // Chords of sqrt 2 and longer give c <= 0, and the specimen is left unscaled.
    if (!(c > 0)) continue;
    for (int j = 0; j < n; ++j)
      x[j] = {x[j].x / c, x[j].y / c};
  }
}

void ProjectToTangentSpace(ProjectionOption projectionMethod, TdataList& data,
                           const TSpecimen& reference) {
  // The two tests are separate; ProjectionOption::None and any other value match neither.
  if (projectionMethod == ProjectionOption::Orthogonal) ProjectOrthogonal(data, reference);
  if (projectionMethod == ProjectionOption::Stereographic) ProjectStereographic(data, reference);
}

double FixedLandmarksCentroidSize(const TSpecimen& configuration, const std::vector<int>& landmarks,
                                  double s) {
  // An empty list gives size 0 rather than dividing by zero.
  if (landmarks.empty()) return 0;
  const double m = static_cast<double>(landmarks.size());
  double mx = 0, my = 0;
  for (int k : landmarks) {
    const Tcoords p = configuration.GetXY(k);
    // Coordinates are scaled by s before the mean is taken, so the result is |s| times the size.
    // For example, landmarks (0,0) and (2,0) with s = 1 give sqrt 2.
    mx += s * p.x;
    my += s * p.y;
  }
  mx /= m;
  my /= m;
  double ss = 0;
  for (int k : landmarks) {
    const Tcoords p = configuration.GetXY(k);
    ss += (s * p.x - mx) * (s * p.x - mx) + (s * p.y - my) * (s * p.y - my);
  }
  return std::sqrt(ss);
}

} // namespace plexwarp
