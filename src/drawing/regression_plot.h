#pragma once
// The plot procedure of the regression window: each specimen's regression score against the
// independent variable, with the fitted line across the range of the variable, over frame axes
// along the left and bottom edges of the range with their values and titles, each axis with its
// own scale across the area inside the margins, on the plot's background. With groups, the points
// take their group's colour and shape, with a legend and the hulls, ellipses and means the options
// ask for, as in the ordination plots. The window fills in the data before each drawing.
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "analysis/grouping.h"
#include "drawing/plot_painter.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

class RegressionPlotOptions;
struct ShapeRegression;

class RegressionPlot : public PlotPainter {
public:
  explicit RegressionPlot(RegressionPlotOptions& options) : options_(options) {}

  // The variable and the regression score of specimen i at position i - 1; the plot draws
  // nothing while they are empty.
  std::vector<double> values, scores;
  // The fitted line: score = slope * (value - mean).
  double mean = 0, slope = 0;
  // The axis titles (written when the options ask for them), e.g. "log centroid size" and
  // "Regression score".
  QString xTitle, yTitle;
  // Written in the middle instead of a plot when not empty.
  QString notice;
  // The group of each specimen (empty: no groups), drawn as in the ordination plots.
  Grouping groups;
  // The specimens' identifiers, the point labels when the options ask for them.
  std::vector<std::string> identifiers;
  // Where the user put the legend (group_legend.h: LegendPlaceOf); none: the plot places it.
  std::optional<QPointF> legendPlace;

  // Fills values, scores, mean, slope and the titles (the variable's name, "Regression score")
  // from a regression; the groups and identifiers stay as they are.
  void SetRegression(const ShapeRegression& regression);

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;

  const PlotScale& scale() const { return scale_; }
  // Of the last drawing: the drawn area with its margins.
  QSize plotExtent() const { return extent_; }
  bool drawn() const { return drawn_; }
  // Where the legend of the groups went; empty when none was drawn.
  QRect legendRect() const { return legend_; }
  // Of the last drawing: the pixel column of a value of the variable (none before a drawing or
  // for a value that cannot be placed), and the value of the variable at a pixel column (none
  // before a drawing). Picking on the variable's axis goes through these.
  std::optional<int> ValueToPixelX(double value) const;
  std::optional<double> PixelXToValue(int px) const;
  // Of the last drawing: the ends of the fitted line, at the smallest and the largest value;
  // none when no line was drawn.
  std::optional<QPoint> fitLineStart() const { return lineStart_; }
  std::optional<QPoint> fitLineEnd() const { return lineEnd_; }

private:
  void DrawFitLine(QPainter& painter, double minValue, double maxValue);

  RegressionPlotOptions& options_;
  PlotScale scale_;
  QSize extent_;
  std::optional<QPoint> lineStart_, lineEnd_;
  QRect legend_;
  bool drawn_ = false;
};

} // namespace plexwarp
