/*
 * Small builders for about-box widgets: centred labels, a picture from the style's desktop icon,
 * an OK button that accepts its dialog, and centring of a window on the primary screen.
 */
#include "app/about_box_parts.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace plexwarp {

QLabel* AboutLabel(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QLabel* AboutPicture(QWidget* parent, int size) {
  auto* picture = new QLabel(parent);
  // The icon comes from the parent's style, so a parent is needed.
  picture->setPixmap(parent->style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(size, size));
  picture->setAlignment(Qt::AlignCenter);
  return picture;
}

void CentreOnScreen(QWidget* window) {
  // Centring uses the window's current size, so it belongs after resizing; with no primary screen
  // the window is not moved.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
}

QPushButton* AboutOkButton(QDialog* dialog) {
  auto* ok = new QPushButton(QObject::tr("OK"), dialog);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  return ok;
}

} // namespace plexwarp
