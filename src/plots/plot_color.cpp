/*
 * Converts between Qt colours and TColor values packed as 0x00BBGGRR. ToQColor ignores the top
 * byte, and ToTColor converts any colour spec to RGB first.
 */
#include "plots/plot_color.h"

namespace plexwarp {

QColor ToQColor(TColor color) {
  const auto bits = static_cast<unsigned>(color);
  return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                static_cast<int>((bits >> 16) & 0xFFu));
}

TColor ToTColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return static_cast<TColor>(static_cast<unsigned>(rgb.red()) |
                             (static_cast<unsigned>(rgb.green()) << 8) |
                             (static_cast<unsigned>(rgb.blue()) << 16));
}

} // namespace plexwarp
