/*
 * Adds the axis text keys and the four group and label switches to the axes plot keys, with red
 * given to the axes base. It then reads the table; RegressionPlotOptions reloads again after
 * adding its own pen.
 */
#include "options/ordination_plot_options.h"

#include "options/option_colors.h"
#include "options/option_key.h"

namespace plexwarp {

OrdinationPlotOptions::OrdinationPlotOptions(const QString& section, QObject* parent)
    : AxesPlotOptions(section, OptionKey::Use::Stored, kOptionRed, parent) {
  Declare(AxesTextKeys());
  Declare({OptionKey::Bool("GroupHulls", groupHulls_, false),
           OptionKey::Bool("GroupEllipses", groupEllipses_, true),
           OptionKey::Bool("GroupMeans", groupMeans_, true),
           OptionKey::Bool("IdentifierLabels", identifierLabels_, false)});
  Reload();
}

} // namespace plexwarp
