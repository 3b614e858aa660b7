/*
 * Copies option values into the plain look structs that the drawing code takes, converting colours
 * to packed TColor and the axes pen style to its 0..4 number. StoreScale copies a drawn scale's
 * limits, ranges and factors back into the options object.
 */
#include "plots/plot_look.h"

#include "app/plot_options.h"
#include "app/settings.h"

namespace plexwarp {

MarkerLook MarkerLookOf(const TOptions& options) {
  MarkerLook look;
  look.PointColor = ToTColor(options.PointColor());
  look.radius = options.radius();
  look.PointFill = options.PointFill();
  look.LabelPoints = options.LabelPoints();
  look.LabelSize = options.LabelSize();
  return look;
}

AxesLook AxesLookOf(const TOptionsAxes& options) {
  AxesLook look;
  look.AxesColor = ToTColor(options.AxesColor());
  look.AxesWidth = options.AxesWidth();
  // Any style outside the five stored ones becomes 0, solid.
  look.AxesStyleOrdinal = PenStyleToInt(options.AxesStyle());
  look.BackgroundColor = ToTColor(options.BackgroundColor());
  look.radius = options.radius();
  look.TickValues = options.TickValues();
  look.AxisTitles = options.AxisTitles();
  return look;
}

void StoreScale(const PlotScale& scale, TOptions& options) {
  options.min_x = scale.min_x;
  options.min_y = scale.min_y;
  options.max_x = scale.max_x;
  options.max_y = scale.max_y;
  options.range_x = scale.range_x;
  options.range_y = scale.range_y;
  options.FactX = scale.FactX;
  options.FactY = scale.FactY;
}

} // namespace plexwarp
