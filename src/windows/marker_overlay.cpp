/*
 * Shows a still picture of the plot with a marker over it during a drag. Begin stores the pixmap,
 * sizes the overlay to its parent and repaints it whole. MoveMarker repaints only the union of the
 * old and new marker bounds. paintEvent copies just the dirty part of the pixmap and draws the
 * marker, and End hides the overlay and drops the pixmap.
 */
#include "windows/marker_overlay.h"

#include <QPaintEvent>
#include <QPainter>

namespace plexwarp {

MarkerOverlay::MarkerOverlay(QWidget* plotArea) : QWidget(plotArea) {
  setObjectName(QStringLiteral("VisMarkerOverlay"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The picture covers every pixel: nothing below needs painting while the overlay shows.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

void MarkerOverlay::Begin(const QPixmap& plot, const VisMarkLook& look, QPoint marker) {
  plot_ = plot;
  look_ = look;
  marker_ = marker;
  // The size is taken from the parent at each Begin, not kept in step with later resizes.
  setGeometry(parentWidget()->rect());
  raise();
  show();
  lastDirty_ = rect();
  update();
}

void MarkerOverlay::MoveMarker(QPoint marker) {
  if (marker == marker_) return;
  // The union covers both the spot the marker leaves and the spot it enters.
  lastDirty_ = VisMarkerBounds(look_, marker_) | VisMarkerBounds(look_, marker);
  marker_ = marker;
  update(lastDirty_);
}

void MarkerOverlay::End() {
  hide();
  plot_ = QPixmap();
}

void MarkerOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  // The pixmap is in device pixels: with a ratio of 2, a dirty rectangle at (10,10) of 5×5 reads
  // the source at (20,20), 10×10.
  painter.drawPixmap(QRectF(dirty), plot_,
                     QRectF(QPointF(dirty.topLeft()) * plot_.devicePixelRatio(),
                            QSizeF(dirty.size()) * plot_.devicePixelRatio()));
  painter.setRenderHint(QPainter::Antialiasing);
  DrawVisMarker(painter, look_, marker_);
}

} // namespace plexwarp
