#pragma once
// Small hand-made analysis results for the plot window tests, and pixel checks on rendered
// plots.
#include <QImage>
#include <cstdlib>
#include <memory>
#include <vector>

#include "analysis/analysis_state.h"
#include "drawing/plot_color.h"

namespace plexwarp::test {

inline std::unique_ptr<TSpecimen> Configuration(const std::vector<Tcoords>& points) {
  auto specimen = std::make_unique<TSpecimen>(static_cast<int>(points.size()), 2);
  for (size_t i = 0; i < points.size(); ++i)
    specimen->PutXY(static_cast<int>(i) + 1, points[i]);
  return specimen;
}

inline std::unique_ptr<TdataList> Specimens(const std::vector<std::vector<Tcoords>>& specimens) {
  auto list = std::make_unique<TdataList>();
  for (const auto& points : specimens)
    list->Add(Configuration(points));
  return list;
}

inline std::unique_ptr<Tmatrix> LinkTable(const std::vector<std::pair<int, int>>& links) {
  auto table = std::make_unique<Tmatrix>("", Tkind::Rectangular, static_cast<int>(links.size()), 2);
  for (size_t k = 0; k < links.size(); ++k) {
    table->Putij(static_cast<int>(k) + 1, 1, links[k].first);
    table->Putij(static_cast<int>(k) + 1, 2, links[k].second);
  }
  return table;
}

inline bool Is(const QImage& image, QPoint p, TColor color) {
  return image.pixel(p) == ToQColor(color).rgb();
}

// Whether a pixel of the colour lies within `reach` pixels of p (lines rounded either way).
inline bool Near(const QImage& image, QPoint p, TColor color, int reach = 1) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (image.rect().contains(p + QPoint(dx, dy)) && Is(image, p + QPoint(dx, dy), color))
        return true;
  return false;
}

// Pixels of the area that differ clearly from the background: the ink of text, which is drawn
// with smoothed edges in colours between its own and the background's.
inline int Ink(const QImage& image, const QRect& area, TColor background) {
  const QColor paper = ToQColor(background);
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!image.rect().contains(x, y)) continue;
      const QColor p = image.pixelColor(x, y);
      count += std::abs(p.red() - paper.red()) + std::abs(p.green() - paper.green()) +
                   std::abs(p.blue() - paper.blue()) >
               150;
    }
  return count;
}

} // namespace plexwarp::test
