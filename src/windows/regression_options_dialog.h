#pragma once
// The options dialog "RegressionOpF" of the regression window: the ordination plots' groups
// (margins, points, axes, background, groups) and the pen of the fitted line.
#include "windows/ordination_options_dialog.h"

namespace plexwarp {

class RegressionPlotOptions;

class RegressionOptionsDialog : public OrdinationOptionsDialog {
  Q_OBJECT
public:
  RegressionOptionsDialog(RegressionPlotOptions& options, QWidget* owner);

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  RegressionPlotOptions& regression_;
  PenControls fitLine_;
};

} // namespace plexwarp
