#pragma once
// The matrices of one sliding step: the bending energy matrix of the reference acting on x and y
// alike (BigL), the chord tangents of the semilandmarks (U) and the minimum bending energy step.
#include <memory>
#include <vector>

#include "analysis/sliders.h"
#include "core/matrix.h"
#include "core/specimen.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

// BigL (2p x 2p, sSymmetric): BigL[2i-1, 2j-1] = BigL[2i, 2j] = the bending energy matrix of the
// reference (upper-left p x p block of the inverse of its L matrix). Raises "Landmarks %d and %d
// are identical in position." when two reference landmarks coincide, and the co-linear message
// of the L matrix when they do not span the plane. The routines below pump the pump between
// their steps (and every 200 rows).
std::unique_ptr<Tmatrix> BuildBigL(const TSpecimen& reference, const WorkPump& pump);

// The unit chord tangent (from `before` to `after`) of every slider row; (0, 0) when the chord
// has no length.
std::vector<Tcoords> ChordTangentList(const TSpecimen& configuration,
                                      const std::vector<SliderRow>& rows);

// U (2p x nSliders, "U matrix"): column i holds the tangent of slider row i in the two rows of
// its sliding landmark, zero everywhere else.
std::unique_ptr<Tmatrix> ChordTangents(const TSpecimen& configuration,
                                       const std::vector<SliderRow>& rows);

// The literal operator M = U·(Ut·BigL·U)^-1·Ut·BigL (2p x 2p).
std::unique_ptr<Tmatrix> MinBendingEnergyOperator(const Tmatrix& U, const Tmatrix& bigL,
                                                  const WorkPump& pump);

// M·D without forming M or U: U·((Ut·BigL·U)^-1·(Ut·(BigL·D))), where U is the matrix of
// ChordTangents for these tangents (two non-zero entries per column). The cost is O(p² + s³)
// instead of the O(p²·s) of the operator; the result equals M·D to rounding.
TVect MinBendingEnergyStep(const std::vector<Tcoords>& tangents, const std::vector<SliderRow>& rows,
                           const Tmatrix& bigL, const TVect& D, const WorkPump& pump);

struct SlidingSums {
  double bendingEnergy = 0; // Xt·BigL·X
  double d2 = 0;            // squared distance to the reference
};

SlidingSums SlidingCriteria(const TSpecimen& X, const TSpecimen& Y, const Tmatrix& bigL,
                            const WorkPump& pump);

// A configuration as an interleaved vector (x1, y1, x2, y2, ...).
std::vector<double> Interleaved(const TSpecimen& configuration);

} // namespace plexwarp
