#pragma once
// Resistant (repeated-median) superimposition of a configuration onto the reference.
#include <memory>

#include "core/point_lists.h"
#include "core/specimen.h"

namespace plexwarp {

// Translation, scale and rotation by repeated medians: a new list of the reference's landmark
// count; the configuration (at least that many points) is not changed. The rotation angles are
// differences of directions that are not wrapped into (-pi, pi]. With fewer than two landmarks
// only the translation applies, and a configuration shrunk to a point is not scaled.
std::unique_ptr<Txy> ResistantFit(const Txy& configuration, const TSpecimen& reference);

} // namespace plexwarp
