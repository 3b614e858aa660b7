#include "app/program_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The resource lives in the GUI library, whose unused parts the linker drops: it is registered
// by name (outside any namespace, as Q_INIT_RESOURCE needs).
static void RegisterIconResource() {
  Q_INIT_RESOURCE(program_icon);
}

namespace plexwarp {

QIcon ProgramIcon() {
  RegisterIconResource();
  // Drawn here rather than left to Qt's SVG icon engine, which is a plugin that may be missing.
  QSvgRenderer svg(QStringLiteral(":/icons/plexwarp.svg"));
  QIcon icon;
  if (!svg.isValid()) return icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

} // namespace plexwarp
