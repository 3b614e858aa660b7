/*
 * Builds the thin-plate spline L matrix of a reference configuration, refuses landmarks at the
 * same position or on one line, LU-decomposes L in place and inverts it from its factors.
 * BuildLMatrix must run before InvertLMatrix, which reads the factors and the pivot index that
 * BuildLMatrix leaves in L and index. LInverseOf chains the two with fresh storage and no pumping.
 */
#include "analysis/l_matrix.h"

#include <algorithm>

#include "analysis/kernel_u.h"
#include "analysis/warp_inputs.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "numerics/lu_inverse.h"
#include "numerics/matrix_ops.h"

namespace plexwarp {

namespace {

// Squared diagonal of the landmarks' bounding box: the scale of "the same position".
double SquaredDiameter(const Tcoords* pts, int p) {
  // Reads pts[0] unguarded: BuildLMatrix has already refused a reference with no landmarks.
  double xMin = pts[0].x, xMax = pts[0].x, yMin = pts[0].y, yMax = pts[0].y;
  for (int i = 1; i < p; ++i) {
    xMin = std::min(xMin, pts[i].x);
    xMax = std::max(xMax, pts[i].x);
    yMin = std::min(yMin, pts[i].y);
    yMax = std::max(yMax, pts[i].y);
  }
  return (xMax - xMin) * (xMax - xMin) + (yMax - yMin) * (yMax - yMin);
}

void RefuseCollinear(const Tcoords* pts, int p) {
  double cx = 0, cy = 0;
  for (int i = 0; i < p; ++i) {
    cx += pts[i].x;
    cy += pts[i].y;
  }
  cx /= p;
  cy /= p;
  double sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < p; ++i) {
    const double dx = pts[i].x - cx, dy = pts[i].y - cy;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  if (IsNearlyCollinear(sxx, syy, sxy)) throw ElmkException(kCollinearLandmarksMessage);
}

// Kernel block and border. Landmarks closer than 1e-8 of the configuration's diameter count as
// identical: L is numerically singular then, and its inverse would be noise.
void FillLMatrix(const Tcoords* pts, int p, Tmatrix& L) {
  const int n = p + 3;
  // Zeroes the lower-right 3 x 3 block of the border rows; the loop below writes every other entry
  // of rows p + 1 to p + 3.
  for (int i = p + 1; i <= n; ++i)
    std::fill(L.Row(i) + p, L.Row(i) + n, 0.0);
  // Squared distances are compared with a squared threshold: 1e-16 is (1e-8)². A diameter of 100
  // gives a threshold of 1e-12 on r², that is, a distance of 1e-6.
  const double samePosition = 1e-16 * SquaredDiameter(pts, p);
  for (int i = 1; i <= p; ++i) {
    double* rowI = L.Row(i);
    // U(0) = 0 on the diagonal.
    rowI[i - 1] = 0;
    for (int j = i + 1; j <= p; ++j) {
      const double dx = pts[i - 1].x - pts[j - 1].x, dy = pts[i - 1].y - pts[j - 1].y;
      const double r2 = dx * dx + dy * dy;
      if (r2 <= samePosition)
        throw ElmkException(Format("Landmarks %d and %d are identical in position.", {i, j}));
      // Only j > i is visited, and each value is written to both (i, j) and (j, i), which keeps L
      // symmetric.
      rowI[j - 1] = L.Row(j)[i - 1] = KernelUOfSquared(r2);
    }
    rowI[p] = L.Row(p + 1)[i - 1] = 1;
    rowI[p + 1] = L.Row(p + 2)[i - 1] = pts[i - 1].x;
    rowI[p + 2] = L.Row(p + 3)[i - 1] = pts[i - 1].y;
  }
}

} // namespace

void BuildLMatrix(const TSpecimen& reference, std::unique_ptr<Tmatrix>& L,
                  std::unique_ptr<TiVect>& index) {
  // A reference with no landmarks also gets the co-linear message.
  if (reference.nLM() < 1) throw ElmkException(kCollinearLandmarksMessage);
  const Tcoords* pts = LandmarksOf(reference);
  const int p = reference.nLM();
  const int n = p + 3;
  if (!L) L = std::make_unique<Tmatrix>("L matrix", Tkind::Rectangular, n, n);
  if (!index) index = std::make_unique<TiVect>(n);
  RequireAtLeast(*L, n, n);
  // A reused L must have exactly n columns; a reused index may be longer than n.
  if (L->nCols() != n || index->n() < n)
    throw ElmkException(Format("The L matrix and its index need %d rows and columns.", {n}));
  FillLMatrix(pts, p, *L);
  // Runs after the fill, so two landmarks at the same position are reported with their numbers
  // before any co-linearity check.
  RefuseCollinear(pts, p);
  try {
    double parity = 0;
    // Any decomposition failure is reported as co-linear landmarks; the parity is computed but not
    // kept.
    LUDCMP(*L, n, *index, parity);
  } catch (const ElmkException&) {
    throw ElmkException(kCollinearLandmarksMessage);
  }
}

void InvertLMatrix(int p, const Tmatrix& lu, std::unique_ptr<Tmatrix>& inverse, const TiVect& index,
                   const WorkPump& pump) {
  const int n = p + 3;
  RequireAtLeast(lu, n, n);
  if (!inverse) inverse = std::make_unique<Tmatrix>("L inverse", Tkind::Rectangular, n, n);
  RequireAtLeast(*inverse, n, n);
  InverseFromLU(lu, n, index, *inverse, pump);
}

std::unique_ptr<Tmatrix> LInverseOf(const TSpecimen& configuration) {
  std::unique_ptr<Tmatrix> lu, inverse;
  std::unique_ptr<TiVect> index;
  BuildLMatrix(configuration, lu, index);
  // WorkPump::None: the inversion does not pump here.
  InvertLMatrix(configuration.nLM(), *lu, inverse, *index, WorkPump::None());
  return inverse;
}

} // namespace plexwarp
