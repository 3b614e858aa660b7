#pragma once
// The documentation's screenshots are taken by the GUI tests when PLEXWARP_SCREENSHOT_DIR names
// the folder to write them to (scripts/screenshots.sh runs them under Xvfb with a window
// manager, in the light and the dark style and at twice the scale). Without a display server
// the tests that take them are skipped.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "app/window_styles.h"

namespace plexwarp::test {

// The folder to write screenshots to; empty when none are wanted.
inline QString ScreenshotFolder() {
  return qEnvironmentVariable("PLEXWARP_SCREENSHOT_DIR");
}

// Shows the window on top of the others, in the window style PLEXWARP_SCREENSHOT_STYLE names
// (the one in effect when unset), and saves it as folder/name. Under a window manager the
// picture holds the frame and title bar as the user sees them (read back from the screen);
// without one, the window's own drawing.
inline bool SaveScreenshot(QWidget& window, const QString& name) {
  const QString style = qEnvironmentVariable("PLEXWARP_SCREENSHOT_STYLE");
  if (!style.isEmpty() && style != ActiveWindowStyle()) ApplyWindowStyle(style);
  window.show();
  window.raise();
  window.activateWindow();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  QTest::qWait(400); // the window manager's frame and the first paint
  const QRect frame = window.frameGeometry();
  QPixmap picture;
  if (frame != window.geometry() && window.screen())
    picture = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  if (picture.isNull()) picture = window.grab();
  return picture.save(ScreenshotFolder() + QLatin1Char('/') + name);
}

} // namespace plexwarp::test
