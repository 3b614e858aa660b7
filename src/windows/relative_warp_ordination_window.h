#pragma once
// The relative warp ordination window "RelativeWarpOrdF": the scores of two chosen relative
// warps of every specimen and, in Procrustes form space, the direction of size.
#include "windows/ordination_window.h"

class QSpinBox;
class QToolButton;

namespace plexwarp {

class RelativeWarpOrdinationWindow : public OrdinationWindow {
  Q_OBJECT
public:
  RelativeWarpOrdinationWindow(AnalysisState& state, OrdinationPlotOptions& options,
                               PlotWindowLinks links, QWidget* parent = nullptr);

  int AxisX() const { return axisX_; }
  int AxisY() const { return axisY_; }
  bool FormSpaceMode() const { return formSpaceMode_; }
  // In form space the mean first relative warp score, else 0.
  double FirstRWMean() const { return firstRWMean_; }

  // File > Save > "Save scores..." and "Save R''t ...".
  void SaveScores();
  void SaveRDoublePrimeT();

  QSpinBox* xSpin() const { return xSpin_; }
  QSpinBox* ySpin() const { return ySpin_; }
  QToolButton* plusButton() const { return plusSB_; }
  QToolButton* minusButton() const { return minusSB_; }

  // "+" (more) and "-" in point mode: the point, or the shown group shape's change, times or
  // divided by 1.1.
  void Exaggerate(bool more);

  // The line below a printed plot.
  QString PrintTitle() const override;

protected:
  void FillScores(std::vector<double>& x, std::vector<double>& y) override;
  PlotOptionsDialog* CreateOptionsDialog() override;
  void ModeChanged() override;
  // The scores along the two plotted relative warps, through the right vectors.
  std::unique_ptr<TVect> VisScores(QPointF point) const override;
  // On each axis the mean first relative warp score when that axis is warp 1, else 0.
  QPointF VisStartPoint() const override;

private:
  QSpinBox* AddAxisSpin(const QString& label, const QString& name, const QString& hint, int value,
                        int& axis);
  // The slope of the size direction in the current axes, when it is shown.
  std::optional<double> SizeSlope() const;

  QSpinBox *xSpin_, *ySpin_;
  QToolButton *plusSB_, *minusSB_;
  int axisX_ = 1, axisY_ = 2;
  bool formSpaceMode_ = false;
  double firstRWMean_ = 0;
};

} // namespace plexwarp
