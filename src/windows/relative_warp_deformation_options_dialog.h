#pragma once
// The options dialog "RelativeWarpVisOpF" of the relative warp deformation window.
#include <functional>

#include "drawing/deformation_plot.h"
#include "windows/deformation_options_dialog.h"

namespace plexwarp {

class GridPlotOptions;

// "Relative warp visualization plot options".
class RelativeWarpDeformationOptionsDialog : public DeformationOptionsDialog {
  Q_OBJECT
public:
  RelativeWarpDeformationOptionsDialog(GridPlotOptions& options, std::function<void()> rescale,
                                       QWidget* owner)
      : DeformationOptionsDialog(DeformationKind::RelativeWarp, options, std::move(rescale),
                                 owner) {}
};

} // namespace plexwarp
