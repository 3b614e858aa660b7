/*
 * Saves each window's placement as a ten-number line under a key in the WinPos section and
 * restores it later. PlacementOf reads the window's state into a WindowPlacement and Text writes
 * it. On restore, Parse rejects malformed or out-of-range lines, PlacementOnScreen demands that a
 * strip along the window's top can be grabbed, and FitToScreen shrinks and moves the rectangle
 * into the screen that shows most of it. PlacementKeeper is an event filter owned by the window:
 * it restores on the first show and saves on every close.
 */
#include "services/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "options/settings_store.h"

namespace plexwarp {

namespace {

const QString kSection = QStringLiteral("WinPos");
// The biggest window we take seriously: anything larger is a corrupt entry.
constexpr int kMaxExtent = 100000;
// How much of a window's top must be visible to grab it with the mouse.
constexpr int kGrabWidth = 40;
constexpr int kGrabHeight = 20;

// A null settings means the program-wide store; when that is null too, the callers do nothing.
SettingsStore* SettingsOr(SettingsStore* settings) {
  return settings ? settings : IniFile();
}

// Equal minimum and maximum sizes mean the window cannot be resized, so only the stored position
// is applied to it.
bool FixedSize(const QWidget& window) {
  return window.minimumSize() == window.maximumSize();
}

// The screen that shows most of the rectangle; none when no screen shows any of it.
const QScreen* ScreenShowing(const QRect& rect) {
  const QScreen* best = nullptr;
  // A long long, because the area of a rectangle as large as kMaxExtent square (10^10) overflows
  // int.
  long long bestArea = 0;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect shown = screen->availableGeometry().intersected(rect);
    const long long area = static_cast<long long>(shown.width()) * shown.height();
    // The comparison is strict, so a screen that shows none of the rectangle is never chosen and,
    // on a tie, the first screen listed wins.
    if (area > bestArea) {
      best = screen;
      bestArea = area;
    }
  }
  return best;
}

class PlacementKeeper : public QObject {
public:
  // Parented to the window, so the keeper is deleted along with it and needs no other owner.
  PlacementKeeper(QWidget* window, QString key) : QObject(window), key_(std::move(key)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    // The show event comes before the window appears, so the move is not seen.
    if (event->type() == QEvent::Show && !restored_) {
      // Set before restoring, so a later show after a hide keeps the window where it was instead
      // of jumping back to the stored place.
      restored_ = true;
      RestoreWindowPlacement(window, key_);
    } else if (event->type() == QEvent::Close) {
      SaveWindowPlacement(window, key_);
    }
    // Never consumes the event, so the window still handles its own show and close.
    return false;
  }

private:
  QString key_;
  bool restored_ = false;
};

} // namespace

// Right and bottom are written one past the last pixel: a 300×200 window at (10, 20) gives "… 10
// 20 310 220".
QString WindowPlacement::Text() const {
  return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
      .arg(flags)
      .arg(showState)
      .arg(minX)
      .arg(minY)
      .arg(maxX)
      .arg(maxY)
      .arg(normal.left())
      .arg(normal.top())
      .arg(normal.left() + normal.width())
      .arg(normal.top() + normal.height());
}

std::optional<WindowPlacement> WindowPlacement::Parse(const QString& text) {
  const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Blanks are collapsed first, so extra spaces are accepted, but any count other than ten words
  // rejects the line.
  if (words.size() != 10) return std::nullopt;
  int v[10];
  for (int i = 0; i < 10; ++i) {
    bool ok = false;
    v[i] = words[i].toInt(&ok);
    // A single word that is not an integer, or that lies outside ±kMaxExtent, rejects the whole
    // line.
    if (!ok || v[i] < -kMaxExtent || v[i] > kMaxExtent) return std::nullopt;
  }
  WindowPlacement p;
  p.flags = v[0];
  p.showState = v[1];
  p.minX = v[2];
  p.minY = v[3];
  p.maxX = v[4];
  p.maxY = v[5];
  // The size is recovered from the edges: "10 20 310 220" gives 300×200. A right edge at or left
  // of the left edge makes the line invalid.
  const int width = v[8] - v[6], height = v[9] - v[7];
  if (width <= 0 || height <= 0 || width > kMaxExtent || height > kMaxExtent) return std::nullopt;
  p.normal = QRect(v[6], v[7], width, height);
  return p;
}

