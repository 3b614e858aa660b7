#include "windows/plot_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <exception>

namespace plexwarp {

PlotArea::PlotArea(PlotPainter& plot, bool onScreenFlag, QWidget* parent)
    : QWidget(parent), plot_(plot), onScreenFlag_(onScreenFlag) {
  setToolTip(QStringLiteral("Right click for options"));
  setAutoFillBackground(true);
}

void PlotArea::paintEvent(QPaintEvent*) {
  // The widget's painter works in device pixels behind the scenes, so lines and text stay sharp
  // at any device pixel ratio.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  try {
    plot_.PlotProc(painter, width(), height(), onScreenFlag_);
  } catch (const std::exception&) {
    // A paint never opens a dialog; the plot procedures draw their own notices.
  }
}

void PlotArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) emit optionsRequested();
  QWidget::mouseReleaseEvent(event);
}

} // namespace plexwarp
