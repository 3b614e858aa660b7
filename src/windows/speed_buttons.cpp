/*
 * Creates the framed tool buttons the plot windows use, all styled by one style sheet, and draws
 * the point-mode and sequence-mode icons in code. PairModeButtons links two checkable mode buttons
 * so that at most one is down at a time. Pressing a button reports which one went down; releasing
 * the down button calls a separate callback.
 */
#include "windows/speed_buttons.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>
#include <functional>

namespace plexwarp {

namespace {

// The icon's side length in device-independent pixels; the pixmaps below are scaled from it.
constexpr int kIconSize = 16;

// A raised frame in every window style; a button that is down takes the selection colours, so
// its state shows at a glance.
const char* const kSpeedButtonStyle =
    "QToolButton { border: 1px solid palette(mid); border-radius: 3px; padding: 2px 4px;"
    " background: palette(button); }"
    "QToolButton:hover { border-color: palette(dark); }"
    "QToolButton:pressed, QToolButton:checked { background: palette(highlight);"
    " color: palette(highlighted-text); border-color: palette(shadow); }";

QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  // One pixmap is drawn at 1x and one at 2x, so the icon has a sharp image on both normal and
  // high-density screens.
  for (const qreal ratio : {1.0, 2.0}) {
    QPixmap pixmap(QSize(kIconSize, kIconSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // The transparent fill leaves only the drawn strokes visible on the button.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 1.6));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    // The painter is ended before its pixmap is added to the icon.
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace

QToolButton* SpeedButton(const QString& text, const QString& name, const QString& hint,
                         bool checkable, QWidget* parent, const QIcon& icon) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setCheckable(checkable);
  // With autoRaise off, the style sheet's frame shows all the time, not only on hover.
  button->setAutoRaise(false);
  button->setStyleSheet(QString::fromLatin1(kSpeedButtonStyle));
  if (!icon.isNull()) {
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The width is the size hint's, worked out from the font in use at every layout (at any
    // scale factor); the style sheet's padding keeps it narrow.
    button->setIconSize(QSize(kIconSize, kIconSize));
  }
  return button;
}

QIcon PointModeIcon() {
  return DrawnIcon([](QPainter& painter) { painter.drawEllipse(QPointF(8, 8), 4.5, 4.5); });
}

QIcon SequenceModeIcon() {
  return DrawnIcon([](QPainter& painter) {
    const QPointF points[] = {{3, 12}, {8, 5}, {13, 11}};
    for (const QPointF& point : points)
      painter.drawEllipse(point, 2, 2);
    painter.drawLine(QPointF(4.2, 10.3), QPointF(6.8, 6.7));
    painter.drawLine(QPointF(9.5, 6.4), QPointF(11.6, 9.4));
  });
}

void PairModeButtons(QToolButton* points, QToolButton* sequence, std::function<void(bool)> down,
                     std::function<void()> up) {
  // The group is parented to the points button, so it is deleted with that button. It is not
  // exclusive, so clicking the down button can release it.
  auto* group = new QButtonGroup(points);
  group->setExclusive(false);
  for (QToolButton* button : {points, sequence}) {
    group->addButton(button);
    // The button itself is the context object, so each connection ends when its button is
    // destroyed.
    QObject::connect(button, &QToolButton::toggled, button,
                     [points, sequence, button, down, up](bool isDown) {
                       if (!isDown) {
                         up();
                         return;
                       }
                       QToolButton* other = button == points ? sequence : points;
                       {
                         // The other button is unchecked with its signals blocked, so no up()
                         // fires for it. Example: pressing sequence while points is down releases
                         // points silently and calls down(false) once.
                         const QSignalBlocker block(other);
                         other->setChecked(false);
                       }
                       down(button == points);
                     });
  }
}

} // namespace plexwarp
