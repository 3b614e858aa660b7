/*
 * Registers the shared axes keys with the base in this order: the axes pen, VisPointColor, then
 * the size keys. AxesTextKeys only returns the two text switches, so each subclass must declare
 * them itself.
 */
#include "options/axes_plot_options.h"

#include "options/option_colors.h"
#include "options/option_key.h"

namespace plexwarp {

AxesPlotOptions::AxesPlotOptions(const QString& section, OptionKey::Use visPointUse,
                                 const QColor& visPointFallback, QObject* parent)
    : PlotOptions(section, IntRange{1, 99}, parent) {
  Declare(PenKeys("Axes", axes_, {kOptionBlack, 1, Qt::SolidLine}, kAxesWidthRange));
  Declare({OptionKey::Color("VisPointColor", visPointColor_, visPointFallback, visPointUse)});
  Declare(SizeKeys(true));
}

std::vector<OptionKey> AxesPlotOptions::AxesTextKeys() {
  return {OptionKey::Bool("TickValues", tickValues_, true),
          OptionKey::Bool("AxisTitles", axisTitles_, true)};
}

} // namespace plexwarp
