#pragma once
// The speed buttons of the plot windows' tool panels: framed (not auto-raised) so that they
// read as buttons on every style, a checkable one showing its down state, with small icons
// drawn here for the picking modes.
#include <QIcon>
#include <QString>
#include <functional>

class QToolButton;
class QWidget;

namespace plexwarp {

// A framed tool button with its text, object name and hint; checkable for a mode button.
QToolButton* SpeedButton(const QString& text, const QString& name, const QString& hint,
                         bool checkable, QWidget* parent, const QIcon& icon = QIcon());

// The point and sequence buttons of a window that picks shapes: at most one is down, and both may
// be up (a click on the down button raises it). down(true) runs when the point button went down,
// down(false) for the sequence button (the other one raised without a signal); up when the down
// button was raised.
void PairModeButtons(QToolButton* points, QToolButton* sequence, std::function<void(bool)> down,
                     std::function<void()> up);

// One circle: the point mode.
QIcon PointModeIcon();
// Three circles joined by arrows: the sequence mode.
QIcon SequenceModeIcon();

} // namespace plexwarp
