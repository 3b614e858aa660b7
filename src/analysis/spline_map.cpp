/*
 * Evaluates the two-dimensional thin-plate spline held as a coefficient set of p landmark weights
 * followed by three affine terms. SplineCoefficients builds the set from a target and the
 * reference's L inverse, IdentityCoefficients builds the identity map, and SplineMap evaluates
 * either one at a point. SplineMappedRange and GridLayout pass sample points through SplineMap and
 * gather the bounds of their images with StartRange and Widen.
 */
#include "analysis/spline_map.h"

#include <algorithm>

#include "analysis/kernel_u.h"
#include "analysis/report_line.h"
#include "analysis/warp_inputs.h"
#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

namespace {

void RequireCoefficients(const Txy& coefficients, int p) {
  // A larger set is accepted; only its first p + 3 points are read.
  if (coefficients.n() < p + 3)
    throw ElmkException(Format("A coefficient set of %d points is needed.", {p + 3}));
}

// The bounds update of a mapped range: a value below the minimum lowers it, otherwise one
// above the maximum raises it.
void Widen(TMappedRange& range, Tcoords v) {
  // The else is sound once the range starts at a real image, because a value cannot then be both
  // below the minimum and above the maximum.
  if (range.xMin > v.x)
    range.xMin = v.x;
  else if (v.x > range.xMax)
    range.xMax = v.x;
  if (range.yMin > v.y)
    range.yMin = v.y;
  else if (v.y > range.yMax)
    range.yMax = v.y;
}

TMappedRange StartRange(Tcoords v) {
  return {v.x, v.y, v.x, v.y};
}

std::string RangeLine(const char* title, double a, double b, double c, double d) {
  return Format("%s %6.3f %6.3f , %6.3f %6.3f", {title, a, b, c, d});
}

// Spacing of the square grid along its longer side, and the line count that covers the other.
void SquareUp(double longer, double& shortEnd, double shortStart, double shorter, int nLong,
              int& nShort, double& dLong, double& dShort) {
  // Example: a longer side of 12 with 13 lines gives spacing 1. A shorter side of 4 gives 4 +
  // 0.999, which rounds to 5 lines, and shortEnd becomes shortStart + 4.
  dLong = longer / (nLong - 1);
  nShort = std::max(2, RoundToInt32(shorter / dLong + 0.999));
  dShort = dLong;
  shortEnd = shortStart + (nShort - 1) * dShort;
}

} // namespace

void SplineCoefficients(const Txy& target, const Tmatrix& LInverse,
                        std::unique_ptr<Txy>& coefficients) {
  // The L inverse is (p + 3) square, so its column count fixes p.
  const int n = LInverse.nCols();
  const int p = n - 3;
  if (p < 1 || target.n() < p) throw ElmkException("The target does not fit the L inverse.");
  RequireAtLeast(LInverse, p, n);
  if (!coefficients) coefficients = std::make_unique<Txy>(n);
  RequireCoefficients(*coefficients, p);
  Tcoords* c = coefficients->data();
  // The set is zeroed because the loop below only accumulates.
  std::fill(c, c + n, Tcoords{});
  const Tcoords* t = target.data();
  // Each coefficient i is the sum over the p target points of the target times entry i of
  // L-inverse row j. Only the first p rows are read, which matches a right-hand side whose three
  // affine entries are zero.
  for (int j = 0; j < p; ++j) {
    const double* row = LInverse.Row(j + 1);
    for (int i = 0; i < n; ++i) {
      c[i].x += t[j].x * row[i];
      c[i].y += t[j].y * row[i];
    }
  }
}

void IdentityCoefficients(int p, std::unique_ptr<Txy>& coefficients) {
  if (!coefficients) coefficients = std::make_unique<Txy>(p + 3);
  RequireCoefficients(*coefficients, p);
  Tcoords* c = coefficients->data();
  std::fill(c, c + p + 3, Tcoords{});
  // c[p + 1] holds ax and c[p + 2] holds ay, so x' takes x and y' takes y, while a0 and all
  // weights stay zero.
  c[p + 1].x = 1;
  c[p + 2].y = 1;
}

