#pragma once
// The options dialog "lmkPlotVarBEOptions" of the ln variance against ln bending energy window.
#include <QString>

#include "windows/color_button.h"
#include "windows/plot_options_dialog.h"

class QCheckBox;

namespace plexwarp {

class VarBEPlotOptions;

class VarBEOptionsDialog : public PlotOptionsDialog {
  Q_OBJECT
public:
  VarBEOptionsDialog(VarBEPlotOptions& options, QWidget* owner);

protected:
  void LoadForm() override;
  void StoreForm() override;

private:
  // One line group: width spin, style combo, colour button and "Show?" check.
  struct LineGroup {
    PenControls pen;
    QCheckBox* show = nullptr;
    QGridLayout* layout = nullptr;
  };
  LineGroup AddLineGroup(const QString& title, int row, int column, const QString& prefix);

  VarBEPlotOptions& bevar_;
  PointControls points_;
  QCheckBox* showUniformCB_;
  ColorButton* backgroundColorBtn_;
  LineGroup axes_, refLine_, regrLine_, size_;
  AxesTextChecks axesText_;
};

} // namespace plexwarp
