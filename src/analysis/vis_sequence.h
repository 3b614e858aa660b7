#pragma once
// The frames of a deformation sequence: each a point of an ordination plot and the spline
// coefficients of the configuration it stands for.
#include <memory>

#include "core/coords.h"
#include "core/owning_list.h"
#include "core/point_lists.h"

namespace plexwarp {

struct TVisFrame {
  // A frame for n landmarks: its coefficient set holds n + 3 zero points.
  explicit TVisFrame(int landmarks) : n(landmarks), Coeff(std::make_unique<Txy>(landmarks + 3)) {}

  int n;
  Tcoords XY; // the frame's point in the ordination plane
  bool ok = false;
  std::unique_ptr<Txy> Coeff; // spline coefficients, owned
};

// Owns its frames.
class TVisSeqList : public TOwningList<TVisFrame> {};

} // namespace plexwarp
