#pragma once
// Checks of the inputs that the warp analyses share. Each analysis checks its sizes once with
// these and then works on raw rows.
#include "core/coords.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/specimen.h"
#include "core/vect.h"

namespace plexwarp {

// The landmarks of a two-dimensional configuration; raises ElmkException when it has none.
const Tcoords* LandmarksOf(const TSpecimen& configuration);

// Raises ElmkException unless every specimen is two-dimensional with exactly p landmarks.
void RequireSpecimensLike(const TdataList& data, int p);

// Raises ElmkException unless the full-storage matrix has at least rows x cols elements.
void RequireAtLeast(const Tmatrix& m, int rows, int cols);
void RequireAtLeast(const TVect& v, int n);

// Whether a configuration is too thin to span the plane: the smaller eigenvalue of its 2 x 2
// scatter matrix [sxx sxy; sxy syy] is below 1e-12 of the larger (its width is below a millionth
// of its length). The thin-plate spline and the uniform component need the plane spanned.
bool IsNearlyCollinear(double sxx, double syy, double sxy);

} // namespace plexwarp
