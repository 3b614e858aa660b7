#pragma once
// The option dialogs of the two deformation windows, "PartialWarpVisOpF" and
// "RelativeWarpVisOpF": twins that edit a GridPlotOptions (margins, points, grid, curves,
// background, the delay between the frames of a sequence, links). Apply checks every field
// before it writes any, so a bad delay changes nothing.
#include <functional>

#include "drawing/deformation_plot.h"
#include "windows/color_button.h"
#include "windows/plot_options_dialog.h"

class QGroupBox;
class QLineEdit;

namespace plexwarp {

class GridPlotOptions;

class DeformationOptionsDialog : public PlotOptionsDialog {
  Q_OBJECT
public:
  // rescale: tells the window that its next drawing takes a new scale (and repaints it).
  DeformationOptionsDialog(DeformationKind kind, GridPlotOptions& options,
                           std::function<void()> rescale, QWidget* owner);

  // Fills the form from the options; the "Curves" group is shown only for a reference with
  // curves, the "Links" group enabled only with links.
  void VisOpSetup(bool hasCurves, bool hasLinks);

  QLineEdit* seqDelayEdit() const { return seqDelayEdit_; }
  QGroupBox* curvesBox() const { return curvesBox_; }
  QGroupBox* linksBox() const { return linksBox_; }

protected:
  void LoadForm() override;
  void StoreForm() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildPoints();
  void BuildGrid();
  void BuildOthers();
  // The delay typed, or ElmkException naming the field and its range.
  int CheckedSeqDelay() const;

  DeformationKind kind_;
  GridPlotOptions& grid_;
  std::function<void()> rescale_;
  PointControls points_{};
  PenControls gridPen_, curvePen_, linksPen_;
  QSpinBox *nXSpin_ = nullptr, *nYSpin_ = nullptr;
  QCheckBox* squareCheck_ = nullptr;
  ColorButton* backgroundColorBtn_ = nullptr;
  QLineEdit* seqDelayEdit_ = nullptr;
  QGroupBox *curvesBox_ = nullptr, *linksBox_ = nullptr;
};

} // namespace plexwarp
