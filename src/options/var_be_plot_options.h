/*
 * Exposes the option values of the variance against bending energy plot as getters and setters.
 * Each setter hands its value to Set, with pens first passed through ValidPen against
 * kAxesWidthRange and the margin clamped to kMarginRange, so the fields stay inside those ranges.
 */
#pragma once
// The options of the log variance against log bending energy plot.
#include <QColor>
#include <QString>
#include <vector>

#include "options/axes_plot_options.h"
#include "options/pen.h"

namespace plexwarp {

class VarBEPlotOptions : public AxesPlotOptions {
  Q_OBJECT
public:
  explicit VarBEPlotOptions(const QString& section, QObject* parent = nullptr);

  bool ShowUniform() const { return showUniform_; }
  bool RefLineShow() const { return refLineShow_; }
  const Pen& RefLine() const { return refLine_; }
  bool RegrLineShow() const { return regrLineShow_; }
  const Pen& RegrLine() const { return regrLine_; }
  int BExMargin() const { return bexMargin_; }

  void setShowUniform(bool value) { Set(showUniform_, value); }
  void setRefLineShow(bool value) { Set(refLineShow_, value); }
  void setRefLine(const Pen& value) { Set(refLine_, ValidPen(value, kAxesWidthRange)); }
  void setRegrLineShow(bool value) { Set(regrLineShow_, value); }
  void setRegrLine(const Pen& value) { Set(regrLine_, ValidPen(value, kAxesWidthRange)); }
  void setBExMargin(int value) { Set(bexMargin_, kMarginRange.Clamp(value)); }

private:
  bool showUniform_ = false;
  bool refLineShow_ = false;
  Pen refLine_;
  bool regrLineShow_ = false;
  Pen regrLine_;
  // This matches the default of 45 that the constructor declares for BExMargin.
  int bexMargin_ = 45;
};

} // namespace plexwarp
