#pragma once
// The options dialog "PartialWarpOpF" of the partial warp ordination window, with the colour of
// the sequence points.
#include "windows/color_button.h"
#include "windows/ordination_options_dialog.h"

namespace plexwarp {

class OrdinationPlotOptions;

class PartialWarpOptionsDialog : public OrdinationOptionsDialog {
  Q_OBJECT
public:
  PartialWarpOptionsDialog(OrdinationPlotOptions& options, QWidget* owner);

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  ColorButton* sequenceColorBtn_;
};

} // namespace plexwarp
