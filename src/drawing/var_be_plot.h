#pragma once
// The plot procedure of the ln variance against ln bending energy window: one point per partial
// warp, optionally the uniform component at ln BE = -1, a reference line of slope -1 and the
// regression line, over frame axes along the left and bottom edges of the range with their
// values and the titles "ln(BE)" and "ln(Var)", in the middle of the paint area.
#include <QString>
#include <memory>

#include "analysis/var_be.h"
#include "core/vect.h"
#include "drawing/plot_painter.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

class VarBEPlotOptions;

class VarBEPlot : public PlotPainter {
public:
  explicit VarBEPlot(VarBEPlotOptions& options) : options_(options) {}

  // The computed vectors and values; the plot draws nothing while LnBE is absent.
  std::unique_ptr<TVect> LnBE, LnVarPW;
  TVarBE values;
  // Written on the background instead of the plot when not empty (variances of rounding noise).
  QString notice;

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;

  const PlotScale& scale() const { return scale_; }
  // Whether the last drawing had a uniform point and a regression line.
  bool drewUniform() const { return drewUniform_; }
  bool drewRegression() const { return drewRegression_; }

private:
  void DrawPoints(QPainter& painter);
  void DrawUniform(QPainter& painter);
  void DrawReferenceLine(QPainter& painter);
  void DrawRegressionLine(QPainter& painter);
  bool UniformDrawable() const;

  VarBEPlotOptions& options_;
  PlotScale scale_;
  bool drewUniform_ = false;
  bool drewRegression_ = false;
};

} // namespace plexwarp
