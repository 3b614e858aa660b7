#pragma once
// Moving a plot's legend with the mouse: a press of the left button on the legend picks it up,
// the mouse carries it, the release puts it down; a double click on it gives its place back to
// the plot. The plot keeps the place as a fraction of its paint area (group_legend.h), so that a
// saved picture of another size has the legend where the window shows it.
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <functional>
#include <optional>

class QMouseEvent;
class QWidget;

namespace plexwarp {

class LegendDrag : public QObject {
  Q_OBJECT
public:
  // box: where the last drawing put the legend (empty: none); place: the plot's legend place,
  // written while the legend moves and cleared by a double click. Installs itself as an event
  // filter of area, ahead of the filters installed before it.
  LegendDrag(QWidget* area, std::function<QRect()> box,
             std::function<std::optional<QPointF>&()> place);

  bool dragging() const { return dragging_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // A press of the left button on the legend of the last drawing.
  bool OnLegend(const QMouseEvent& mouse) const;

  QWidget* area_;
  std::function<QRect()> box_;
  std::function<std::optional<QPointF>&()> place_;
  bool dragging_ = false;
  QPoint grip_; // the press's offset from the legend's top-left corner
  QRect start_;
};

} // namespace plexwarp
