#pragma once
// The plot procedures of the two deformation windows: the thin-plate spline from the reference
// to a configuration drawn as a deformed grid with the mapped landmarks, or as arrows from the
// reference landmarks to the mapped ones brought back onto the reference. The mapped points
// depend only on the reference, the coefficients and the grid options, so they are computed
// once per configuration and a repaint only places them. A caption above the plot says which
// shape is shown; the plot, with the caption's line over it, sits in the middle of the paint area.
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/spline_map.h"
#include "core/matrix.h"
#include "core/point_lists.h"
#include "core/report.h"
#include "core/specimen.h"
#include "drawing/plot_painter.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

class GridPlotOptions;

enum class DeformationKind { PartialWarp, RelativeWarp };
enum class Superimposition { Procrustes, Resistant, None };

class DeformationPlot : public PlotPainter {
public:
  DeformationPlot(DeformationKind kind, GridPlotOptions& options);
  ~DeformationPlot() override;

  // What is drawn; the window sets these before each drawing. Nothing is drawn without a
  // reference; without coefficients the map is the identity.
  const TSpecimen* reference = nullptr;
  const Tmatrix* links = nullptr;
  int nLinks = 0;
  bool showLinks = false;
  const Txy* coefficients = nullptr;
  bool vectors = false;
  Superimposition superimposition = Superimposition::Procrustes;
  // Which shape is shown (shape_captions.h), written at the top of the drawing in the axis title
  // font and the point labels' colour; the plot is laid out below its line. Empty: no caption,
  // and no line is kept for one.
  QString caption;
  // When set, the next drawing of a grid lays the grid out anew and writes its three range lines
  // here; then it is cleared. The window sets it for each new configuration, so neither a
  // repaint nor an animation frame floods the report.
  AddProc report;
  // Set by opening, resizing, option changes and printing; the partial warp vectors display
  // takes a new scale only when it is set. Every display clears it.
  bool visRescale = true;
  // The size of the window's paint box, which the grid fills also in a picture or on paper
  // (empty: the size of the drawing).
  QSize paintBox;
  // How a drawing fault ("Invalid floating point operation") reaches the user; by default the
  // engine's error box. Called once per configuration, not at every repaint.
  std::function<void(const std::string&)> fault;

  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override;

  // The drawn area of the last drawing, the caption's line included (Copy, Save plot).
  QSize plotExtent() const { return extent_; }
  // Relative warp plot: the configuration shown by the last drawing (the mapped landmarks, or
  // in the vectors display their superimposition); null before the first drawing.
  const Txy* estimatedConfiguration() const { return estimated_.get(); }
  const PlotScale& scale() const { return scale_; }
  // The grid of the last grid drawing (null before one) and the image of its point (i, j),
  // 0-based, at x = gx1 + i dx, y = gy1 + j dy.
  const TGridLayout* gridLayout() const;
  Tcoords gridImage(int i, int j) const;

private:
  struct Geometry;

  // Recomputes the mapped points when the reference, the coefficients or the grid options
  // differ from those of the last computation. False when a mapped value is not finite.
  bool Prepare();
  bool PrepareGrid();
  const std::vector<Tcoords>* Fitted(Superimposition how);
  bool Finite(bool ok);

  void PartialGrid(QPainter& painter, int width, int height);
  void RelativeGrid(QPainter& painter, int width, int height);
  void PartialVectors(QPainter& painter, int width, int height);
  void RelativeVectors(QPainter& painter, int width, int height);
  void DrawDeformedGrid(QPainter& painter);
  void ScaleTo(const TMappedRange& range, int width, int height);
  // The scale of a grid: the grid's image (the reference's range when the grid cannot be drawn)
  // in the window's paint box less the caption's line, placed in the middle of width x height.
  void ScaleGrid(bool drawable, int width, int height);
  // Puts the plot of the scale (plot: its extent without offsets) with the caption's line above
  // it in the middle of width x height: sets the scale's offsets and the extent, and returns the
  // rectangle of both.
  QRect Centre(QSize plot, int width, int height);
  void DrawCaption(QPainter& painter, int width);
  void DrawLinks(QPainter& painter, const std::vector<Tcoords>& points);
  void DrawMarkers(QPainter& painter, const std::vector<Tcoords>& points);
  void DrawArrows(QPainter& painter, const std::vector<Tcoords>& to, int width);
  void DrawCurves(QPainter& painter, bool mapped);
  void SetEstimated(const std::vector<Tcoords>& points);

  DeformationKind kind_;
  GridPlotOptions& options_;
  PlotScale scale_;
  QSize extent_{1, 1};
  // The caption's box in the font on the device of the drawing under way; 0 x 0 without one.
  QSize captionBox_{0, 0};
  std::unique_ptr<Geometry> geometry_;
  std::unique_ptr<Txy> estimated_;
  bool faultWithoutGeometry_ = false;
};

} // namespace plexwarp
