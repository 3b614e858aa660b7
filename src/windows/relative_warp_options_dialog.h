#pragma once
// The options dialog "RelativeWarpOpF" of the relative warp ordination window, with the size
// vector (editable only in form space).
#include "windows/ordination_options_dialog.h"
#include "windows/plot_options_dialog.h"

namespace plexwarp {

class OrdinationPlotOptions;

class RelativeWarpOptionsDialog : public OrdinationOptionsDialog {
  Q_OBJECT
public:
  // formSpace: whether "Procrustes form space" is checked; the size group is enabled only then.
  RelativeWarpOptionsDialog(OrdinationPlotOptions& options, bool formSpace, QWidget* owner);

  QGroupBox* sizeGroup() const { return sizeGroup_; }

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  QGroupBox* sizeGroup_;
  QCheckBox* showSizeCB_;
  PenControls sizePen_;
};

} // namespace plexwarp
