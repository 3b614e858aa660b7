#pragma once
// The options dialog "PartialWarpVisOpF" of the partial warp deformation window.
#include <functional>

#include "drawing/deformation_plot.h"
#include "windows/deformation_options_dialog.h"

namespace plexwarp {

class GridPlotOptions;

// "Partial warp visualization plot options".
class PartialWarpDeformationOptionsDialog : public DeformationOptionsDialog {
  Q_OBJECT
public:
  PartialWarpDeformationOptionsDialog(GridPlotOptions& options, std::function<void()> rescale,
                                      QWidget* owner)
      : DeformationOptionsDialog(DeformationKind::PartialWarp, options, std::move(rescale), owner) {
  }
};

} // namespace plexwarp
