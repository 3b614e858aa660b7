#pragma once
// The paint box of a plot window.
#include <QWidget>

#include "drawing/plot_painter.h"

namespace plexwarp {

// The paint box: paints through the window's plot procedure; a right-button release asks for
// the options.
class PlotArea : public QWidget {
  Q_OBJECT
public:
  PlotArea(PlotPainter& plot, bool onScreenFlag, QWidget* parent);

signals:
  void optionsRequested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  PlotPainter& plot_;
  bool onScreenFlag_;
};

} // namespace plexwarp
