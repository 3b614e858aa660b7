#pragma once
// The marks of point picking that only the screen shows: the marker of the current point, the
// frames of a sequence joined by arrows, and the path of a sequence between two means.
#include <QPainter>
#include <vector>

#include "core/coords.h"
#include "drawing/plot_markers.h"
#include "drawing/plot_scale.h"

namespace plexwarp {

struct VisMarkLook {
  TColor color = 0;    // VisPointColor
  int radius = 5;      // of the marker and of each frame's circle
  int penWidth = 1;    // of the marker
  double maxHead = 15; // of the arrows between frames, in pixels
  MarkerLook labels;   // the options' point radius and label size place the frame numbers
};

// An unfilled circle of the look's radius and pen width around centre.
void DrawVisMarker(QPainter& painter, const VisMarkLook& look, QPoint centre);

// The rectangle that DrawVisMarker paints in, with a pixel to spare for antialiasing.
QRect VisMarkerBounds(const VisMarkLook& look, QPoint centre);

// For frame k = 1..F: an arrow from frame k - 1 (for k > 1), a circle around frame k and the
// label k. Frames that cannot be placed are left out, and so are arrows to or from them.
void DrawVisSequence(QPainter& painter, const PlotScale& scale, const VisMarkLook& look,
                     const std::vector<Tcoords>& frames);

// A sequence of many frames along a path (the sequence between two means): one line through the
// frames, on a light halo, with a circle and the frame's number at each end (1 and F); the
// frames between are not marked one by one, which would merge into a band.
void DrawVisPath(QPainter& painter, const PlotScale& scale, const VisMarkLook& look,
                 const std::vector<Tcoords>& frames);

} // namespace plexwarp
