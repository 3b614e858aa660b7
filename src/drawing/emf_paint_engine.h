#pragma once
// The paint engine behind EmfPaintDevice: turns the painter's state and primitives into
// metafile records. Pens, brushes and fonts become GDI objects created when a drawing first
// needs them and deleted when replaced; coordinates pass through the painter's transform and
// are rounded to device pixels.
#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

#include "drawing/emf_writer.h"

namespace plexwarp {

class EmfPaintDevice;

class EmfPaintEngine : public QPaintEngine {
public:
  explicit EmfPaintEngine(EmfPaintDevice& device);
  ~EmfPaintEngine() override;

  bool begin(QPaintDevice* device) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;

  using QPaintEngine::drawEllipse;
  using QPaintEngine::drawLines;
  using QPaintEngine::drawPoints;
  using QPaintEngine::drawPolygon;
  using QPaintEngine::drawRects;
  void drawLines(const QLineF* lines, int lineCount) override;
  void drawRects(const QRectF* rects, int rectCount) override;
  void drawEllipse(const QRectF& rect) override;
  void drawPath(const QPainterPath& path) override;
  void drawPoints(const QPointF* points, int pointCount) override;
  void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
  void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                 Qt::ImageConversionFlags flags) override;
  Type type() const override { return QPaintEngine::User; }

private:
  // GDI pen: style bits, width, colour; identical keys share one object.
  using PenKey = std::tuple<std::uint32_t, int, std::uint32_t>;
  using BrushKey = std::uint32_t;
  using FontKey = std::tuple<int, int, bool, bool, bool, QString, int>;

  QPoint Map(const QPointF& p) const;
  QVector<QPoint> Map(const QPointF* points, int count) const;
  bool AxisAligned() const;
  bool HasPen() const;
  bool HasBrush() const;
  int PenWidthPixels() const;
  // The device area a drawing covers: the points' box widened by half the pen.
  QRect Covered(const QRect& box) const;

  // One object of the device context (pen, brush or font): the one of ours selected in it.
  struct ObjectSlot {
    std::uint32_t handle = 0; // 0: none of ours
    bool stockSelected = false;
  };
  // Selects a new object, then deletes the one it replaces.
  void SelectNew(ObjectSlot& slot, std::uint32_t handle);
  void SelectStock(ObjectSlot& slot, std::uint32_t stock);
  // Before a SaveDC: only stock objects selected, so that a RestoreDC never brings back one of
  // ours that was deleted in between.
  void ReleaseObjects();
  // After a RestoreDC: the stock objects are selected again; ours are deleted, caches cleared.
  void ForgetObjects();
  void CombineClip(Qt::ClipOperation operation, const QRectF& deviceRect);
  // Brings the metafile's clipping in line with the painter's.
  void WriteClip();
  void SelectPen();
  void SelectBrush();
  void SelectFont(const QFont& font);
  void SelectTextColor();
  void SelectFillMode(std::uint32_t mode);

  EmfPaintDevice& device_;
  std::unique_ptr<EmfWriter> writer_;
  QPen pen_;
  QBrush brush_;
  QTransform transform_;

  ObjectSlot penSlot_, brushSlot_, fontSlot_;
  std::optional<PenKey> penKey_; // empty: a stock pen or nothing selected yet
  std::optional<BrushKey> brushKey_;
  std::optional<FontKey> fontKey_;
  std::optional<std::uint32_t> textColor_;
  std::optional<std::uint32_t> fillMode_;
  std::optional<QRect> clip_; // the painter's clip rectangle in device pixels
  bool clipEnabled_ = false;
  std::optional<QRect> writtenClip_; // the clip in force in the metafile
};

} // namespace plexwarp
