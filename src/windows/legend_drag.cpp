/*
 * Filters the plot area's mouse events to move its legend. A press on the legend box records the
 * start box and the grip offset. Each move builds the moved box, turns it into a place and writes
 * it through place_. A release ends the drag, and a double click clears the place. Events the
 * filter answers true to never reach the area.
 */
#include "windows/legend_drag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "drawing/group_legend.h"

namespace plexwarp {

LegendDrag::LegendDrag(QWidget* area, std::function<QRect()> box,
                       std::function<std::optional<QPointF>&()> place)
    : QObject(area), area_(area), box_(std::move(box)), place_(std::move(place)) {
  // The filter is a child of the area, so it lives as long as the area does.
  area_->installEventFilter(this);
}

bool LegendDrag::OnLegend(const QMouseEvent& mouse) const {
  const QRect box = box_();
  // An empty box means the last drawing had no legend, so no press can pick it up.
  return mouse.button() == Qt::LeftButton && !box.isEmpty() &&
         box.contains(mouse.position().toPoint());
}

bool LegendDrag::eventFilter(QObject* watched, QEvent* event) {
  if (watched != area_) return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!OnLegend(*mouse)) return false;
    const QRect box = box_();
    dragging_ = true;
    start_ = box;
    grip_ = mouse->position().toPoint() - box.topLeft();
    area_->setCursor(Qt::ClosedHandCursor);
    return true;
  }
  case QEvent::MouseMove: {
    if (!dragging_) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The box keeps its start size; its top-left corner stays at the grip offset from the mouse.
    const QRect moved(mouse->position().toPoint() - grip_, start_.size());
    // The place is turned into a box by LegendAtPlace and back into a place before it is stored,
    // so the stored place is the one the box is drawn from.
    place_() = LegendPlaceOf(LegendAtPlace(moved.size(),
                                           LegendPlaceOf(moved, area_->width(), area_->height()),
                                           area_->width(), area_->height()),
                             area_->width(), area_->height());
    area_->update();
    return true;
  }
  case QEvent::MouseButtonRelease: {
    if (!dragging_) return false;
    dragging_ = false;
    area_->unsetCursor();
    // Any release ends the drag, but only a left-button release is consumed.
    return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
  }
  case QEvent::MouseButtonDblClick: {
    if (!OnLegend(*static_cast<QMouseEvent*>(event))) return false;
    place_().reset();
    area_->update();
    return true;
  }
  default:
    return false;
  }
}

} // namespace plexwarp
