/*
 * Implements the metafile paint device: a fixed size of at least 1 x 1, the metrics of a 96 dpi
 * screen so fonts and pen widths come out as on screen, and ownership of the engine that writes
 * the finished metafile back through setData when painting ends.
 */
#include "drawing/emf_paint_device.h"

#include <algorithm>
#include <limits>

#include "drawing/emf_paint_engine.h"

namespace plexwarp {

namespace {
constexpr int kDpi = 96;
}

EmfPaintDevice::EmfPaintDevice(QSize size, QString description)
    : size_(size.expandedTo(QSize(1, 1))), description_(std::move(description)),
      engine_(std::make_unique<EmfPaintEngine>(*this)) {}

EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine* EmfPaintDevice::paintEngine() const {
  return engine_.get();
}

int EmfPaintDevice::metric(PaintDeviceMetric metric) const {
  switch (metric) {
  case PdmWidth:
    return size_.width();
  case PdmHeight:
    return size_.height();
  case PdmWidthMM:
    // Millimetres from pixels at 96 dpi, rounded and at least 1: 960 pixels give 254 mm.
    return std::max(1, static_cast<int>(size_.width() * 25.4 / kDpi + 0.5));
  case PdmHeightMM:
    return std::max(1, static_cast<int>(size_.height() * 25.4 / kDpi + 0.5));
  case PdmNumColors:
    return std::numeric_limits<int>::max();
  case PdmDepth:
    return 32;
  case PdmDpiX:
  case PdmDpiY:
  case PdmPhysicalDpiX:
  case PdmPhysicalDpiY:
    return kDpi;
  case PdmDevicePixelRatio:
    return 1;
  case PdmDevicePixelRatioScaled:
    return static_cast<int>(devicePixelRatioFScale());
  default:
    return QPaintDevice::metric(metric);
  }
}

QString EmfDescription(const QString& application, const QString& title) {
  // Two NULs end the description after the title.
  return application + QChar(0) + title + QChar(0) + QChar(0);
}

} // namespace plexwarp
