#pragma once
// The options the consensus plot and the deformation grids share: the pens of curves and links.
#include <QColor>
#include <QString>
#include <vector>

#include "options/int_range.h"
#include "options/pen.h"
#include "options/plot_options.h"

namespace plexwarp {

class LinePlotOptions : public PlotOptions {
  Q_OBJECT
public:
  const Pen& Curve() const { return curve_; }
  const Pen& Links() const { return links_; }

  void setCurve(const Pen& value) { Set(curve_, ValidPen(value, kLineWidthRange)); }
  void setLinks(const Pen& value) { Set(links_, ValidPen(value, kLineWidthRange)); }

  static constexpr IntRange kLineWidthRange{1, 5};

protected:
  // The base keys, then the pens Curve and Links.
  LinePlotOptions(const QString& section, IntRange radiusRange, QObject* parent);

private:
  Pen curve_;
  Pen links_;
};

} // namespace plexwarp
