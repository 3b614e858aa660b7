#pragma once
// The plot procedure of the two ordination windows: one point per specimen at its two scores,
// axes through the origin with their values and titles and, in the relative warp plot of form
// space, the size direction, in the middle of the paint area on the plot's background. The
// windows fill in the scores and titles before each drawing.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "analysis/grouping.h"
#include "core/coords.h"

#include "drawing/plot_painter.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

class OrdinationPlotOptions;

enum class OrdinationKind { PartialWarp, RelativeWarp };

class OrdinationPlot : public PlotPainter {
public:
  OrdinationPlot(OrdinationKind kind, OrdinationPlotOptions& options)
      : kind_(kind), options_(options) {}

  // The scores of specimen i at position i - 1; the plot draws nothing while they are empty.
  std::vector<double> x, y;
  // The slope of the size direction (ordinate over abscissa loading of log centroid size);
  // empty for no size line.
  std::optional<double> sizeSlope;
  // The axis titles (written when the options ask for them).
  QString xTitle, yTitle;
  // Written in the middle of the plot when there are no scores; empty for none.
  QString notice;
  // The group of each specimen (empty: no groups). With one group per score, each group has its
  // colour and marker shape, a legend, and the hulls, ellipses and means the options ask for.
  Grouping groups;
  // The specimens' identifiers, the point labels when the options ask for them.
  std::vector<std::string> identifiers;
  // Where the user put the legend (group_legend.h: LegendPlaceOf); none: the plot places it.
  std::optional<QPointF> legendPlace;

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;

  const PlotScale& scale() const { return scale_; }
  // Of the last drawing: the drawn area with its margins, and the pixel of the data point (0, 0).
  QSize plotExtent() const { return extent_; }
  std::optional<QPoint> originPixel() const { return origin_; }
  // Where the legend of the groups went; empty when none was drawn.
  QRect legendRect() const { return legend_; }
  // Of the last drawing: the mean of each group's scores (the places of the mean markers, in
  // the order of the group names; none for a group without scores), empty without groups; and
  // the radius of the mean markers, 0 when the options left them out.
  const std::vector<std::optional<Tcoords>>& groupMeans() const { return groupMeans_; }
  int groupMeanRadius() const { return groupMeanRadius_; }
  bool drawn() const { return drawn_; }

private:
  void DrawSizeLine(QPainter& painter);

  OrdinationKind kind_;
  OrdinationPlotOptions& options_;
  PlotScale scale_;
  QSize extent_;
  std::optional<QPoint> origin_;
  QRect legend_;
  std::vector<std::optional<Tcoords>> groupMeans_;
  int groupMeanRadius_ = 0;
  bool drawn_ = false;
};

} // namespace plexwarp
