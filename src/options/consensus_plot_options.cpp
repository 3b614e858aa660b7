/*
 * The constructor declares the arrow pen and the proportion, color and radius keys after the
 * line-plot keys, and calls Reload only once all of them are declared.
 */
#include "options/consensus_plot_options.h"

#include "options/option_colors.h"
#include "options/option_key.h"

namespace plexwarp {

ConsensusPlotOptions::ConsensusPlotOptions(const QString& section, QObject* parent)
    : LinePlotOptions(section, IntRange{0, 99}, parent) {
  Declare(PenKeys("Arrow", arrow_, {kOptionGreen, 1, Qt::DashLine}, kArrowWidthRange));
  Declare({OptionKey::Percent("MaxArrowPropX100", maxArrowProp_, kMaxArrowPropDefault),
           OptionKey::Color("UnslidRefColor", unslidRefColor_, kOptionGreen),
           OptionKey::Int("UnslidRefRadiusWidth", unslidRefRadius_, 1, kUnslidRadiusRange)});
  Reload();
}

void ConsensusPlotOptions::setMaxArrowProp(double value) {
  // A rejected proportion is replaced by the default of 30, not by the nearest valid value.
  Set(maxArrowProp_, ValidArrowProp(value) ? value : kMaxArrowPropDefault);
}

} // namespace plexwarp
