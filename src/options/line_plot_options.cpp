/*
 * Adds the dotted Curve and Links pens, with widths of 1 to 5, after the base keys; the most
 * derived constructor then calls Reload.
 */
#include "options/line_plot_options.h"

#include "options/option_colors.h"
#include "options/option_key.h"

namespace plexwarp {

LinePlotOptions::LinePlotOptions(const QString& section, IntRange radiusRange, QObject* parent)
    : PlotOptions(section, radiusRange, parent) {
  Declare(PenKeys("Curve", curve_, {kOptionRed, 1, Qt::DotLine}, kLineWidthRange));
  Declare(PenKeys("Links", links_, {kOptionBlack, 1, Qt::DotLine}, kLineWidthRange));
}

} // namespace plexwarp
