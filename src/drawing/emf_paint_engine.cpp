/*
 * A QPaintEngine that turns QPainter calls into metafile records through an EmfWriter. begin
 * starts a new writer and clears every cache; updateState keeps the pen, brush, transform and
 * clip; each draw call maps points through the transform to integer device coordinates, creates a
 * pen, brush or font only when its key changes, writes the records and widens the picture bounds.
 * A clip is a saved state with an intersected rectangle, undone by restoring, so objects are
 * released before saving and forgotten after restoring. end undoes the clip, frees the remaining
 * objects and gives the finished bytes to the device.
 */
#include "drawing/emf_paint_engine.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/number_format.h"
#include "drawing/emf_format.h"
#include "drawing/emf_paint_device.h"
#include "drawing/plot_color.h"

namespace plexwarp {

using namespace emf;

namespace {

// Far outside any picture, yet safe to convert to a 32-bit integer.
constexpr double kMaxDeviceCoordinate = 1.0e9;

int ToDevice(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(
      RoundHalfEven(std::clamp(v, -kMaxDeviceCoordinate, kMaxDeviceCoordinate)));
}

std::uint32_t ColorRef(const QColor& color) {
  return static_cast<std::uint32_t>(ToTColor(color));
}

// Pen styles with no case here, custom dashes among them, fall back to solid.
std::uint32_t GdiPenStyle(Qt::PenStyle style) {
  switch (style) {
  case Qt::DashLine:
    return PS_DASH;
  case Qt::DotLine:
    return PS_DOT;
  case Qt::DashDotLine:
    return PS_DASHDOT;
  case Qt::DashDotDotLine:
    return PS_DASHDOTDOT;
  default:
    return PS_SOLID;
  }
}

// Round caps and joins add no bits, because their values are 0.
std::uint32_t GdiCapAndJoin(const QPen& pen) {
  std::uint32_t bits = 0;
  if (pen.capStyle() == Qt::SquareCap) bits |= PS_ENDCAP_SQUARE;
  if (pen.capStyle() == Qt::FlatCap) bits |= PS_ENDCAP_FLAT;
  if (pen.joinStyle() == Qt::BevelJoin) bits |= PS_JOIN_BEVEL;
  if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin)
    bits |= PS_JOIN_MITER;
  return bits;
}

// A gradient is reduced to its first stop's colour; a gradient without stops falls back to the
// brush colour.
QColor BrushColor(const QBrush& brush) {
  if (const QGradient* gradient = brush.gradient(); gradient && !gradient->stops().isEmpty())
    return gradient->stops().first().second;
  return brush.color();
}

QRect BoxOf(const QVector<QPoint>& points) {
  // An empty list gives a null rectangle, which Covered passes through unchanged.
  if (points.isEmpty()) return QRect();
  QRect box(points[0], points[0]);
  for (const QPoint& p : points)
    box = box.united(QRect(p, p));
  return box;
}

} // namespace

EmfPaintEngine::EmfPaintEngine(EmfPaintDevice& device)
    : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

EmfPaintEngine::~EmfPaintEngine() = default;

// Always writes for the device given at construction. Every cache is reset, so a second painting
// starts fresh.
bool EmfPaintEngine::begin(QPaintDevice* /*device*/) {
  writer_ = std::make_unique<EmfWriter>(device_.size(), device_.description());
  pen_ = QPen();
  brush_ = QBrush();
  transform_ = QTransform();
  penKey_.reset();
  brushKey_.reset();
  fontKey_.reset();
  penSlot_ = brushSlot_ = fontSlot_ = ObjectSlot();
  textColor_.reset();
  fillMode_.reset();
  clip_.reset();
  clipEnabled_ = false;
  writtenClip_.reset();
  // Texts are placed at their baseline, as the painter gives them. The painter fills an opaque
  // text background itself before the text, so text never fills its own.
  writer_->SetTextAlign(kTextAlignBaseline);
  writer_->SetBkMode(kTransparent);
  setActive(true);
  return true;
}

