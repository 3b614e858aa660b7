#pragma once
// The partial warp ordination window "PartialWarpOrdF": the x against the y score of one
// partial warp, or the two uniform scores, of every specimen. Warp 1 is the warp with the
// smallest bending energy (the last column pair of the weight matrix); "Uni" is offered when
// the weight matrix has the two uniform columns after the warps.
#include <QAbstractSpinBox>

#include "windows/ordination_window.h"
#include "windows/warp_spin.h"

class QLabel;

namespace plexwarp {

class PartialWarpOrdinationWindow : public OrdinationWindow {
  Q_OBJECT
public:
  PartialWarpOrdinationWindow(AnalysisState& state, OrdinationPlotOptions& options,
                              PlotWindowLinks links, QWidget* parent = nullptr);

  // 0 for the uniform component, else 1..p-3.
  int CurrentWarp() const { return currentWarp_; }
  // The column pair of the current warp: (p - 3) - CurrentWarp + 1.
  int CurrentWarpIndex() const { return nWarps() - currentWarp_ + 1; }
  // Whether the weight matrix holds the uniform scores.
  bool OffersUniform() const;
  int nWarps() const;

  // The warp spin's Up and Down; both do nothing before the first paint.
  void WarpUp();
  void WarpDown();

  // File > Save > "Save principal warps..." and "Save weight matrix".
  void SavePrincipalWarps();
  void SaveWeightMatrix();

  WarpSpin* warpSpin() const { return warpSpin_; }
  QString warpText() const;
  QString lambdaText() const;

  // The line below a printed plot.
  QString PrintTitle() const override;

protected:
  void FillScores(std::vector<double>& x, std::vector<double>& y) override;
  PlotOptionsDialog* CreateOptionsDialog() override;
  // Zero but for the plotted pair: the warp's, or the uniform pair at "Uni".
  std::unique_ptr<TVect> VisScores(QPointF point) const override;

private:
  // The column pair of the weight matrix that the plot shows.
  int PlottedPair() const { return currentWarp_ == 0 ? nWarps() + 1 : CurrentWarpIndex(); }
  void ShowWarp();
  // After a click on the warp spin: the picked point returns to the origin, a sequence ends.
  void WarpChanged();

  WarpSpin* warpSpin_;
  QLabel* lambdaLab_;
  int currentWarp_ = 1;
};

} // namespace plexwarp
