#pragma once
// The specimens of a scatter plot (the ordination plots, the regression plot): one marker per
// specimen at (x[i], y[i]), labelled by number or identifier as the options ask and, with one
// group per specimen, in its group's colour and shape, with the group hulls, ellipses and means
// the options ask for and a legend. The plot calls, in this order: Prepare (before the scale, so
// that the ellipses get room), FitScale or FitScaleAndLegend, DrawOutlines, DrawPoints,
// DrawMeans, DrawLegend.
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/grouping.h"
#include "core/coords.h"
#include "drawing/plot_axes.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

class OrdinationPlotOptions;

class SpecimenScatter {
public:
  SpecimenScatter(const std::vector<double>& x, const std::vector<double>& y,
                  const Grouping& groups, const std::vector<std::string>& identifiers,
                  const OrdinationPlotOptions& options);

  // The number of points: the shorter of x and y.
  size_t size() const { return n_; }
  // Whether the groups are drawn: there are groups and one per point.
  bool grouped() const { return grouped_; }

  // Instead of a plot: the background of width x height, with the notice in the middle when it
  // is not empty.
  void DrawBlank(QPainter& painter, int width, int height, const QString& notice) const;
  // The limits of the points, widened for the groups' ellipses when the options draw them.
  // Needs at least one point.
  void Prepare(double& minX, double& minY, double& maxX, double& maxY);
  // The look of the axes with the titles, and the scale of the range: the options' margins,
  // widened for the axes' values and titles, the drawn area in the middle of width x height.
  AxesLook FitScale(QPainter& painter, AxesKind kind, const QString& xTitle, const QString& yTitle,
                    double minX, double minY, double maxX, double maxY, int width, int height,
                    PlotScale& scale) const;
  // The boxes of the points' markers (one pixel around each), which the axes' values keep off.
  std::vector<QRect> MarkerBoxes(const PlotScale& scale) const;
  // The groups' hulls and ellipses, as the options ask.
  void DrawOutlines(QPainter& painter, const PlotScale& scale) const;
  // Every point that can be placed, with its label when the options ask.
  void DrawPoints(QPainter& painter, const PlotScale& scale) const;
  // The groups' means as larger markers on a disc of the background with an outline, so that
  // they stand out from the points whatever their shape, as the options ask (radius in
  // meanRadius()).
  void DrawMeans(QPainter& painter, const PlotScale& scale);
  // FitScale, and the place of the legend of the groups (empty without groups): at `place`
  // when the user moved it there (legend_group.h); else in a corner of the range that covers
  // nothing (no point, mean, hull or ellipse, nor the rectangles bands(scale, axes) of the axes);
  // else in a strip at the right edge of the paint area, the plot fitted again to the rest of
  // the width (in the least crowded corner when the rest would be too narrow).
  using AxesBands = std::function<std::vector<QRect>(const PlotScale&, const AxesLook&)>;
  AxesLook FitScaleAndLegend(QPainter& painter, AxesKind kind, const QString& xTitle,
                             const QString& yTitle, double minX, double minY, double maxX,
                             double maxY, int width, int height, PlotScale& scale,
                             std::optional<QPointF> place, const AxesBands& bands, QRect& legend);
  // The legend of the groups in box (as FitScaleAndLegend placed it); nothing for an empty box.
  void DrawLegend(QPainter& painter, const QRect& box) const;

  // After Prepare: the mean of each group's points (in the order of the names; none for a group
  // without points), empty without groups. After DrawMeans: the radius of the mean markers, 0
  // when none were drawn.
  const std::vector<std::optional<Tcoords>>& means() const { return means_; }
  int meanRadius() const { return meanRadius_; }

private:
  struct LegendSpec;
  LegendSpec LegendOf(QPainter& painter) const;
  // What a legend in the range must not cover, in pixels of the scale besides the markers: the
  // means' discs, and the hulls and ellipses as lines.
  std::vector<QRect> MeanBoxes(const PlotScale& scale) const;
  std::vector<std::vector<QPoint>> OutlinePixels(const PlotScale& scale) const;

  const std::vector<double>& x_;
  const std::vector<double>& y_;
  const Grouping& groups_;
  const std::vector<std::string>& identifiers_;
  const OrdinationPlotOptions& options_;
  size_t n_;
  bool grouped_;
  std::vector<std::vector<Tcoords>> groupPoints_, ellipses_;
  std::vector<std::optional<Tcoords>> means_;
  int meanRadius_ = 0;
};

} // namespace plexwarp
