/*
 * Draws the thin-plate spline map from a reference specimen to a configuration, either as a
 * deformed grid with the mapped landmarks or as arrows from the reference landmarks to mapped or
 * superimposed points. PlotProc is the entry point: it calls Prepare, which maps the landmarks,
 * curves and bounding range and keeps them in a Geometry that later repaints reuse while the
 * reference and coefficients compare equal. The grid points (PrepareGrid) and the superimpositions
 * (Fitted) are filled in lazily into that same Geometry, so a new configuration discards them
 * along with it. Non-finite results go through Finite, which reports once per Geometry; then only
 * the background and caption are drawn.
 */
#include "drawing/deformation_plot.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>

#include "analysis/procrustes.h"
#include "analysis/resistant_fit.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "drawing/pen_styles.h"
#include "drawing/plot_arrow.h"
#include "drawing/plot_look.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_surround.h"
#include "drawing/plot_text.h"
#include "options/grid_plot_options.h"
#include "options/settings_store.h"

namespace plexwarp {

namespace {

// The text handed to the fault callback or to the error box.
const char* const kInvalidOperation = "Invalid floating point operation";
constexpr TColor kWhite = 0xFFFFFF;
// The colour of the point labels and the caption.
constexpr TColor kTextColour = 0;

// False when either coordinate is NaN or infinite.
bool IsFinite(Tcoords v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool AllFinite(const std::vector<Tcoords>& points) {
  for (const Tcoords& v : points)
    if (!IsFinite(v)) return false;
  return true;
}

// All four bounds must be finite; one infinite edge makes the whole range unusable for scaling.
bool IsFinite(const TMappedRange& r) {
  return std::isfinite(r.xMin) && std::isfinite(r.yMin) && std::isfinite(r.xMax) &&
         std::isfinite(r.yMax);
}

// Copies the first n points, so the list must hold at least n; Prepare checks the coefficient
// count before it asks for p + 3.
std::vector<Tcoords> PointsOf(const Txy& list, int n) {
  return std::vector<Tcoords>(list.data(), list.data() + n);
}

// Wraps cached points in a Txy of the same size, for the analysis functions that take one.
std::unique_ptr<Txy> ListOf(const std::vector<Tcoords>& points) {
  auto list = std::make_unique<Txy>(static_cast<int>(points.size()));
  std::copy(points.begin(), points.end(), list->data());
  return list;
}

// Bit for bit, so that a NaN equals itself and a faulty configuration is reported only once.
bool SamePoint(Tcoords a, Tcoords b) {
  // Because the comparison is bitwise, -0.0 and 0.0 differ and only cause a recomputation, never a
  // missed change.
  return std::memcmp(&a, &b, sizeof(Tcoords)) == 0;
}

// Grid specs are equal when the square flag and both counts agree; nothing else about the grid is
// compared.
bool SameSpec(const TGridSpec& a, const TGridSpec& b) {
  return a.SquareGrid == b.SquareGrid && a.nX == b.nX && a.nY == b.nY;
}

// A polyline through the pixels of the points; a point that cannot be placed breaks it.
void DrawPolyline(QPainter& painter, const PlotScale& scale, const Tcoords* points, int n,
                  int stride = 1) {
  // run gathers consecutive placeable pixels; flush draws it only when it holds at least two. For
  // example, A, B, unplaceable, C, D gives the lines A-B and C-D, and A, unplaceable, B draws
  // nothing.
  QPolygon run;
  auto flush = [&] {
    if (run.size() > 1) painter.drawPolyline(run);
    run.clear();
  };
  for (int k = 0; k < n; ++k) {
    // stride lets one routine walk a grid column: with stride ny it reads points j, j+ny, j+2ny
    // and so on. The size_t product avoids int overflow.
    const Tcoords v = points[static_cast<size_t>(k) * static_cast<size_t>(stride)];
    if (const std::optional<QPoint> pixel = DataToPixel(scale, v.x, v.y))
      run << *pixel;
    else
      flush();
  }
  flush();
}

} // namespace

// The mapped points of one configuration, and what they were computed from.
struct DeformationPlot::Geometry {
  // Pointer identity alone is not enough, because the same specimen can change in place; Prepare
  // also compares sourceLandmarks and sourceCurves.
  const TSpecimen* source = nullptr;
  std::vector<Tcoords> sourceLandmarks;
  int sourceCurves = 0;
  std::vector<Tcoords> coefficientValues; // empty: the identity
  std::unique_ptr<Txy> coefficients;      // the copy the points were mapped with

