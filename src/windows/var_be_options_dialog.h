#pragma once
// The options dialog "lmkPlotVarBEOptions" of the ln variance against ln bending energy window.
#include <QPointer>
#include <cstdint>

#include "core/report.h"
#include "drawing/var_be_plot.h"
#include "windows/color_button.h"
#include "windows/plot_options_dialog.h"
#include "windows/plot_window.h"

class QAction;

namespace plexwarp {

class AnalysisState;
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
