#pragma once
// The option dialogs of the two ordination plots: "PartialWarpOpF" (with the colour of the
// sequence points) and "RelativeWarpOpF" (with the size vector, editable only in form space).
// Both have the "Groups" group: hulls, ellipses and means of the groups of specimens, and the
// identifiers as point labels.
#include "windows/color_button.h"
#include "windows/plot_options_dialog.h"

namespace plexwarp {

class OrdinationPlotOptions;

class OrdinationOptionsDialog : public PlotOptionsDialog {
  Q_OBJECT
protected:
  struct Hints {
    QString xMargin, yMargin, axesWidth, axesStyle;
  };
  OrdinationOptionsDialog(OrdinationPlotOptions& options, const QString& objectName,
                          const QString& caption, const Hints& hints, QWidget* owner);

  void LoadForm() override;
  void StoreForm() override;

  OrdinationPlotOptions& ord_;

private:
  PointControls points_;
  PenControls axesPen_;
  ColorButton* backgroundColorBtn_;
  AxesTextChecks axesText_;
  QCheckBox *hullsCheck_, *ellipsesCheck_, *meansCheck_, *identifierLabelsCheck_;
};

} // namespace plexwarp