bool EmfPaintEngine::end() {
  if (!writer_) return false;
  // An open clip is undone first; afterwards the slots hold no handles, so the selections below
  // are skipped.
  if (writtenClip_) {
    writer_->RestoreDC();
    ForgetObjects();
  }
  // Leave the stock objects selected and free ours, as a tidy metafile does.
  if (penSlot_.handle) SelectStock(penSlot_, kStockNullPen);
  if (brushSlot_.handle) SelectStock(brushSlot_, kStockNullBrush);
  if (fontSlot_.handle) SelectStock(fontSlot_, kStockSystemFont);
  device_.setData(writer_->Finish());
  writer_.reset();
  setActive(false);
  return true;
}

void EmfPaintEngine::updateState(const QPaintEngineState& state) {
  const DirtyFlags flags = state.state();
  if (flags & DirtyPen) pen_ = state.pen();
  if (flags & DirtyBrush) brush_ = state.brush();
  // The transform is taken before the clip below, so a clip arriving in the same update is mapped
  // with the new transform.
  if (flags & DirtyTransform) transform_ = state.transform();
  // Clip regions and paths are limited to their bounding rectangle.
  if (flags & DirtyClipRegion)
    CombineClip(state.clipOperation(),
                transform_.mapRect(QRectF(state.clipRegion().boundingRect())));
  else if (flags & DirtyClipPath)
    CombineClip(state.clipOperation(), transform_.map(state.clipPath()).boundingRect());
  if (flags & DirtyClipEnabled) clipEnabled_ = state.isClipEnabled();
  // Writes the clip only when something about it changed.
  if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) WriteClip();
}

void EmfPaintEngine::CombineClip(Qt::ClipOperation operation, const QRectF& deviceRect) {
  // toAlignedRect rounds outwards, so the clip never loses a partly covered pixel.
  const QRect rect = deviceRect.toAlignedRect();
  switch (operation) {
  case Qt::NoClip:
    clip_.reset();
    break;
  case Qt::ReplaceClip:
    clip_ = rect;
    break;
  case Qt::IntersectClip:
    // Intersecting with no clip yet starts from the new rectangle.
    clip_ = clip_ ? clip_->intersected(rect) : rect;
    break;
  }
}

void EmfPaintEngine::WriteClip() {
  const std::optional<QRect> wanted = clipEnabled_ ? clip_ : std::nullopt;
  // Unchanged clips write nothing.
  if (wanted == writtenClip_) return;
  // Going from clip A to clip B restores first and then intersects B alone, not A and B together.
  if (writtenClip_) {
    writer_->RestoreDC();
    ForgetObjects();
  }
  if (wanted) {
    // Stock objects are selected before saving, so the saved state holds no handle that
    // ForgetObjects later deletes.
    ReleaseObjects();
    writer_->SaveDC();
    writer_->IntersectClipRect(*wanted);
  }
  writtenClip_ = wanted;
}

// Frees the created objects while marking the slots as holding stock ones; the cleared keys make
// the next draw create new objects.
void EmfPaintEngine::ReleaseObjects() {
  if (penSlot_.handle) SelectStock(penSlot_, kStockNullPen);
  if (brushSlot_.handle) SelectStock(brushSlot_, kStockNullBrush);
  if (fontSlot_.handle) SelectStock(fontSlot_, kStockSystemFont);
  penKey_.reset();
  brushKey_.reset();
  fontKey_.reset();
}

// After a restore the selections, text colour and fill mode are those of the saved state, so every
// cache is cleared and the created handles are deleted.
void EmfPaintEngine::ForgetObjects() {
  for (ObjectSlot* slot : {&penSlot_, &brushSlot_, &fontSlot_}) {
    if (slot->handle) writer_->DeleteObject(slot->handle);
    *slot = ObjectSlot();
  }
  penKey_.reset();
  brushKey_.reset();
  fontKey_.reset();
  textColor_.reset();
  fillMode_.reset();
}

