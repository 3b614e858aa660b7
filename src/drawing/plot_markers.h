#pragma once
// Point markers and their labels, as every scatter plot draws them.
#include <QPainter>
#include <QString>
#include <optional>

#include "drawing/plot_color.h"

namespace plexwarp {

// The option values of the points.
struct MarkerLook {
  TColor PointColor = 0;
  int radius = 3;
  bool PointFill = false;
  bool LabelPoints = false;
  int LabelSize = 10; // font points
};

// A circle of radius r around the centre, pen 1 pixel solid in penColor, filled with fill when
// given, else unfilled. Nothing for r <= 0.
void DrawCircle(QPainter& painter, QPoint centre, int r, TColor penColor,
                std::optional<TColor> fill);

// The marker of a point: a circle of the look's radius in PointColor, filled when PointFill.
void DrawPointMarker(QPainter& painter, const MarkerLook& look, QPoint centre);

// Where a point's label has its top-left corner: (px + r, py - 2r), r the radius (0 when
// negative).
QPoint LabelTopLeft(const MarkerLook& look, QPoint centre);

// Writes text with its top-left corner at LabelTopLeft, transparent background, in the
// painter's font at LabelSize points. Callers check LabelPoints.
void DrawPointLabel(QPainter& painter, const MarkerLook& look, QPoint centre, const QString& text,
                    TColor textColor = 0);

} // namespace plexwarp
