#pragma once
// The specimens of a scatter plot (the ordination plots, the regression plot): one marker per
// specimen at (x[i], y[i]), labelled by number or identifier as the options ask and, with one
// group per specimen, in its group's colour and shape, with the group hulls, ellipses and means
// the options ask for and a legend. The plot calls, in this order: Prepare (before the scale, so
// that the ellipses get room), FitScale, DrawOutlines, DrawPoints, DrawMeans, DrawLegend.
#include <QPainter>
#include <QRect>
#include <QString>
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
  // The groups' hulls and ellipses, as the options ask.
  void DrawOutlines(QPainter& painter, const PlotScale& scale) const;
  // Every point that can be placed, with its label when the options ask.
  void DrawPoints(QPainter& painter, const PlotScale& scale) const;
  // The groups' means as larger markers, as the options ask (radius in meanRadius()).
  void DrawMeans(QPainter& painter, const PlotScale& scale);
  // The legend of the groups inside the scale's range, clear of keepClear and as far as it can
  // of the points; returns its box (empty without groups).
  QRect DrawLegend(QPainter& painter, const PlotScale& scale,
                   const std::vector<QRect>& keepClear) const;

  // After Prepare: the mean of each group's points (in the order of the names; none for a group
  // without points), empty without groups. After DrawMeans: the radius of the mean markers, 0
  // when none were drawn.
  const std::vector<std::optional<Tcoords>>& means() const { return means_; }
  int meanRadius() const { return meanRadius_; }

private:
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