QPoint EmfPaintEngine::Map(const QPointF& p) const {
  const QPointF q = transform_.map(p);
  return QPoint(ToDevice(q.x()), ToDevice(q.y()));
}

QVector<QPoint> EmfPaintEngine::Map(const QPointF* points, int count) const {
  QVector<QPoint> mapped;
  mapped.reserve(count);
  for (int i = 0; i < count; ++i)
    mapped.append(Map(points[i]));
  return mapped;
}

bool EmfPaintEngine::AxisAligned() const {
  // Only translation and scaling keep rectangles and ellipses axis-aligned; rotation or shear
  // takes the path or polygon fallbacks.
  return transform_.type() <= QTransform::TxScale;
}

bool EmfPaintEngine::HasPen() const {
  // A fully transparent pen counts as no pen.
  return pen_.style() != Qt::NoPen && pen_.color().alpha() > 0;
}

bool EmfPaintEngine::HasBrush() const {
  return brush_.style() != Qt::NoBrush && BrushColor(brush_).alpha() > 0;
}

int EmfPaintEngine::PenWidthPixels() const {
  double width = pen_.widthF();
  // Non-cosmetic widths scale with the transform: width 2 under a 3x scale gives 6. The minimum is
  // 1.
  if (!pen_.isCosmetic()) width *= std::sqrt(std::fabs(transform_.determinant()));
  return std::max(1, ToDevice(width));
}

QRect EmfPaintEngine::Covered(const QRect& box) const {
  if (box.isNull()) return box;
  // Grows the box by half the pen width, rounded up: width 3 adds 2 on each side.
  const int half = HasPen() ? (PenWidthPixels() + 1) / 2 : 0;
  return box.adjusted(-half, -half, half, half);
}

void EmfPaintEngine::SelectNew(ObjectSlot& slot, std::uint32_t handle) {
  // The new object is selected before the old one is deleted, so a selected object is never
  // deleted.
  writer_->SelectObject(handle);
  if (slot.handle) writer_->DeleteObject(slot.handle);
  slot.handle = handle;
  slot.stockSelected = false;
}

void EmfPaintEngine::SelectStock(ObjectSlot& slot, std::uint32_t stock) {
  // Selecting a stock object twice writes nothing.
  if (slot.stockSelected) return;
  writer_->SelectObject(stock);
  if (slot.handle) writer_->DeleteObject(slot.handle);
  slot.handle = 0;
  slot.stockSelected = true;
}

void EmfPaintEngine::SelectPen() {
  if (!HasPen()) {
    SelectStock(penSlot_, kStockNullPen);
    penKey_.reset();
    return;
  }
  const int width = PenWidthPixels();
  // Pens wider than one pixel are geometric, with caps and joins; thinner ones are plain pens.
  const bool geometric = width > 1;
  std::uint32_t style = GdiPenStyle(pen_.style());
  if (geometric) style |= PS_GEOMETRIC | GdiCapAndJoin(pen_);
  // The key is style, width and colour; a cosmetic zero-width pen keeps width 0, which is also
  // what the plain pen is created with.
  const PenKey key{style, pen_.widthF() == 0 && pen_.isCosmetic() ? 0 : width,
                   ColorRef(pen_.color())};
  if (penKey_ == key) return;
  SelectNew(penSlot_, geometric
                          ? writer_->ExtCreatePen(style, width, ColorRef(pen_.color()))
                          : writer_->CreatePen(style, std::get<1>(key), ColorRef(pen_.color())));
  penKey_ = key;
}

void EmfPaintEngine::SelectBrush() {
  if (!HasBrush()) {
    SelectStock(brushSlot_, kStockNullBrush);
    brushKey_.reset();
    return;
  }
  const BrushKey key = ColorRef(BrushColor(brush_));
  if (brushKey_ == key) return;
  SelectNew(brushSlot_, writer_->CreateBrush(BS_SOLID, key));
  brushKey_ = key;
}

