#pragma once
// The options the ordination plots and the variance plot share: the pen of the axes.
#include <QColor>
#include <QString>
#include <vector>

#include "options/int_range.h"
#include "options/option_key.h"
#include "options/pen.h"
#include "options/plot_options.h"

namespace plexwarp {

class AxesPlotOptions : public PlotOptions {
  Q_OBJECT
public:
  const Pen& Axes() const { return axes_; }
  QColor VisPointColor() const { return visPointColor_; }
  // The values beside the ticks and the titles of the axes (keys "TickValues" and "AxisTitles",
  // both on where the settings have no such key).
  bool TickValues() const { return tickValues_; }
  bool AxisTitles() const { return axisTitles_; }

  void setAxes(const Pen& value) { Set(axes_, ValidPen(value, kAxesWidthRange)); }
  void setVisPointColor(const QColor& value) { Set(visPointColor_, value); }
  void setTickValues(bool value) { Set(tickValues_, value); }
  void setAxisTitles(bool value) { Set(axisTitles_, value); }

  static constexpr IntRange kAxesWidthRange{1, 9};

protected:
  // The base keys, the pen Axes, VisPointColor (stored or not, as the class wants), SizeStyle
  // and SizeColor.
  AxesPlotOptions(const QString& section, OptionKey::Use visPointUse,
                  const QColor& visPointFallback, QObject* parent);
  // TickValues and AxisTitles, which follow every key of the class.
  std::vector<OptionKey> AxesTextKeys();

private:
  Pen axes_;
  QColor visPointColor_;
  bool tickValues_ = true;
  bool axisTitles_ = true;
};

} // namespace plexwarp
