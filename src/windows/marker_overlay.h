#pragma once
// The rubber band of a dragged point marker: while the user drags, this child covers the plot
// area with a picture of the plot taken at the press and paints only the rectangles that the
// marker leaves and enters, so a mouse move never runs the plot procedure.
#include <QPixmap>
#include <QWidget>

#include "windows/vis_marks.h"

namespace plexwarp {

class MarkerOverlay : public QWidget {
  Q_OBJECT
public:
  // Hidden until Begin; mouse events pass through to the plot area below.
  explicit MarkerOverlay(QWidget* plotArea);

  // Covers the plot area with the picture (the plot without its marker) and draws the marker.
  void Begin(const QPixmap& plot, const VisMarkLook& look, QPoint marker);
  // Moves the marker: repaints the old and the new marker rectangles only.
  void MoveMarker(QPoint marker);
  // Hides the overlay; the plot area's next paint shows the plot again.
  void End();

  bool active() const { return isVisible(); }
  QPoint marker() const { return marker_; }
  // The rectangle the last move asked to repaint: the old and the new marker only.
  const QRect& lastDirty() const { return lastDirty_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap plot_;
  VisMarkLook look_;
  QPoint marker_;
  QRect lastDirty_;
};

} // namespace plexwarp
