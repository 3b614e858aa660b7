#pragma once
// The L matrix of a reference configuration (the thin-plate spline system) and its inverse.
#include <memory>

#include "core/matrix.h"
#include "core/specimen.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

// The message for an L matrix that cannot be decomposed.
inline constexpr const char* kCollinearLandmarksMessage =
    "Problem in computing bending energy matrix,\nco-linear landmarks?";

// Fills L ((p + 3) x (p + 3): U(r_ij) for the landmarks, then the border of ones, x and y) for
// the p landmarks of the reference and LU-decomposes it in place; index receives the pivot rows.
// Creates L ("L matrix", Rectangular) and index (length p + 3) when they are absent.
// Refuses two landmarks at the same position ("Landmarks %d and %d are identical in position.")
// and a configuration that does not span the plane (co-linear landmarks): both would make L
// singular.
void BuildLMatrix(const TSpecimen& reference, std::unique_ptr<Tmatrix>& L,
                  std::unique_ptr<TiVect>& index);

// The inverse of L from its LU factors. Creates the inverse ("L inverse",
// (p + 3) x (p + 3), Rectangular) when it is absent. Pumps as it goes.
void InvertLMatrix(int p, const Tmatrix& lu, std::unique_ptr<Tmatrix>& inverse, const TiVect& index,
                   const WorkPump& pump);

// The inverse of the L matrix of a configuration (BuildLMatrix, then InvertLMatrix without
// pumping): what the spline from that configuration needs. Raises ElmkException as BuildLMatrix.
std::unique_ptr<Tmatrix> LInverseOf(const TSpecimen& configuration);

} // namespace plexwarp
