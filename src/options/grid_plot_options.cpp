/*
 * Builds the grid window options on top of the line plot keys. It adds the grid pen, the line
 * counts, the square and vector switches, the arrow proportion and the sequence delay, then reads
 * every declared key from the settings.
 */
#include "options/grid_plot_options.h"

#include "options/option_colors.h"
#include "options/option_key.h"

namespace plexwarp {

GridPlotOptions::GridPlotOptions(const QString& section, QObject* parent)
    : LinePlotOptions(section, IntRange{1, 20}, parent) {
  Declare(PenKeys("Grid", grid_, {kOptionGreen, 1, Qt::DotLine}, kLineWidthRange));
  Declare({OptionKey::Int("nX", nX_, 15, kGridLinesRange),
           OptionKey::Int("nY", nY_, 15, kGridLinesRange),
           OptionKey::Bool("Square", squareGrid_, true),
           OptionKey::Bool("Vectors", vectors_, false),
           OptionKey::Percent("MaxArrowPropX100", maxArrowProp_, kMaxArrowPropDefault),
           OptionKey::Int("SeqDelay", seqDelay_, 500, kSeqDelayRange)});
  // Reload runs once here, after the last Declare, so the base fields and these fields are all
  // filled from the same complete table.
  Reload();
}

void GridPlotOptions::setMaxArrowProp(double value) {
  // Unlike the clamping setters, an out-of-range proportion is not clamped: NaN, a negative value
  // or anything above 1e6 becomes 0.03.
  Set(maxArrowProp_, ValidArrowProp(value) ? value : kMaxArrowPropDefault);
}

} // namespace plexwarp