WindowPlacement PlacementOf(const QWidget& window) {
  WindowPlacement p;
  const Qt::WindowStates state = window.windowState();
  // Minimised and maximised together are stored as minimised, with flags set to 2 so that the
  // restore can bring the window back maximised.
  if (state & Qt::WindowMinimized) {
    p.showState = kShowMinimized;
    if (state & Qt::WindowMaximized) p.flags = 2; // comes back maximized
  } else if (state & Qt::WindowMaximized) {
    p.showState = kShowMaximized;
  }
  const QRect normal = window.normalGeometry();
  // When the window system reports no usable normal geometry, the current geometry is stored
  // instead.
  p.normal = normal.isValid() && !normal.isEmpty() ? normal : window.geometry();
  return p;
}

void SaveWindowPlacement(const QWidget* window, const QString& key, SettingsStore* settings) {
  SettingsStore* target = SettingsOr(settings);
  if (!window || !target || key.isEmpty()) return;
  target->WriteString(kSection, key, PlacementOf(*window).Text());
}

bool PlacementOnScreen(const QRect& normal) {
  // The grab strip is the top-left part of the window, at most 160 by 20. A single screen must
  // show at least 40 by 20 of it, or all of it when it is smaller. A 300-wide window at x = −150
  // on a screen starting at 0 shows only 10 pixels of the strip, so it fails.
  const QRect grab(normal.left(), normal.top(), std::min(normal.width(), kGrabWidth * 4),
                   std::min(normal.height(), kGrabHeight));
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect visible = screen->availableGeometry().intersected(grab);
    if (visible.width() >= std::min(kGrabWidth, grab.width()) &&
        visible.height() >= std::min(kGrabHeight, grab.height()))
      return true;
  }
  return false;
}

QRect FitToScreen(const QRect& rect, const QRect& available) {
  if (available.isEmpty()) return rect;
  // The size is bounded before moving, so each clamp's upper bound never falls below its lower
  // bound. For example, a 400×300 window at x = 900 on a 1024-wide screen moves to x = 624.
  QRect fitted(rect.topLeft(), rect.size().boundedTo(available.size()));
  fitted.moveLeft(std::clamp(fitted.left(), available.left(),
                             available.left() + available.width() - fitted.width()));
  fitted.moveTop(std::clamp(fitted.top(), available.top(),
                            available.top() + available.height() - fitted.height()));
  return fitted;
}

void BringToFront(QWidget* window) {
  if (!window) return;
  // Clears only the minimised bit, so a window that was maximised before it was minimised comes
  // back maximised.
  if (window->windowState() & Qt::WindowMinimized)
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

bool RestoreWindowPlacement(QWidget* window, const QString& key, SettingsStore* settings) {
  SettingsStore* source = SettingsOr(settings);
  if (!window || !source || key.isEmpty()) return false;
  // A missing key reads as an empty string, which Parse rejects.
  const auto placement = WindowPlacement::Parse(source->ReadString(kSection, key, {}));
  if (!placement || !PlacementOnScreen(placement->normal)) return false;
  QRect normal = placement->normal;
  if (FixedSize(*window)) normal.setSize(window->size());
  // When no screen shows the rectangle, it is applied without fitting.
  if (const QScreen* screen = ScreenShowing(normal))
    normal = FitToScreen(normal, screen->availableGeometry());
  // The minimum size is enforced after fitting, so a window can still end up larger than the
  // screen it opens on.
  if (!FixedSize(*window))
    normal.setSize(normal.size().expandedTo(window->minimumSize()));
  window->setGeometry(normal);
  // A window left minimized opens normally; one left maximized opens maximized again.
  if (placement->showState == kShowMaximized || placement->flags == 2)
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
  return true;
}

void KeepWindowPlacement(QWidget* window, const QString& key) {
  // The keeper is owned by the window through its parent, so nothing here keeps or deletes it.
  if (window) new PlacementKeeper(window, key);
}

} // namespace plexwarp
