#pragma once
// The desktop program's answers to the engine and to its own lower layers: the busy cursor as a
// stack of override cursors and the error box (the UI hooks of core/ui_hooks.h), and the work
// pump it passes to the engine's commands: message processing that repaints and runs timers but
// never delivers user input (so no second command can start while one runs) other than to the
// control that cancels a cancellable command, and Escape, which cancels it too.
#include <QString>
#include <functional>

#include "core/work_pump.h"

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

// The message processing of DesktopPump: QtPumpMessages unless a test watches the pumps.
// Returns the one it replaces.
using MessagePump = std::function<void()>;
MessagePump InstallMessagePump(MessagePump pump);
// The work pump the desktop passes to the engine's commands, and pumps itself where its own long
// work must let the windows repaint: its messages go through the installed message pump, its
// warnings to the error box.
const WorkPump& DesktopPump();
// The control whose clicks reach it while a cancellable command runs (the Cancel button).
void MarkAsCommandCancel(QWidget* control);

} // namespace plexwarp
