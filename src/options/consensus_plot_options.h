/*
 * Extends the line-plot options with the arrow pen, the largest arrow proportion, and the color
 * and radius of the unslid reference. Each setter checks its value before passing it to Set, using
 * the ranges below as bounds.
 */
#pragma once
// The options of the consensus plot.
#include <QColor>
#include <QString>
#include <vector>

#include "options/line_plot_options.h"
#include "options/pen.h"

namespace plexwarp {

class ConsensusPlotOptions : public LinePlotOptions {
  Q_OBJECT
public:
  explicit ConsensusPlotOptions(const QString& section, QObject* parent = nullptr);

  const Pen& Arrow() const { return arrow_; }
  double MaxArrowProp() const { return maxArrowProp_; }
  QColor unslidRefColor() const { return unslidRefColor_; }
  int unslidRefRadius() const { return unslidRefRadius_; }

  void setArrow(const Pen& value) { Set(arrow_, ValidPen(value, kArrowWidthRange)); }
  void setMaxArrowProp(double value);
  void setUnslidRefColor(const QColor& value) { Set(unslidRefColor_, value); }
  // The radius is clamped rather than rejected, so 150 is stored as 99 and -3 as 0.
  void setUnslidRefRadius(int value) { Set(unslidRefRadius_, kUnslidRadiusRange.Clamp(value)); }

  static constexpr IntRange kArrowWidthRange{0, 9};
  static constexpr IntRange kUnslidRadiusRange{0, 99};
  static constexpr double kMaxArrowPropDefault = 30;

private:
  Pen arrow_;
  double maxArrowProp_ = kMaxArrowPropDefault;
  QColor unslidRefColor_;
  int unslidRefRadius_ = 1;
};

} // namespace plexwarp
