/*
 * Validates the dimensions and sizes the warp analyses share, raising ElmkException with a message
 * that gives the sizes found and needed. It also tests a 2 x 2 scatter matrix for collinearity.
 */
#include "analysis/warp_inputs.h"

#include "core/exception.h"
#include "core/number_format.h"

namespace plexwarp {

const Tcoords* LandmarksOf(const TSpecimen& configuration) {
  if (configuration.nDims() != 2 || configuration.xy() == nullptr)
    throw ElmkException("A two-dimensional configuration with landmarks is needed.");
  // Returns a pointer to the first coordinate of the configuration's landmark list.
  return configuration.xy()->data();
}

void RequireSpecimensLike(const TdataList& data, int p) {
  for (int s = 0; s < data.Count(); ++s) {
    const TSpecimen& specimen = data[s];
    // Specimens are numbered from 1 in the message.
    if (specimen.nDims() != 2 || specimen.nLM() != p || specimen.xy() == nullptr)
      throw ElmkException(
          Format("Specimen %d has %d landmarks in %d dimensions; %d landmarks in 2 are needed.",
                 {s + 1, specimen.nLM(), specimen.nDims(), p}));
  }
}

void RequireAtLeast(const Tmatrix& m, int rows, int cols) {
  // A packed matrix is refused whatever its size, since the analyses work on full raw rows.
  if (m.IsPacked() || m.nRows() < rows || m.nCols() < cols)
    throw ElmkException(Format("Matrix \"%s\" is %d x %d; at least %d x %d is needed.",
                               {m.comment, m.nRows(), m.nCols(), rows, cols}));
}

void RequireAtLeast(const TVect& v, int n) {
  if (v.n() < n)
    throw ElmkException(
        Format("Vector \"%s\" has %d elements; at least %d are needed.", {v.comment, v.n(), n}));
}

bool IsNearlyCollinear(double sxx, double syy, double sxy) {
  const double trace = sxx + syy;
  // det / trace^2 is close to the ratio of the eigenvalues when that ratio is small; the
  // rounding error of det stays far below the threshold.
  return !(sxx * syy - sxy * sxy > 1e-12 * trace * trace);
}

} // namespace plexwarp
