#pragma once
// The options dialog "ConsensusOpF" of the consensus window.
#include "windows/color_button.h"
#include "windows/plot_options_dialog.h"

class QLineEdit;

namespace plexwarp {

class ConsensusPlotOptions;

class ConsensusOptionsDialog : public PlotOptionsDialog {
  Q_OBJECT
public:
  // linksEnabled: the "Links" group is enabled only when links are loaded.
  ConsensusOptionsDialog(ConsensusPlotOptions& options, bool linksEnabled, QWidget* owner);

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  ConsensusPlotOptions& consen_;
  PointControls points_;
  PenControls arrowPen_, linksPen_;
  QLineEdit* maxArrowEdit_;
  ColorButton* backgroundColorBtn_;
};

} // namespace plexwarp
