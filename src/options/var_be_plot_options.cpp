#include "options/var_be_plot_options.h"

#include "options/option_colors.h"
#include "options/option_key.h"

namespace plexwarp {

VarBEPlotOptions::VarBEPlotOptions(const QString& section, QObject* parent)
    : AxesPlotOptions(section, OptionKey::Use::RunTime, kOptionBlack, parent) {
  using Use = OptionKey::Use;
  // Only the widths of the two lines are stored: the plot's option dialog sets the rest for the
  // run (a key that a settings file has all the same is taken). The reference line is dashed
  // grey and the regression line solid red, so that the two differ at a glance.
  Declare(PenKeys("RefLine", refLine_, {kOptionGrey, 1, Qt::DashLine}, kAxesWidthRange,
                  {Use::ReadOnly, Use::Stored, Use::ReadOnly}));
  Declare(PenKeys("RegrLine", regrLine_, {kOptionRed, 1, Qt::SolidLine}, kAxesWidthRange,
                  {Use::ReadOnly, Use::Stored, Use::ReadOnly}));
  Declare({OptionKey::Int("BExMargin", bexMargin_, 45, kMarginRange),
           OptionKey::Bool("ShowUniform", showUniform_, false, Use::RunTime),
           OptionKey::Bool("RefLineShow", refLineShow_, false, Use::RunTime),
           OptionKey::Bool("RegrLineShow", regrLineShow_, false, Use::RunTime)});
  Declare(AxesTextKeys());
  Reload();
}

} // namespace plexwarp
