#include "options/ordination_plot_options.h"

#include "options/option_colors.h"
#include "options/option_key.h"

namespace plexwarp {

OrdinationPlotOptions::OrdinationPlotOptions(const QString& section, QObject* parent)
    : AxesPlotOptions(section, OptionKey::Use::Stored, kOptionRed, parent) {
  Declare(AxesTextKeys());
  Reload();
}

} // namespace plexwarp
