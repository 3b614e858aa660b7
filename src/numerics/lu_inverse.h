#pragma once
// The inverse of a matrix from its LU factors, all columns at once.
#include "core/matrix.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

// inverse = A⁻¹ from lu and index as LUDCMP leaves them (n x n). Equal to solving with lubksb
// for every column of the identity, to rounding: the columns are solved a panel at a time, so
// the factors are read once per panel instead of once per column. Raises lubksb's errors.
// Pumps after every panel.
void InverseFromLU(const Tmatrix& lu, int n, const TiVect& index, Tmatrix& inverse,
                   const WorkPump& pump);

} // namespace plexwarp
