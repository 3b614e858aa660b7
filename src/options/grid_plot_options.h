/*
 * Declares the grid window options: getters, and setters that go through Set so that only a real
 * change emits changed. The setters clamp nX and nY to 2..20 and the delay to 10..65535, and check
 * the grid pen and the arrow proportion. The scalar fields start at the defaults the key table
 * gives them.
 */
#pragma once
// The options of the deformation grid windows.
#include <QColor>
#include <QString>
#include <vector>

#include "options/line_plot_options.h"
#include "options/pen.h"

namespace plexwarp {

class GridPlotOptions : public LinePlotOptions {
  Q_OBJECT
public:
  explicit GridPlotOptions(const QString& section, QObject* parent = nullptr);

  const Pen& Grid() const { return grid_; }
  int nX() const { return nX_; }
  int nY() const { return nY_; }
  bool SquareGrid() const { return squareGrid_; }
  bool Vectors() const { return vectors_; }
  double MaxArrowProp() const { return maxArrowProp_; }
  int SeqDelay() const { return seqDelay_; }

  void setGrid(const Pen& value) { Set(grid_, ValidPen(value, kLineWidthRange)); }
  void setNX(int value) { Set(nX_, kGridLinesRange.Clamp(value)); }
  void setNY(int value) { Set(nY_, kGridLinesRange.Clamp(value)); }
  void setSquareGrid(bool value) { Set(squareGrid_, value); }
  void setVectors(bool value) { Set(vectors_, value); }
  void setMaxArrowProp(double value);
  void setSeqDelay(int value) { Set(seqDelay_, kSeqDelayRange.Clamp(value)); }

  static constexpr IntRange kGridLinesRange{2, 20};
  // Milliseconds between the frames of a sequence: never a timer without pause.
  static constexpr IntRange kSeqDelayRange{10, 65535};
  // This is the key's default, and also what setMaxArrowProp stores for any value that
  // ValidArrowProp refuses.
  static constexpr double kMaxArrowPropDefault = 0.03;

private:
  Pen grid_;
  int nX_ = 15, nY_ = 15;
  bool squareGrid_ = true;
  bool vectors_ = false;
  double maxArrowProp_ = kMaxArrowPropDefault;
  int seqDelay_ = 500;
};

} // namespace plexwarp
