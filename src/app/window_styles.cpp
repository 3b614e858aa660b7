#include "app/window_styles.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace plexwarp {

namespace {

struct StyleColours {
  const char* name;
  QColor window, windowText, base, alternateBase, text, button, buttonText, highlight,
      highlightedText, disabledText, link;
};

// Iceberg Classico: cool light greys with a steel-blue selection. Carbon: dark greys for
// dimmed rooms, with the same blue.
const StyleColours kStyles[] = {
    {"Iceberg Classico", QColor(0xE8, 0xEC, 0xF0), QColor(0x1C, 0x24, 0x2C),
     QColor(0xFF, 0xFF, 0xFF), QColor(0xF2, 0xF5, 0xF8), QColor(0x10, 0x18, 0x20),
     QColor(0xDC, 0xE3, 0xEA), QColor(0x1C, 0x24, 0x2C), QColor(0x3D, 0x7A, 0xB8),
     QColor(0xFF, 0xFF, 0xFF), QColor(0x8A, 0x94, 0x9E), QColor(0x1F, 0x5F, 0xA8)},
    {"Carbon", QColor(0x2D, 0x2F, 0x33), QColor(0xE4, 0xE6, 0xE8), QColor(0x1E, 0x20, 0x23),
     QColor(0x28, 0x2A, 0x2E), QColor(0xE4, 0xE6, 0xE8), QColor(0x3A, 0x3D, 0x42),
     QColor(0xE4, 0xE6, 0xE8), QColor(0x4A, 0x8C, 0xD0), QColor(0xFF, 0xFF, 0xFF),
     QColor(0x80, 0x84, 0x8A), QColor(0x7A, 0xB4, 0xF0)},
};

QString g_active;

QPalette PaletteOf(const StyleColours& c) {
  QPalette p;
  p.setColor(QPalette::Window, c.window);
  p.setColor(QPalette::WindowText, c.windowText);
  p.setColor(QPalette::Base, c.base);
  p.setColor(QPalette::AlternateBase, c.alternateBase);
  p.setColor(QPalette::ToolTipBase, c.base);
  p.setColor(QPalette::ToolTipText, c.text);
  p.setColor(QPalette::PlaceholderText, c.disabledText);
  p.setColor(QPalette::Text, c.text);
  p.setColor(QPalette::Button, c.button);
  p.setColor(QPalette::ButtonText, c.buttonText);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Highlight, c.highlight);
  p.setColor(QPalette::HighlightedText, c.highlightedText);
  p.setColor(QPalette::Link, c.link);
  // The bevels follow the buttons' colour (not the light default palette's white).
  p.setColor(QPalette::Light, c.button.lighter(150));
  p.setColor(QPalette::Midlight, c.button.lighter(125));
  p.setColor(QPalette::Mid, c.button.darker(150));
  p.setColor(QPalette::Dark, c.button.darker(200));
  p.setColor(QPalette::Shadow, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, c.disabledText);
  // Disabled text is etched with the light colour: on a dark window a light etch reads as
  // enabled text, so the etch takes the window's own colour and only the dimmed text shows.
  p.setColor(QPalette::Disabled, QPalette::Light, c.window);
  return p;
}

} // namespace

QStringList WindowStyleNames() {
  QStringList names;
  for (const StyleColours& style : kStyles)
    names << QString::fromLatin1(style.name);
  return names;
}

bool ApplyWindowStyle(const QString& name) {
  for (const StyleColours& style : kStyles) {
    if (name.compare(QLatin1String(style.name), Qt::CaseInsensitive) != 0) continue;
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
      QApplication::setStyle(fusion);
    QApplication::setPalette(PaletteOf(style));
    g_active = QString::fromLatin1(style.name);
    return true;
  }
  // The platform's own styles, with their own colours.
  for (const QString& key : QStyleFactory::keys()) {
    if (name.compare(key, Qt::CaseInsensitive) != 0) continue;
    QStyle* style = QStyleFactory::create(key);
    if (!style) return false;
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    g_active = key;
    return true;
  }
  return false;
}

QStringList AvailableWindowStyles() {
  QStringList names = WindowStyleNames() + QStyleFactory::keys();
  names.sort(Qt::CaseInsensitive);
  names.removeDuplicates();
  return names;
}

QString ActiveWindowStyle() {
  return g_active;
}

} // namespace plexwarp
