#pragma once
// The plot procedure of the consensus window: the consensus landmarks, numbered on request,
// joined by the links (or, without links, as a closed outline), the aligned specimens' points
// and the vectors to them, and after sliding the unslid consensus with arrows from each
// specimen's unslid to its slid landmarks. With groups of specimens the aligned specimens' points
// take their group's colour and shape, with a legend.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "drawing/plot_painter.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

class AnalysisState;
class ConsensusPlotOptions;

// The check items of the window's Options menu.
struct ConsensusShow {
  bool Points = false;
  bool Vectors = false;
  bool ShowLinks = false;
  bool ShowUnslid = false;
};

class ConsensusPlot : public PlotPainter {
public:
  ConsensusPlot(AnalysisState& state, ConsensusPlotOptions& options)
      : state_(state), options_(options) {}

  ConsensusShow show;
  // Where the user put the legend of the groups (group_legend.h: LegendPlaceOf); none: the plot
  // places it.
  std::optional<QPointF> legendPlace;

  // Draws nothing without a consensus and its aligned specimens.
  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;

  // The scale and the drawn area (right and bottom margins included) of the last drawing.
  const PlotScale& scale() const { return scale_; }
  QSize extent() const { return extent_; }
  // The notice of the last drawing for what could not be drawn (a link naming a landmark that
  // does not exist); empty when everything was drawn.
  const QString& notice() const { return notice_; }
  // Where the legend of the groups went; empty when none was drawn.
  QRect legendRect() const { return legend_; }

private:
  void Scale(int width, int height);
  void DrawLinks(QPainter& painter);
  void DrawUnslid(QPainter& painter);
  // The legend of the groups: where the user put it; else in a corner of the plot that holds
  // none of the points that will be drawn; else in a strip at the right, the plot scaled again to
  // the rest of the width (in the corner with the fewest points when the rest would be too
  // narrow). Sets legend_.
  void LayOutLegend(QPainter& painter, int width, int height, bool specimens);

  AnalysisState& state_;
  ConsensusPlotOptions& options_;
  PlotScale scale_;
  QSize extent_{1, 1};
  QString notice_;
  QRect legend_;
};

} // namespace plexwarp