  std::unique_ptr<TSpecimen> reference; // a copy with its extents and centroid recomputed
  TMappedRange referenceRange;          // range of the mapped bounding box of the reference
  std::vector<Tcoords> images;          // the mapped landmarks
  std::vector<std::vector<Tcoords>> curves;
  // True only when the range, every image and every curve point are finite; a cache hit in Prepare
  // returns it unchanged.
  bool finite = true;
  // Set by Finite; each new Geometry starts false, so a new configuration can report its own
  // fault.
  bool faultShown = false;

  // Stays false until PrepareGrid has run for this Geometry; until then gridLayout returns null.
  bool gridReady = false;
  TGridSpec gridSpec;
  TGridLayout layout;
  std::vector<Tcoords> grid; // image of grid point (i, j) at i * ny + j
  bool gridFinite = true;

  // One slot per Superimposition, indexed by the enum's integer value; empty until Fitted computes
  // that kind.
  std::optional<std::vector<Tcoords>> fitted[3];
};

DeformationPlot::DeformationPlot(DeformationKind kind, GridPlotOptions& options)
    : kind_(kind), options_(options) {}

DeformationPlot::~DeformationPlot() = default;

// Null both before any Prepare and before the first grid drawing for the current configuration.
const TGridLayout* DeformationPlot::gridLayout() const {
  return geometry_ && geometry_->gridReady ? &geometry_->layout : nullptr;
}

Tcoords DeformationPlot::gridImage(int i, int j) const {
  const TGridLayout* l = gridLayout();
  // Gives a NaN pair, not an exception, for an index outside the layout or when there is no grid.
  if (!l || i < 0 || j < 0 || i >= l->nx || j >= l->ny) return Tcoords{NAN, NAN};
  // Row-major: with nx = 3 and ny = 4, point (2, 1) is at 2 * 4 + 1 = 9.
  return geometry_->grid[static_cast<size_t>(i) * l->ny + j];
}

bool DeformationPlot::Prepare() {
  const int p = reference->nLM();
  const Tcoords* landmarks = reference->xy()->data();
  const bool hasCoefficients = coefficients != nullptr;
  // p landmarks need p + 3 coefficient points, so 10 landmarks need 13. PlotProc catches the
  // exception and drops the geometry.
  if (hasCoefficients && coefficients->n() < p + 3)
    throw ElmkException(Format("A coefficient set of %d points is needed.", {p + 3}));
  // Reuses the cache only for the same reference object with the same curve count and
  // bit-identical landmarks, and with exactly p + 3 bit-identical coefficients (none when there
  // are none). Any difference rebuilds everything, grid and fits included.
  Geometry* g = geometry_.get();
  if (g && g->source == reference && g->sourceCurves == reference->nCurves() &&
      std::equal(g->sourceLandmarks.begin(), g->sourceLandmarks.end(), landmarks, landmarks + p,
                 SamePoint) &&
      g->coefficientValues.size() == (hasCoefficients ? static_cast<size_t>(p) + 3 : 0) &&
      (!hasCoefficients || std::equal(g->coefficientValues.begin(), g->coefficientValues.end(),
                                      coefficients->data(), SamePoint)))
    return g->finite;

  // The new Geometry replaces the old one only at the end; if the spline code throws first,
  // PlotProc discards geometry_ instead.
  auto next = std::make_unique<Geometry>();
  next->source = reference;
  next->sourceLandmarks.assign(landmarks, landmarks + p);
  next->sourceCurves = reference->nCurves();
  if (hasCoefficients) {
    next->coefficientValues = PointsOf(*coefficients, p + 3);
    // A private copy, so the stored map does not depend on the caller's list staying alive or
    // unchanged.
    next->coefficients = ListOf(next->coefficientValues);
  }
  // The copy gets its centroid and extents recomputed; the caller's const specimen is left as it
  // is.
  reference->CopyTo(next->reference);
  TSpecimen& ref = *next->reference;
  ref.Centroids();
  ref.MinMax();
  const Txy* c = next->coefficients.get();
  // c is null when there are no coefficients, which the header documents as the identity map.
  next->referenceRange = SplineMappedRange(ref, c, ref.xMin, ref.yMin, ref.xMax, ref.yMax);
  next->images.reserve(static_cast<size_t>(p));
  for (int i = 0; i < p; ++i)
    next->images.push_back(SplineMap(ref, c, landmarks[i]));
  bool finite = IsFinite(next->referenceRange) && AllFinite(next->images);
  // Specimen curves are numbered from 1; mapped curve k is stored at curves[k - 1], the index
  // DrawCurves reads.
  for (int k = 1; k <= ref.nCurves(); ++k) {
    std::vector<Tcoords> curve;
    for (int j = 1; j <= ref.GetNcurvesI(k); ++j)
      curve.push_back(SplineMap(ref, c, ref.getCXY(k, j)));
    // A non-finite curve makes the whole geometry non-finite, but it is still stored so that
    // Finite can mark the fault on it.
    finite = finite && AllFinite(curve);
    next->curves.push_back(std::move(curve));
  }
  next->finite = finite;
  geometry_ = std::move(next);
  return finite;
}

// Needs geometry_, which PlotProc guarantees. A pending report forces a new layout even for an
// unchanged spec, so the ranges are written once.
bool DeformationPlot::PrepareGrid() {
  Geometry& g = *geometry_;
  const TGridSpec spec{options_.SquareGrid(), options_.nX(), options_.nY()};
  if (g.gridReady && SameSpec(g.gridSpec, spec) && !report) return g.gridFinite;
  g.gridSpec = spec;
  g.layout = GridLayout(spec, *g.reference, g.coefficients.get(), report);
  // Cleared after one use so that repaints and animation frames do not write the report again.
  report = nullptr;
  const TGridLayout& l = g.layout;
  // nx * ny points, row-major as gridImage reads them; each is overwritten below.
  g.grid.assign(static_cast<size_t>(l.nx) * static_cast<size_t>(l.ny), Tcoords{});
  // Grid coordinates by repeated addition of the spacing, as the layout counts them.
  double x = l.gx1;
  for (int i = 0; i < l.nx; ++i, x += l.dx) {
    double y = l.gy1;
    for (int j = 0; j < l.ny; ++j, y += l.dy)
      g.grid[static_cast<size_t>(i) * l.ny + j] =
          SplineMap(*g.reference, g.coefficients.get(), {x, y});
  }
  // Both the mapped outline and every grid image must be finite for the grid to be drawn.
  g.gridFinite = IsFinite(l.mapped) && AllFinite(g.grid);
  g.gridReady = true;
  return g.gridFinite;
}

const std::vector<Tcoords>* DeformationPlot::Fitted(Superimposition how) {
  Geometry& g = *geometry_;
  // Each superimposition is computed at most once per geometry, including a failed one.
  std::optional<std::vector<Tcoords>>& slot = g.fitted[static_cast<int>(how)];
  if (!slot) {
    const int p = static_cast<int>(g.images.size());
    const std::unique_ptr<Txy> images = ListOf(g.images);
    std::unique_ptr<Txy> fitted;
    try {
      if (how == Superimposition::Procrustes)
        FitToReference(*images, *g.reference, fitted);
      else if (how == Superimposition::Resistant)
        fitted = ResistantFit(*images, *g.reference);
      // For None neither branch runs and fitted stays null, so the slot holds the unfitted images.
      slot = fitted ? PointsOf(*fitted, p) : g.images;
    } catch (const std::exception&) {
      // Images that all coincide cannot be fitted: the same fault as a non-finite result.
      slot = std::vector<Tcoords>(static_cast<size_t>(p), Tcoords{NAN, NAN});
    }
  }
  // A NaN slot stays cached, so every call returns null and the caller sends the fault to Finite,
  // which reports it only once.
  return AllFinite(*slot) ? &*slot : nullptr;
}

// Passes true straight through; false is reported at most once per configuration.
bool DeformationPlot::Finite(bool ok) {
  if (ok) return true;
  // Shown once per configuration: the error box itself makes the window repaint.
  bool& shown = geometry_ ? geometry_->faultShown : faultWithoutGeometry_;
  if (shown) return false;
  shown = true;
  // A set fault callback takes the place of the error box.
  if (fault)
    fault(kInvalidOperation);
  else
    ShowErrorBox(kInvalidOperation);
  return false;
}

void DeformationPlot::ScaleTo(const TMappedRange& range, int width, int height) {
  scale_.xMargin = options_.xMargin();
  scale_.yMargin = options_.yMargin();
  SetPlotScale(scale_, range.xMin, range.yMin, range.xMax, range.yMax, width, height);
}

void DeformationPlot::ScaleGrid(bool drawable, int width, int height) {
  // The grid fills the window's paint box, also in a picture or on paper.
  const int w = paintBox.width() > 0 ? paintBox.width() : width;
  const int h = paintBox.height() > 0 ? paintBox.height() : height;
  // A grid that cannot be drawn is scaled to the reference range instead, so the background and
  // caption still get a sensible size. The caption's line is taken off the height.
  ScaleTo(drawable ? geometry_->layout.mapped : geometry_->referenceRange, w,
          h - captionBox_.height());
  // Every grid display clears the rescale request, as the header requires.
  visRescale = false;
}

// Example: width 400, height 300, plot 200 x 150, caption 120 x 20 gives drawn 200 x 170, top 65,
// xOffset 100, yOffset 85 and the rectangle (100, 65, 200 x 170). The clamps keep the offsets
// non-negative when the drawing is larger than the area.
QRect DeformationPlot::Centre(QSize plot, int width, int height) {
  const int line = captionBox_.height();
  const QSize drawn(std::max(plot.width(), captionBox_.width()), line + plot.height());
  const int top = std::max(0, (height - drawn.height()) / 2);
  scale_.xOffset = std::max(0, (width - plot.width()) / 2);
  scale_.yOffset = top + line;
  extent_ = drawn;
  return {QPoint((width - drawn.width()) / 2, top), drawn};
}

void DeformationPlot::DrawCaption(QPainter& painter, int width) {
  if (caption.isEmpty()) return;
  painter.save();
  painter.setFont(AxisTitleFont());
  painter.setPen(ToQColor(kTextColour));
  // The caption's top sits one caption line above the plot, at Centre's top.
  DrawAnchoredText(painter, QPoint(width / 2, scale_.yOffset - captionBox_.height()),
                   TextAnchor::TopCentre, caption);
  painter.restore();
}

void DeformationPlot::DrawDeformedGrid(QPainter& painter) {
  const Geometry& g = *geometry_;
  const TGridLayout& l = g.layout;
  // The mapped range pairs xMin with yMax for the top-left pixel; the background is filled only
  // when both corners can be placed.
  const std::optional<QPoint> topLeft = DataToPixel(scale_, l.mapped.xMin, l.mapped.yMax);
  const std::optional<QPoint> bottomRight = DataToPixel(scale_, l.mapped.xMax, l.mapped.yMin);
  if (topLeft && bottomRight)
    painter.fillRect(QRect(*topLeft, *bottomRight), options_.BackgroundColor());
  painter.setPen(PlotPenOf(options_.Grid()));
  painter.setBrush(Qt::NoBrush);
  // Row i is ny consecutive points; column j is nx points ny apart.
  for (int i = 0; i < l.nx; ++i)
    DrawPolyline(painter, scale_, &g.grid[static_cast<size_t>(i) * l.ny], l.ny);
  for (int j = 0; j < l.ny; ++j)
    DrawPolyline(painter, scale_, &g.grid[static_cast<size_t>(j)], l.nx, l.ny);
}

void DeformationPlot::DrawLinks(QPainter& painter, const std::vector<Tcoords>& points) {
  // Without links, a hidden display or a non-positive count, nothing is drawn.
  if (!showLinks || !links || nLinks <= 0) return;
  const int p = static_cast<int>(points.size());
  painter.setPen(PlotPenOf(options_.Links()));
  // Rows are capped by both nLinks and the matrix's row count.
  for (int k = 1; k <= nLinks && k <= links->nRows(); ++k) {
    // Landmark numbers are stored as doubles and rounded half to even, so 2.5 becomes 2.
    const double from = RoundHalfEven(links->Getij(k, 1));
    const double to = RoundHalfEven(links->Getij(k, 2));
    // The negated test also rejects NaN numbers; numbers outside 1..p are skipped.
    if (!(from >= 1 && from <= p && to >= 1 && to <= p)) continue;
    const Tcoords a = points[static_cast<size_t>(from) - 1];
    const Tcoords b = points[static_cast<size_t>(to) - 1];
    const std::optional<QPoint> pa = DataToPixel(scale_, a.x, a.y);
    const std::optional<QPoint> pb = DataToPixel(scale_, b.x, b.y);
    if (pa && pb) painter.drawLine(*pa, *pb);
  }
}

void DeformationPlot::DrawMarkers(QPainter& painter, const std::vector<Tcoords>& points) {
  const MarkerLook look = MarkerLookOf(options_);
  // The label font is set only when labels are shown.
  if (look.LabelPoints) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(look.LabelSize);
    painter.setFont(font);
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const std::optional<QPoint> pixel = DataToPixel(scale_, points[i].x, points[i].y);
    // An unplaceable point is skipped but keeps its index, so the labels still match the landmark
    // numbers.
    if (!pixel) continue;
    DrawPointMarker(painter, look, *pixel);
    if (look.LabelPoints)
      DrawPointLabel(painter, look, *pixel, QString::number(i + 1), kTextColour);
  }
}

void DeformationPlot::DrawArrows(QPainter& painter, const std::vector<Tcoords>& to, int width) {
  const TSpecimen& ref = *geometry_->reference;
  const TColor colour = ToTColor(options_.PointColor());
  // The largest arrowhead grows with the drawing's width.
  const double maxHead = options_.MaxArrowProp() * width;
  for (size_t i = 0; i < to.size(); ++i) {
    // Arrows start at the reference copy's landmark i, so to must have no more entries than the
    // reference has landmarks.
    const Tcoords from = ref.xy()->data()[i];
    const std::optional<QPoint> a = DataToPixel(scale_, from.x, from.y);
    const std::optional<QPoint> b = DataToPixel(scale_, to[i].x, to[i].y);
    if (a && b) DrawArrow(painter, 1, 0, colour, maxHead, a->x(), a->y(), b->x(), b->y());
  }
}

void DeformationPlot::DrawCurves(QPainter& painter, bool mapped) {
  const TSpecimen& ref = *geometry_->reference;
  if (ref.nCurves() == 0) return;
  painter.setPen(PlotPenOf(options_.Curve()));
  painter.setBrush(Qt::NoBrush);
  for (int k = 1; k <= ref.nCurves(); ++k) {
    // The mapped curves come from the cache; otherwise the reference copy's own curves are drawn
    // unmapped.
    if (mapped) {
      const std::vector<Tcoords>& curve = geometry_->curves[static_cast<size_t>(k) - 1];
      DrawPolyline(painter, scale_, curve.data(), static_cast<int>(curve.size()));
    } else {
      const Txy& curve = (*ref.Curves)[k - 1];
      DrawPolyline(painter, scale_, curve.data(), curve.n());
    }
  }
}

void DeformationPlot::SetEstimated(const std::vector<Tcoords>& points) {
  // Only the relative warp plot keeps an estimated configuration.
  if (kind_ != DeformationKind::RelativeWarp) return;
  // Reallocates only when the point count changes.
  if (!estimated_ || estimated_->n() != static_cast<int>(points.size()))
    estimated_ = std::make_unique<Txy>(static_cast<int>(points.size()));
  std::copy(points.begin(), points.end(), estimated_->data());
}

void DeformationPlot::PartialGrid(QPainter& painter, int width, int height) {
  // Finite runs before scaling, because whether the grid can be drawn decides which range the
  // scale uses.
  const bool drawable = Finite(PrepareGrid());
  ScaleGrid(drawable, width, height);
  painter.fillRect(QRect(0, 0, width, height), ToQColor(PlotSurroundColor()));
  painter.fillRect(Centre(PlotExtent(scale_), width, height), options_.BackgroundColor());
  DrawCaption(painter, width);
  // A fault leaves only the surround, the background and the caption.
  if (!drawable) return;
  DrawDeformedGrid(painter);
  DrawLinks(painter, geometry_->images);
  DrawMarkers(painter, geometry_->images);
}

void DeformationPlot::RelativeGrid(QPainter& painter, int width, int height) {
  // Here the plot's background is the grid rectangle that DrawDeformedGrid fills.
  painter.fillRect(QRect(0, 0, width, height), ToQColor(kWhite));
  const bool drawable = Finite(PrepareGrid());
  ScaleGrid(drawable, width, height);
  Centre(PlotExtent(scale_), width, height);
  DrawCaption(painter, width);
  if (!drawable) return;
  DrawDeformedGrid(painter);
  // For the grid display the estimate is the mapped landmarks themselves.
  SetEstimated(geometry_->images);
  DrawLinks(painter, geometry_->images);
  DrawMarkers(painter, geometry_->images);
  DrawCurves(painter, true);
}

void DeformationPlot::PartialVectors(QPainter& painter, int width, int height) {
  const std::vector<Tcoords>* fitted = Fitted(Superimposition::Procrustes);
  painter.fillRect(QRect(0, 0, width, height), ToQColor(PlotSurroundColor()));
  if (!Finite(fitted != nullptr)) return;
  const TSpecimen& ref = *geometry_->reference;
  // The range is the union of the reference extents and the fitted points, so no arrow leaves the
  // plot: reference x 0..10 with a fitted x of 12 gives 0..12.
  if (visRescale) {
    TMappedRange range{ref.xMin, ref.yMin, ref.xMax, ref.yMax};
    for (const Tcoords& v : *fitted) {
      range.xMin = std::min(range.xMin, v.x);
      range.xMax = std::max(range.xMax, v.x);
      range.yMin = std::min(range.yMin, v.y);
      range.yMax = std::max(range.yMax, v.y);
    }
    ScaleTo(range, width, height - captionBox_.height());
    visRescale = false;
  }
  // The factors stay until the next rescale; the place follows the size of each drawing.
  const QRect drawn = Centre(PlotExtent(scale_), width, height);
  // The background leaves the one-pixel top and left edges of the rectangle in the surround
  // colour.
  painter.fillRect(drawn.adjusted(1, 1, 0, 0), options_.BackgroundColor());
  DrawCaption(painter, width);
  // Markers sit on the caller's landmarks, while arrows start at the reference copy.
  DrawMarkers(painter, geometry_->sourceLandmarks);
  DrawArrows(painter, *fitted, width);
  DrawCurves(painter, false);
}

void DeformationPlot::RelativeVectors(QPainter& painter, int width, int height) {
  // The white fill shows only when the fault return below is taken; otherwise the background
  // covers it.
  painter.fillRect(QRect(0, 0, width, height), ToQColor(kWhite));
  const std::vector<Tcoords>* estimated = Fitted(superimposition);
  if (!Finite(estimated != nullptr)) return;
  SetEstimated(*estimated);
  // Unlike the partial vectors display, this one rescales to the reference range on every drawing.
  ScaleTo(geometry_->referenceRange, width, height - captionBox_.height());
  visRescale = false;
  painter.fillRect(QRect(0, 0, width, height), options_.BackgroundColor());
  Centre(PlotExtent(scale_), width, height);
  DrawCaption(painter, width);
  DrawLinks(painter, geometry_->sourceLandmarks);
  DrawMarkers(painter, geometry_->sourceLandmarks);
  DrawArrows(painter, *estimated, width);
  DrawCurves(painter, false);
}

void DeformationPlot::PlotProc(QPainter& painter, int width, int height, bool onScreen) {
  if (onScreen) SetPlotSurroundToWindowFace();
  // Without a reference, landmarks or coordinates, only the surround is filled.
  if (!reference || reference->nLM() < 1 || !reference->xy()) {
    painter.fillRect(QRect(0, 0, width, height), ToQColor(PlotSurroundColor()));
    return;
  }
  bool ready = false;
  try {
    // Only a successful Prepare resets the flag, so repeated exceptions report once while a later
    // fault can report again.
    ready = Prepare();
    faultWithoutGeometry_ = false;
  } catch (const std::exception&) {
    // Without geometry, Finite falls back to faultWithoutGeometry_.
    geometry_.reset();
  }
  if (!geometry_ || !ready) {
    painter.fillRect(QRect(0, 0, width, height), ToQColor(PlotSurroundColor()));
    Finite(false);
    return;
  }
  // Measured on the current device before dispatch, because every display subtracts the caption's
  // height from its scale.
  captionBox_ = QSize(0, 0);
  if (!caption.isEmpty()) {
    painter.save();
    painter.setFont(AxisTitleFont());
    captionBox_ = TextBox(painter, caption);
    painter.restore();
  }
  if (kind_ == DeformationKind::PartialWarp) {
    if (vectors)
      PartialVectors(painter, width, height);
    else
      PartialGrid(painter, width, height);
  } else if (vectors) {
    RelativeVectors(painter, width, height);
  } else {
    RelativeGrid(painter, width, height);
  }
}

} // namespace plexwarp
