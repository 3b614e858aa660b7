#pragma once
// The thin-plate spline that maps the reference onto a target configuration: its coefficients,
// the mapping of points, the range of a mapped rectangle and the layout of a deformation grid.
#include <memory>

#include "core/coords.h"
#include "core/matrix.h"
#include "core/point_lists.h"
#include "core/report.h"
#include "core/specimen.h"

namespace plexwarp {

// A coefficient set holds p + 3 points: the weights of the p reference landmarks, then the
// affine coefficients a0, ax, ay; coordinate 1 of each belongs to the x map, coordinate 2 to y.

// The coefficients of the spline from the reference (whose L inverse is given, (p + 3) square)
// to the first p points of target. Creates the set (p + 3 points) when it is absent.
void SplineCoefficients(const Txy& target, const Tmatrix& LInverse,
                        std::unique_ptr<Txy>& coefficients);

// The identity map: zero weights, x' = x and y' = y.
void IdentityCoefficients(int p, std::unique_ptr<Txy>& coefficients);

// The image of point under the spline; without a coefficient set the point itself.
Tcoords SplineMap(const TSpecimen& reference, const Txy* coefficients, Tcoords point);

struct TMappedRange {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The range of the images of the rectangle's corners and edge midpoints.
TMappedRange SplineMappedRange(const TSpecimen& reference, const Txy* coefficients, double x1,
                               double y1, double x2, double y2);

// The grid options that shape the layout.
struct TGridSpec {
  bool SquareGrid = true;
  int nX = 15;
  int nY = 15;
};

struct TGridLayout {
  double gx1 = 0, gx2 = 0, gy1 = 0, gy2 = 0; // grid range
  int nx = 0, ny = 0;                        // number of grid lines
  double dx = 0, dy = 0;                     // their spacing
  TMappedRange mapped;                       // range of the images of the grid border
};

// Lays out the grid over the reference's bounding box (recomputed, landmarks and curves)
// widened by 10 % on every side, and writes its three range lines to the report.
TGridLayout GridLayout(const TGridSpec& options, TSpecimen& reference, const Txy* coefficients,
                       const AddProc& report);

} // namespace plexwarp
