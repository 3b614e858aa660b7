#pragma once
// The engine's UI hooks for the desktop program: the busy cursor as a stack of override
// cursors, message processing that repaints and runs timers but never delivers user input (so
// no second command can start while one runs) other than to the control that cancels a
// cancellable command, and Escape, which cancels it too; and the error box.
#include <QString>
#include <functional>

class QWidget;

namespace plexwarp {

// Shows the message to the user; the default is a beep and a modal error box with OK.
using ErrorBoxProc = std::function<void(const QString& message)>;
void DefaultErrorBox(const QString& message);

// Installs the hooks into the engine. errorBox may be empty for the default.
void InstallQtUiHooks(ErrorBoxProc errorBox = {});

// Push the current cursor and show the hourglass / pop and restore it. An EndBusy without its
// BeginBusy does nothing.
void QtBeginBusy();
void QtEndBusy();
// How many busy cursors are pushed now.
int BusyDepth();
void QtPumpMessages();
// The control whose clicks reach it while a cancellable command runs (the Cancel button).
void MarkAsCommandCancel(QWidget* control);

} // namespace plexwarp
