#pragma once
// The options of the partial and relative warp ordination plots.
#include <QColor>
#include <QString>
#include <vector>

#include "options/axes_plot_options.h"
#include "options/pen.h"

namespace plexwarp {

class OrdinationPlotOptions : public AxesPlotOptions {
  Q_OBJECT
public:
  explicit OrdinationPlotOptions(const QString& section, QObject* parent = nullptr);
};

} // namespace plexwarp
