#include "drawing/plot_color.h"

#include <QGuiApplication>
#include <QPalette>

namespace plexwarp {

namespace {

// Settings written elsewhere may hold a system colour: a flag in the high byte (0x80 or 0xFF)
// and the index of the desktop's colour in the low byte. The palette stands in for the desktop.
QColor SystemColor(unsigned index) {
  const QPalette palette = QGuiApplication::palette();
  switch (index) {
  case 5: // window background
    return palette.color(QPalette::Base);
  case 6:  // window frame
  case 8:  // window text
  case 18: // button text
    return palette.color(QPalette::Text);
  case 13: // highlight
    return palette.color(QPalette::Highlight);
  case 14: // highlighted text
    return palette.color(QPalette::HighlightedText);
  default: // button face and everything else
    return palette.color(QPalette::Window);
  }
}

} // namespace

QColor ToQColor(TColor color) {
  const auto bits = static_cast<unsigned>(color);
  const unsigned flag = bits >> 24;
  if (flag == 0x80u || flag == 0xFFu) return SystemColor(bits & 0xFFu);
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
