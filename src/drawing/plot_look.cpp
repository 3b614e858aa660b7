/*
 * Copies an options object's values into the plain look structs and pen that the drawing code
 * takes, turning Qt colours into integer TColor values with ToTColor and pen styles into their
 * ordinals with PenStyleToInt.
 */
#include "drawing/plot_look.h"

#include "drawing/pen_styles.h"
#include "options/axes_plot_options.h"
#include "options/pen.h"
#include "options/plot_options.h"
#include "options/settings_store.h"

namespace plexwarp {

MarkerLook MarkerLookOf(const PlotOptions& options) {
  MarkerLook look;
  look.PointColor = ToTColor(options.PointColor());
  look.radius = options.radius();
  look.PointFill = options.PointFill();
  look.LabelPoints = options.LabelPoints();
  look.LabelSize = options.LabelSize();
  return look;
}

// The titles, xTitle and yTitle, stay empty here, so no axis title is written unless the caller
// fills them in.
AxesLook AxesLookOf(const AxesPlotOptions& options) {
  AxesLook look;
  look.AxesColor = ToTColor(options.Axes().color);
  look.AxesWidth = options.Axes().width;
  look.AxesStyleOrdinal = PenStyleToInt(options.Axes().style);
  look.BackgroundColor = ToTColor(options.BackgroundColor());
  look.radius = options.radius();
  look.TickValues = options.TickValues();
  look.AxisTitles = options.AxisTitles();
  return look;
}

// Goes through the same colour and style conversions as AxesLookOf before PlotPen builds the pen.
QPen PlotPenOf(const Pen& pen) {
  return PlotPen(ToTColor(pen.color), pen.width, PenStyleToInt(pen.style));
}

} // namespace plexwarp