void EmfPaintEngine::SelectFont(const QFont& font) {
  EmfFont gdi;
  // Points become pixels at the device's dpi: 12 pt at 96 dpi gives 16 pixels, scaled by the
  // transform. The height is negative.
  const double pixels =
      font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device_.logicalDpiY() / 72.0;
  gdi.height = -std::max(1, ToDevice(pixels * std::sqrt(std::fabs(transform_.determinant()))));
  gdi.weight = font.weight();
  gdi.italic = font.italic();
  gdi.underline = font.underline();
  gdi.strikeOut = font.strikeOut();
  gdi.faceName = font.family();
  // A turned painter turns the text: the direction of the baseline on the device, y upwards.
  const QPointF along = transform_.map(QPointF(1, 0)) - transform_.map(QPointF(0, 0));
  // The baseline angle in tenths of a degree: a painter turned 90 degrees clockwise maps (1, 0) to
  // (0, 1), which gives -900.
  gdi.escapement =
      static_cast<int>(std::lround(std::atan2(-along.y(), along.x()) * 1800 / std::numbers::pi));
  const FontKey key{gdi.height,    gdi.weight,   gdi.italic,    gdi.underline,
                    gdi.strikeOut, gdi.faceName, gdi.escapement};
  if (fontKey_ == key) return;
  SelectNew(fontSlot_, writer_->CreateFont(gdi));
  fontKey_ = key;
}

void EmfPaintEngine::SelectTextColor() {
  // Text takes the pen's colour.
  const std::uint32_t color = ColorRef(pen_.color());
  if (textColor_ != color) {
    writer_->SetTextColor(color);
    textColor_ = color;
  }
}

void EmfPaintEngine::SelectFillMode(std::uint32_t mode) {
  if (fillMode_ != mode) {
    writer_->SetPolyFillMode(mode);
    fillMode_ = mode;
  }
}

void EmfPaintEngine::drawLines(const QLineF* lines, int lineCount) {
  if (!HasPen()) return;
  SelectPen();
  for (int i = 0; i < lineCount; ++i) {
    const QPoint from = Map(lines[i].p1());
    const QPoint to = Map(lines[i].p2());
    writer_->MoveTo(from);
    writer_->LineTo(to);
    writer_->IncludeBounds(Covered(BoxOf({from, to})));
  }
}

void EmfPaintEngine::drawRects(const QRectF* rects, int rectCount) {
  if (!HasPen() && !HasBrush()) return;
  if (!AxisAligned()) {
    // The default implementation turns the rectangles into polygons.
    QPaintEngine::drawRects(rects, rectCount); // as polygons
    return;
  }
  SelectPen();
  SelectBrush();
  for (int i = 0; i < rectCount; ++i) {
    const QRectF r = rects[i].normalized();
    const QPoint topLeft = Map(r.topLeft());
    const QPoint bottomRight = Map(r.bottomRight());
    writer_->Rectangle(topLeft, bottomRight);
    writer_->IncludeBounds(Covered(QRect(topLeft, bottomRight)));
  }
}

void EmfPaintEngine::drawEllipse(const QRectF& rect) {
  if (!HasPen() && !HasBrush()) return;
  if (!AxisAligned()) {
    QPainterPath path;
    path.addEllipse(rect);
    drawPath(path);
    return;
  }
  SelectPen();
  SelectBrush();
  const QRectF r = rect.normalized();
  const QPoint topLeft = Map(r.topLeft());
  const QPoint bottomRight = Map(r.bottomRight());
  writer_->Ellipse(topLeft, bottomRight);
  writer_->IncludeBounds(Covered(QRect(topLeft, bottomRight)));
}

void EmfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) {
  // Fewer than two points draw nothing.
  if (pointCount < 2) return;
  const QVector<QPoint> mapped = Map(points, pointCount);
  // A polyline is only stroked, so it needs a pen and selects no brush.
  if (mode == PolylineMode) {
    if (!HasPen()) return;
    SelectPen();
    writer_->Polyline(mapped);
  } else {
    if (!HasPen() && !HasBrush()) return;
    SelectPen();
    SelectBrush();
    SelectFillMode(mode == WindingMode ? kWinding : kAlternate);
    writer_->Polygon(mapped);
  }
  writer_->IncludeBounds(Covered(BoxOf(mapped)));
}

