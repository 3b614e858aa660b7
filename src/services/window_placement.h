#pragma once
// Window placement in [WinPos]: ten integers separated by blanks (flags, show state, minimized
// x and y, maximized x and y, normal left, top, right, bottom). Windows come back where they were
// left; a placement that is corrupt or lies off every screen is ignored, never a reason for a
// window not to open.
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace plexwarp {

class SettingsStore;

inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

struct WindowPlacement {
  int flags = 0;
  int showState = kShowNormal;
  int minX = -1, minY = -1, maxX = -1, maxY = -1;
  QRect normal; // left, top, right + 1, bottom + 1 in the file

  QString Text() const;
  // Nothing for a text that is not ten integers or whose normal rectangle is empty.
  static std::optional<WindowPlacement> Parse(const QString& text);
};

// The placement of a window as the window system has it now.
WindowPlacement PlacementOf(const QWidget& window);
// Writes the placement of window to [WinPos] under key (the program-wide settings file when
// settings is null; nothing when none is open).
void SaveWindowPlacement(const QWidget* window, const QString& key,
                         SettingsStore* settings = nullptr);
// Moves (and, when the window may be resized, sizes) window to the stored placement, fitted to
// the screen it opens on (FitToScreen). Returns
// false and leaves the window alone when there is none, it is corrupt, or no screen shows
// enough of its top part to grab it.
bool RestoreWindowPlacement(QWidget* window, const QString& key, SettingsStore* settings = nullptr);
// Whether a window of this normal rectangle can be seen and grabbed on one of the screens.
bool PlacementOnScreen(const QRect& normal);
// The rectangle moved and, where it is larger, shrunk to lie within `available` (a screen's
// available geometry): a placement saved on a larger screen, or at another scale, opens whole.
QRect FitToScreen(const QRect& rect, const QRect& available);

// Shows the window, brings it back when it is minimised, raises and activates it.
void BringToFront(QWidget* window);

// Restores the placement when the window is first shown and saves it at every close (a window
// that hides on close included).
void KeepWindowPlacement(QWidget* window, const QString& key);

} // namespace plexwarp
