#pragma once
// What every plot window offers to the code that renders it: one plot procedure that paints
// the window, a picture file, the clipboard and the printer alike.
#include <QPainter>
#include <functional>
#include <utility>

namespace plexwarp {

class PlotPainter {
public:
  virtual ~PlotPainter() = default;
  // Fills the area (0, 0, width, height) of the painter's device. onScreen is true only when
  // painting the window itself and enables the interactive marks. A drawing keeps its scale
  // and extent in the plot, hence not const.
  virtual void PlotProc(QPainter& painter, int width, int height, bool onScreen) = 0;
};

// A plot procedure given as a function (small plots and tests).
class FunctionPlot : public PlotPainter {
public:
  using Proc = std::function<void(QPainter&, int, int, bool)>;
  explicit FunctionPlot(Proc proc) : proc_(std::move(proc)) {}
  void PlotProc(QPainter& painter, int width, int height, bool onScreen) override {
    proc_(painter, width, height, onScreen);
  }

private:
  Proc proc_;
};

} // namespace plexwarp
