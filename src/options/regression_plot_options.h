#pragma once
// The options of the regression plot: those of the ordination plots (points, axes, groups)
// and the pen of the fitted line.
#include <QObject>
#include <QString>

#include "options/ordination_plot_options.h"
#include "options/pen.h"

namespace plexwarp {

class RegressionPlotOptions : public OrdinationPlotOptions {
  Q_OBJECT
public:
  explicit RegressionPlotOptions(const QString& section = QStringLiteral("RegressionPlot"),
                                 QObject* parent = nullptr);

  // The fitted line (keys "FitLineColor", "FitLineWidth", "FitLineStyle"; solid black, one pixel
  // wide where the settings have none).
  const Pen& FitLine() const { return fitLine_; }
  void setFitLine(const Pen& value) { Set(fitLine_, ValidPen(value, kAxesWidthRange)); }

private:
  Pen fitLine_;
};

} // namespace plexwarp
