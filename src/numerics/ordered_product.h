#pragma once
// The one matrix multiplication kernel behind every product of the program.
#include <cstddef>

#include "core/work_pump.h"

namespace plexwarp {

// A strided operand: element (r, c), counted from 0, is p[r * rowStride + c * colStride], so a
// matrix and its transpose are read alike.
struct MatrixView {
  const double* p;
  size_t rowStride;
  size_t colStride;
};

// C (rows x cols, row stride ldc) = A (rows x depth) * B (depth x cols).
// Every element is accumulated from 0 and takes its terms in increasing depth order, exactly
// like the plain triple loop, so results do not depend on the blocking below.
// lowerOnly computes (at least) the elements with column <= row. With pumpRows, the product
// pumps it after every finished result row whose 1-based index is a multiple of 200 and passes
// a cancel point after every block of rows; with null it neither pumps nor stops.
void OrderedProduct(int rows, int cols, int depth, MatrixView a, MatrixView b, double* c,
                    size_t ldc, bool lowerOnly, const WorkPump* pumpRows);

} // namespace plexwarp