void EmfPaintEngine::drawPoints(const QPointF* points, int pointCount) {
  if (!HasPen()) return;
  const std::uint32_t color = ColorRef(pen_.color());
  for (int i = 0; i < pointCount; ++i) {
    const QPoint p = Map(points[i]);
    // One pixel per point in the pen colour, whatever the pen width.
    writer_->SetPixel(p, color);
    writer_->IncludeBounds(QRect(p, p));
  }
}

void EmfPaintEngine::drawPath(const QPainterPath& path) {
  const bool stroke = HasPen();
  const bool fill = HasBrush();
  if ((!stroke && !fill) || path.isEmpty()) return;
  SelectPen();
  SelectBrush();
  QVector<QPoint> all;
  writer_->BeginPath();
  QPoint figureStart;
  QPoint last;
  bool open = false;
  // Closes a figure only if it ended where it started, so a path (0,0), (10,0), (0,0) closes while
  // an open polyline stays open.
  const auto closeIfReturned = [&]() {
    if (open && last == figureStart) writer_->CloseFigure();
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    const QPoint p = Map(QPointF(e.x, e.y));
    all.append(p);
    if (e.isMoveTo()) {
      closeIfReturned();
      writer_->MoveTo(p);
      figureStart = last = p;
      open = true;
    } else if (e.isLineTo()) {
      writer_->LineTo(p);
      last = p;
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1);
      const QPainterPath::Element end = path.elementAt(i + 2);
      const QPoint q2 = Map(QPointF(c2.x, c2.y));
      const QPoint q3 = Map(QPointF(end.x, end.y));
      writer_->PolyBezierTo({p, q2, q3});
      all.append(q2);
      all.append(q3);
      last = q3;
      i += 2;
    }
  }
  closeIfReturned();
  writer_->EndPath();
  const QRect covered = Covered(BoxOf(all));
  // The fill mode matters only when the path is filled.
  if (fill) SelectFillMode(path.fillRule() == Qt::WindingFill ? kWinding : kAlternate);
  if (stroke && fill)
    writer_->StrokeAndFillPath(covered);
  else if (fill)
    writer_->FillPath(covered);
  else
    writer_->StrokePath(covered);
  writer_->IncludeBounds(covered);
}

void EmfPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
  const QString text = textItem.text();
  if (text.isEmpty()) return;
  const QFont font = textItem.font();
  SelectFont(font);
  SelectTextColor();
  const QFontMetricsF metrics(font, &device_);
  QVector<int> advances;
  advances.reserve(text.size());
  double position = 0;
  int placed = 0;
  // Advances come from rounding the running position, so errors do not add up: three advances of
  // 3.4 give positions 3, 7 and 10, and so advances 3, 4 and 3.
  for (QChar c : text) {
    position += metrics.horizontalAdvance(c);
    const int next = ToDevice(position);
    advances.append(next - placed);
    placed = next;
  }
  const QPoint reference = Map(p);
  // The covered box runs from the ascent above the baseline down by the line height, mapped
  // through the transform.
  const QRect covered =
      transform_.mapRect(QRectF(p.x(), p.y() - metrics.ascent(), position, metrics.height()))
          .toAlignedRect();
  writer_->TextOut(reference, text, advances, covered);
  writer_->IncludeBounds(covered);
}

void EmfPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                               Qt::ImageConversionFlags /*flags*/) {
  // Only the source rectangle is copied, then stretched onto the transformed destination's
  // bounding box; the conversion flags are ignored.
  const QImage part = image.copy(sr.toAlignedRect());
  const QRect destination = transform_.mapRect(r).toAlignedRect();
  writer_->StretchImage(destination, part);
  writer_->IncludeBounds(destination);
}

void EmfPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) {
  drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

} // namespace plexwarp