Tcoords SplineMap(const TSpecimen& reference, const Txy* coefficients, Tcoords point) {
  // A null set means the identity map.
  if (!coefficients) return point;
  const int p = reference.nLM();
  const Tcoords* ref = LandmarksOf(reference);
  RequireCoefficients(*coefficients, p);
  const Tcoords* c = coefficients->data();
  // The affine part a0 + ax·x + ay·y, to which the weighted kernel terms of the p landmarks are
  // added.
  Tcoords f{c[p].x + c[p + 1].x * point.x + c[p + 2].x * point.y,
            c[p].y + c[p + 1].y * point.x + c[p + 2].y * point.y};
  for (int j = 0; j < p; ++j) {
    const double dx = ref[j].x - point.x, dy = ref[j].y - point.y;
    // The kernel is taken from the squared distance, so no square root is computed here.
    const double u = KernelUOfSquared(dx * dx + dy * dy);
    f.x += c[j].x * u;
    f.y += c[j].y * u;
  }
  return f;
}

TMappedRange SplineMappedRange(const TSpecimen& reference, const Txy* coefficients, double x1,
                               double y1, double x2, double y2) {
  const double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
  // The four corners first, then the four edge midpoints.
  const Tcoords points[] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1},
                            {xm, y1}, {xm, y2}, {x1, ym}, {x2, ym}};
  TMappedRange range = StartRange(SplineMap(reference, coefficients, points[0]));
  for (int k = 1; k < 8; ++k)
    Widen(range, SplineMap(reference, coefficients, points[k]));
  return range;
}

TGridLayout GridLayout(const TGridSpec& options, TSpecimen& reference, const Txy* coefficients,
                       const AddProc& report) {
  // Its result is discarded; MinMax then recomputes the bounds that the layout uses.
  LandmarksOf(reference);
  reference.MinMax();
  const double xMin = reference.xMin, xMax = reference.xMax;
  const double yMin = reference.yMin, yMax = reference.yMax;
  ReportLine(report, RangeLine("Ref range 0:", xMin, yMin, xMax, yMax));
  // A reference without extent in one direction borrows the other's (or 1) so that the grid
  // still has room and spacing.
  double ex = xMax - xMin, ey = yMax - yMin;
  // Example: ex 0 and ey 3 make ex 3; both 0 make both 1. The negated test also catches NaN.
  if (!(ex > 0)) ex = ey > 0 ? ey : 1;
  if (!(ey > 0)) ey = ex;
  TGridLayout g;
  g.gx1 = xMin - 0.1 * ex;
  g.gx2 = xMax + 0.1 * ex;
  g.gy1 = yMin - 0.1 * ey;
  g.gy2 = yMax + 0.1 * ey;
  ReportLine(report, RangeLine("LMK grid range 1:", g.gx1, g.gy1, g.gx2, g.gy2));
  // At least two lines, so the spacing divides by at least 1.
  g.nx = std::max(2, options.nX);
  g.ny = std::max(2, options.nY);
  const double wide = g.gx2 - g.gx1, high = g.gy2 - g.gy1;
  if (!options.SquareGrid) {
    g.dx = wide / (g.nx - 1);
    g.dy = high / (g.ny - 1);
  } else if (wide > high) {
    // When the grid is taller than wide, y takes the long role, the arguments are swapped, and gx2
    // is the end that moves.
    SquareUp(wide, g.gy2, g.gy1, high, g.nx, g.ny, g.dx, g.dy);
  } else {
    SquareUp(high, g.gx2, g.gx1, wide, g.ny, g.nx, g.dy, g.dx);
  }
  // The range starts at the image of the centre, so Widen always compares against a real image.
  g.mapped =
      StartRange(SplineMap(reference, coefficients, {(g.gx1 + g.gx2) / 2, (g.gy1 + g.gy2) / 2}));
  double x = g.gx1;
  // Only the border is mapped: the bottom and top point on each vertical line, then the left and
  // right point on each horizontal line. x advances by adding dx, so its last value may differ
  // from gx2 by rounding.
  for (int i = 0; i < g.nx; ++i, x += g.dx) {
    Widen(g.mapped, SplineMap(reference, coefficients, {x, g.gy1}));
    Widen(g.mapped, SplineMap(reference, coefficients, {x, g.gy2}));
  }
  double y = g.gy1;
  for (int j = 0; j < g.ny; ++j, y += g.dy) {
    Widen(g.mapped, SplineMap(reference, coefficients, {g.gx1, y}));
    Widen(g.mapped, SplineMap(reference, coefficients, {g.gx2, y}));
  }
  const TMappedRange& m = g.mapped;
  ReportLine(report, RangeLine("LMK grid range 2:", m.xMin, m.yMin, m.xMax, m.yMax));
  return g;
}

} // namespace plexwarp
