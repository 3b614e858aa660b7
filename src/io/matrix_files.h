#pragma once
// The files of matrices and vectors: TBL, Matlab script or comma-separated table by the
// extension of the file name (any letter case). Every writer refuses an unknown extension with
// "Invalid file type: " + the upper-case extension before it touches the disk, and replaces an
// existing file only once everything was written.
#include <string>

#include "core/matrix.h"
#include "core/vect.h"

namespace plexwarp {

// Writes ".TBL", ".M" or ".CSV".
void SaveMatrix(const Tmatrix& m, const std::string& fileName);
// Writes a TBL matrix with its columns in reverse order, each value in fixed notation of the
// width and decimals given (whatever the extension).
void SaveMatrixRev(const Tmatrix& m, const std::string& fileName, int width, int decimal);
// Writes ".TBL", ".M" or ".CSV", one value a line; width < 1 selects exponent notation.
void SaveVector(const TVect& v, const std::string& fileName, int width, int decimal);

} // namespace plexwarp
