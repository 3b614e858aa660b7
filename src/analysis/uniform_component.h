#pragma once
// The uniform (affine) component of shape change: two scores per specimen, written as the last
// two columns of the weight matrix, and the two uniform directions in coordinate space.
#include <memory>

#include "analysis/analysis_options.h"
#include "core/data_list.h"
#include "core/matrix.h"
#include "core/report.h"
#include "core/specimen.h"

namespace plexwarp {

// Raised when the reference does not span the plane: no affine map is determined then.
inline constexpr const char* kCollinearUniformMessage =
    "Cannot compute the uniform component: the reference landmarks are co-linear.";

// Writes the method's report lines, the uniform scores of every aligned specimen into weight
// matrix columns off + 1 and off + 2, and the uniform matrix (2p x 2, x parts in rows 1..p, y
// parts in rows p + 1..2p). The uniform matrix is created when absent (or of another size) and
// otherwise overwritten in place. Methods: Bookstein96 (the reference must be centred on its
// principal axes), Complement (the principal warps are cut to their p - 3 columns with bending
// energy), Regression; None (or a value that is no choice) does nothing.
void ComputeUniformComponent(UniformOption method, const AddProc& report, int p, int off,
                             const TdataList& data, const TSpecimen& reference,
                             std::unique_ptr<Tmatrix>& principalWarps, Tmatrix& weightMatrix,
                             std::unique_ptr<Tmatrix>& uniformMatrix);

} // namespace plexwarp
