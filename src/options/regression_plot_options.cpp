/*
 * Adds the fitted-line pen, whose width is limited to the axes range, after the ordination keys,
 * and reads the whole table again.
 */
#include "options/regression_plot_options.h"

#include "options/option_colors.h"
#include "options/option_key.h"

namespace plexwarp {

RegressionPlotOptions::RegressionPlotOptions(const QString& section, QObject* parent)
    : OrdinationPlotOptions(section, parent) {
  Declare(PenKeys("FitLine", fitLine_, {kOptionBlack, 1, Qt::SolidLine}, kAxesWidthRange));
  Reload();
}

} // namespace plexwarp
